/*
 * Registers the parts of a product cell by name and holds no behaviour of its own;
 * ProductInfo::RefreshUI fills the labels and marks, while ProductsPurchaseHandler::AddCell sets
 * the icon and wires the buttons.
 */
#include "progress/ProductUI.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace railsite {

void ProductUI::Reflect(platform::TypeBuilder<ProductUI>& b) {
    // A part added to the class needs an entry here too, or it stays unregistered.
    b.Field("PriceInCoins", &ProductUI::PriceInCoins)
        .Field("PriceInDiamonds", &ProductUI::PriceInDiamonds)
        .Field("Name", &ProductUI::Name)
        .Field("ConsumablePurchasedCount", &ProductUI::ConsumablePurchasedCount)
        .Field("Ammount", &ProductUI::Ammount)
        .Field("DebugStat", &ProductUI::DebugStat)
        .Field("NonConsumableLockedImage", &ProductUI::NonConsumableLockedImage)
        .Field("Icon", &ProductUI::Icon)
        .Field("NonConsumablePurchasedImage", &ProductUI::NonConsumablePurchasedImage)
        .Field("CoinPurchaseButton", &ProductUI::CoinPurchaseButton)
        .Field("DiamondPurchaseButton", &ProductUI::DiamondPurchaseButton);
}

}  // namespace railsite
