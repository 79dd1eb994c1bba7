#pragma once
// The product screen: one cell per listed product, bound to its catalogue record, with purchase
// buttons that buy through the record.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "progress/ProductInfo.h"

namespace railsite {

/// One product the screen lists: its catalogue index and its icon (a picture under textures/).
struct ProductDisplay {
    int ProductId = 0;
    std::string Icon;

    static void Reflect(platform::TypeBuilder<ProductDisplay>& b) {
        b.Field("ProductId", &ProductDisplay::ProductId).Field("Icon", &ProductDisplay::Icon);
    }
};

class ProductsPurchaseHandler final : public platform::Behaviour {
public:
    /// The catalogue (the settings asset's records), set on start.
    std::vector<ProductInfo>* ProductsGPSettings = nullptr;
    std::vector<ProductDisplay> Products;
    platform::Ref<platform::GameObject> ProducUIParent;
    platform::Ref<platform::GameObject> ProductUICell;

    static void Reflect(platform::TypeBuilder<ProductsPurchaseHandler>& b);
    void Start() override;

    /// The cells' buttons: buy one unit of every catalogue record with this id.
    void PurchaseProductWithCoinsWithProductId(int ind);
    void PurchaseProductWithDiamondsWithProductId(int ind);

private:
    void AddCell(const ProductDisplay& display);
    void BuyEvery(int ind, bool (ProductInfo::*buy)());
};

}  // namespace railsite
