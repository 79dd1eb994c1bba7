/*
 * Builds the product screen and turns its button clicks into purchases. Start takes a pointer to
 * the settings' catalogue, and AddCell ties each new cell to the catalogue record itself. A click
 * comes back by method name with a product id, and BuyEvery runs the chosen purchase method on the
 * matching records, which then refresh their own cells.
 */
#include "progress/ProductsPurchaseHandler.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/ProductUI.h"
#include "progress/TULKGameplaySettings.h"

namespace railsite {

void ProductsPurchaseHandler::Reflect(platform::TypeBuilder<ProductsPurchaseHandler>& b) {
    using H = ProductsPurchaseHandler;
    b.Field("Products", &H::Products)
        .Field("ProducUIParent", &H::ProducUIParent)
        .Field("ProductUICell", &H::ProductUICell);
    // AddCell writes these names into the button calls as plain strings, so both places must
    // change together.
    b.Method("PurchaseProductWithCoinsWithProductId", &H::PurchaseProductWithCoinsWithProductId)
        .Method("PurchaseProductWithDiamondsWithProductId", &H::PurchaseProductWithDiamondsWithProductId);
}

void ProductsPurchaseHandler::Start() {
    // Set before the template check, so purchases by id work even when no cells can be made.
    ProductsGPSettings = &TULKGameplaySettings::getProducts();
    if (!ProductUICell) {
        platform::Debug::LogError("ProductsPurchaseHandler: ProductUICell is not set; no products shown");
        return;
    }
    for (const ProductDisplay& d : Products) AddCell(d);
}

void ProductsPurchaseHandler::AddCell(const ProductDisplay& d) {
    // The id serves as an index into the catalogue below: with 5 products, 0 to 4 pass.
    if (d.ProductId < 0 || d.ProductId >= static_cast<int>(ProductsGPSettings->size())) {
        platform::Debug::LogError("ProductsPurchaseHandler: product " + std::to_string(d.ProductId) +
                                  " is not in the catalogue of " + std::to_string(ProductsGPSettings->size()) +
                                  " products; not shown");
        return;
    }
    platform::Transform* parent = ProducUIParent ? ProducUIParent->transform() : nullptr;
    platform::GameObject* cell = platform::Instantiate(ProductUICell.Get(), parent);
    // A reference, because the cell handle and the count must land in the record that BuyEvery
    // uses later.
    ProductInfo& info = (*ProductsGPSettings)[d.ProductId];
    ProductUI* ui = cell->GetComponentInChildren<ProductUI>(true);
    info.Product = ui;
    info.RefreshPurchasedCount();
    info.RefreshUI();
    // Without a ProductUI the new object stays and the count is loaded, but there is nothing to
    // wire or give an icon.
    if (!ui) return;
    // Wired as calls by name, like buttons wired in scene data, so replays and the bot reach them.
    auto wire = [&](platform::Button* button, const char* method) {
        if (!button) return;
        platform::EventCall call;
        call.target = gameObject();
        call.method = method;
        // The record's own id, since BuyEvery compares against ProductId and not the position.
        call.argument = info.ProductId;
        button->onClick.calls.push_back(std::move(call));
    };
    wire(ui->CoinPurchaseButton.Get(), "PurchaseProductWithCoinsWithProductId");
    wire(ui->DiamondPurchaseButton.Get(), "PurchaseProductWithDiamondsWithProductId");
    if (platform::Image* icon = ui->Icon.Get()) icon->sprite = d.Icon;
}

void ProductsPurchaseHandler::PurchaseProductWithCoinsWithProductId(int ind) {
    BuyEvery(ind, &ProductInfo::TryPurchaseWithCoins);
}

void ProductsPurchaseHandler::PurchaseProductWithDiamondsWithProductId(int ind) {
    BuyEvery(ind, &ProductInfo::TryPurchaseWithDiamonds);
}

void ProductsPurchaseHandler::BuyEvery(int ind, bool (ProductInfo::*buy)()) {
    // Null until Start has run, so an earlier call buys nothing.
    if (!ProductsGPSettings) return;
    for (ProductInfo& p : *ProductsGPSettings)
        if (p.ProductId == ind) (p.*buy)();
}

}  // namespace railsite
