#pragma once
// One product cell of the product screen: labels, the owned and locked marks and the two
// purchase buttons, filled by the record bound to it (ProductInfo::RefreshUI).
#include "platform/core/Component.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace railsite {

class ProductUI final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> PriceInCoins;
    platform::Ref<platform::Text> PriceInDiamonds;
    platform::Ref<platform::Text> Name;
    platform::Ref<platform::Text> ConsumablePurchasedCount;
    platform::Ref<platform::Text> Ammount;
    platform::Ref<platform::Text> DebugStat;
    platform::Ref<platform::GameObject> NonConsumableLockedImage;
    platform::Ref<platform::Image> Icon;
    platform::Ref<platform::GameObject> NonConsumablePurchasedImage;
    platform::Ref<platform::Button> CoinPurchaseButton;
    platform::Ref<platform::Button> DiamondPurchaseButton;

    static void Reflect(platform::TypeBuilder<ProductUI>& b);
};

}  // namespace railsite
