#pragma once
// One tier of gift cards: what a card drawn in this part of the game can give.
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace railsite {

struct RandomCardTier {
    /// Catalogue indices of the products this tier can give.
    std::vector<int> ProductIds;
    std::vector<int> Diamonds;
    std::vector<int> Coins;
    int TierId = 0;
    bool GiveProduct = true;
    bool GiveCoins = true;
    bool GiveDiamonds = true;

    static void Reflect(platform::TypeBuilder<RandomCardTier>& b);

    /// Draws one gift and grants it: each allowed kind (products, coins, diamonds) is equally
    /// likely, then a uniformly chosen entry of its list. Returns the message, "No Gift" when no
    /// kind is allowed and "No Gift Left" when only products are and none can be given any more.
    /// A kind whose list is empty counts as not allowed, so a draw always ends.
    std::string GiveRandomGift() const;
};

}  // namespace railsite
