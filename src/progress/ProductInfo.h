#pragma once
// One product of the catalogue: a consumable (the owned count grows with every purchase) or a
// non-consumable (owned once), sold for coins, diamonds or both. The catalogue is the gameplay
// settings asset's `Products`; the owned count lives in the preference store under "Product" + id.
#include <string>

#include "platform/core/TypeInfo.h"

namespace railsite {

struct ProductInfo {
    /// The record's index in the catalogue.
    int ProductId = 0;
    std::string ProductName;
    bool Consumeable = false;
    /// Units added to the owned count per purchase or grant.
    int AmmountToAddWhenPurchased = 1;
    /// Owned count, mirrored from the preference store.
    int PurchasedCount = 0;
    bool PurchaseWithCoins = false;
    bool PurchaseWithDiamonds = false;
    int PriceInCoins = 0;
    int PriceInDiamonds = 0;

    static void Reflect(platform::TypeBuilder<ProductInfo>& b);

    /// The preference key of the owned count: "Product" followed by the id, e.g. "Product3".
    std::string CountKey() const;
    /// PurchasedCount := the stored owned count (0 when absent).
    void RefreshPurchasedCount();
    /// True for a consumable or a non-consumable not owned yet; otherwise logs why and is false.
    bool CanPurchase() const;
};

}  // namespace railsite
