#include "progress/ProductInfo.h"

#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

using platform::Debug;
using platform::PlayerPrefs;

void ProductInfo::Reflect(platform::TypeBuilder<ProductInfo>& b) {
    using P = ProductInfo;
    b.Field("ProductId", &P::ProductId)
        .Field("ProductName", &P::ProductName)
        .Field("Consumeable", &P::Consumeable)
        .Field("AmmountToAddWhenPurchased", &P::AmmountToAddWhenPurchased)
        .Field("PurchasedCount", &P::PurchasedCount)
        .Field("PurchaseWithCoins", &P::PurchaseWithCoins)
        .Field("PurchaseWithDiamonds", &P::PurchaseWithDiamonds)
        .Field("PriceInCoins", &P::PriceInCoins)
        .Field("PriceInDiamonds", &P::PriceInDiamonds);
}

std::string ProductInfo::CountKey() const { return "Product" + std::to_string(ProductId); }

void ProductInfo::RefreshPurchasedCount() { PurchasedCount = PlayerPrefs::GetInt(CountKey()); }

bool ProductInfo::CanPurchase() const {
    if (Consumeable || PurchasedCount == 0) return true;
    Debug::Log("Non-Consumable Already Purchased, Cannot Purchase More");
    return false;
}

}  // namespace railsite
