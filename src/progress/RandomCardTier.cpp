/*
 * Grants one gift per call, either by recording a product purchase or by adding to a stored coin
 * or diamond total. A kind is drawn first, then an entry of that kind's list, and this repeats
 * until something has been given. The message also steers the loop: while it is empty, nothing has
 * been granted yet.
 */
#include "progress/RandomCardTier.h"

#include "platform/core/Debug.h"
#include "platform/core/Maths.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/Wallet.h"

namespace railsite {

using platform::Debug;
using platform::Random;

void RandomCardTier::Reflect(platform::TypeBuilder<RandomCardTier>& b) {
    b.Field("ProductIds", &RandomCardTier::ProductIds)
        .Field("Diamonds", &RandomCardTier::Diamonds)
        .Field("Coins", &RandomCardTier::Coins)
        .Field("TierId", &RandomCardTier::TierId)
        .Field("GiveProduct", &RandomCardTier::GiveProduct)
        .Field("GiveCoins", &RandomCardTier::GiveCoins)
        .Field("GiveDiamonds", &RandomCardTier::GiveDiamonds);
}

namespace {
// The list must not be empty, which the flags in GiveRandomGift ensure. Range leaves out its upper
// bound, so a list of 3 gives index 0, 1 or 2; a value listed twice is twice as likely.
int Pick(const std::vector<int>& list) { return list[Random::Range(0, static_cast<int>(list.size()))]; }
}  // namespace

std::string RandomCardTier::GiveRandomGift() const {
    const bool products = GiveProduct && !ProductIds.empty();
    const bool coins = GiveCoins && !Coins.empty();
    const bool diamonds = GiveDiamonds && !Diamonds.empty();
    if (!products && !coins && !diamonds) return "No Gift";
    std::string message;
    // A disallowed kind, or a product that cannot be given, only starts a new draw.
    while (message.empty()) {
        const int kind = Random::Range(0, 3);
        if (kind == 0 && products) {
            std::vector<ProductInfo>& catalogue = TULKGameplaySettings::getProducts();
            const int id = Pick(ProductIds);
            if (id < 0 || id >= static_cast<int>(catalogue.size())) {
                Debug::LogError("RandomCardTier: product " + std::to_string(id) + " is not in the catalogue of " +
                                std::to_string(catalogue.size()) + " products; nothing given");
                return "No Gift";
            }
            // Held by reference, so that the purchase is recorded in the shared catalogue and not
            // in a copy.
            ProductInfo& product = catalogue[id];
            if (product.CanPurchase()) {
                product.UpdatePurchase();
                message = "Congratulations You Have Recieved " + product.ProductName;
            } else if (!coins && !diamonds) {
                // With coins or diamonds allowed, a later draw can still end the loop. With
                // products only it would spin forever once all are used up, so the whole list is
                // searched before drawing again.
                bool anyLeft = false;
                for (int other : ProductIds) {
                    if (other >= 0 && other < static_cast<int>(catalogue.size()) && catalogue[other].CanPurchase())
                        anyLeft = true;
                }
                if (!anyLeft) return "No Gift Left";
            }
        } else if (kind == 1 && coins) {
            const int v = Pick(Coins);
            Wallet::Add("TotalCoins", v);
            message = "Congratulations You Have Recieved " + std::to_string(v) + " Coins";
        } else if (kind == 2 && diamonds) {
            const int v = Pick(Diamonds);
            Wallet::Add("TotalDiamonds", v);
            message = "Congratulations You Have Recieved " + std::to_string(v) + " Diamonds";
        }
    }
    Debug::Log(message);
    return message;
}

}  // namespace railsite
