#pragma once
// One product of the catalogue: a consumable (the owned count grows with every purchase) or a
// non-consumable (owned once), sold for coins, diamonds or both. The catalogue is the gameplay
// settings asset's `Products`; the owned count lives in the preference store under "Product" + id.
#include <string>

#include "platform/core/TypeInfo.h"

namespace railsite {

class ProductUI;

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
    /// The product screen's cell showing this record; none elsewhere, and none once that screen
    /// is gone (a weak handle).
    platform::Ref<ProductUI> Product;

    static void Reflect(platform::TypeBuilder<ProductInfo>& b);

    /// The preference key of the owned count: "Product" followed by the id, e.g. "Product3".
    std::string CountKey() const;
    /// PurchasedCount := the stored owned count (0 when absent).
    void RefreshPurchasedCount();
    void Init();
    /// Shows the record on its cell; nothing without one.
    void RefreshUI();
    /// True for a consumable or a non-consumable not owned yet; otherwise logs why and is false.
    bool CanPurchase() const;
    /// Adds one unit (AmmountToAddWhenPurchased) to the owned count, shows and stores it.
    void UpdatePurchase();
    /// Buys one unit: false, with "Out 1" (not sold so), "Out 2" (too dear) or "Out 3" (already
    /// owned), and nothing changes.
    bool TryPurchaseWithCoins();
    bool TryPurchaseWithDiamonds();

private:
    /// Logs the attempt; true when the product is sold in this currency, affordable from the
    /// balance under `balanceKey` and can still be had, otherwise logs why ("Out 1".."Out 3").
    bool Admits(const char* balanceKey, const char* caption, bool soldSo, int price) const;
};

}  // namespace railsite
