#pragma once
// One reward day of the daily-reward cycle: coins, diamonds or one unit of a catalogue product.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class GameObject;
}

namespace railsite {

class DailyRewardUI;
struct ProductInfo;

enum class RewardType : int { Product = 0, Coins = 1, Diamonds = 2 };

struct DailyReward {
    /// Catalogue index of the product given (Reward is Product).
    int ProductIdToGive = 0;
    int CoinsToGive = 0;
    int DiamondsToGive = 0;
    RewardType Reward = RewardType::Coins;
    /// Picture under textures/ shown in the cell.
    std::string Icon;
    /// The cell made for this day (by Init).
    platform::Ref<DailyRewardUI> UI;

    static void Reflect(platform::TypeBuilder<DailyReward>& b);

    /// Makes this day's cell from `cellTemplate` under `parent`; `product` is the catalogue record
    /// of a product reward, null otherwise.
    void Init(const ProductInfo* product, int index, platform::GameObject* parent,
              const platform::GameObject* cellTemplate);
    /// Grants the reward and returns the message for the player.
    std::string GiveReward() const;
};

}  // namespace railsite
