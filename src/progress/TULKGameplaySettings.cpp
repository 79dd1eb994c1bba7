/*
 * Supplies one shared settings object, loaded on first use and kept until the class state is
 * reset. The static accessors go through Instance, so changes made by one caller are seen by the
 * others.
 */
#include "progress/TULKGameplaySettings.h"

#include "platform/core/Resources.h"

namespace railsite {

void TULKGameplaySettings::Reflect(platform::TypeBuilder<TULKGameplaySettings>& b) {
    using S = TULKGameplaySettings;
    b.Field("Products", &S::Products)
        .Enum("vSync", &S::vSync, {"DontvSync", "EqualOfRefreshRate", "HalfOfRefreshRate"})
        .Field("TargetFrameRate", &S::TargetFrameRate)
        .Field("TotalLevels", &S::TotalLevels)
        .Enum("ButtonsTypeInLevelSelection", &S::ButtonsTypeInLevelSelection,
              {"SimpleButtons", "ScrollableButtons", "ExtraOption1", "ExtraOption2", "ExtraOption3", "CustomIndex"})
        .Field("ButtonsTypeInLevelSelectionIndex", &S::ButtonsTypeInLevelSelectionIndex)
        .Field("AlwaysShowDailyRewardOnStart", &S::AlwaysShowDailyRewardOnStart)
        .Field("HoursToCheckBeforeNextReward", &S::HoursToCheckBeforeNextReward)
        .Field("DailyRewards", &S::DailyRewards)
        .Field("MAIN_MENU_NAME", &S::MAIN_MENU_NAME);
}

// Destroys the object, so references obtained from Instance or getProducts must not be used
// afterwards; the next access loads the asset again.
void TULKGameplaySettings::ResetClassState() { instance.reset(); }

TULKGameplaySettings& TULKGameplaySettings::Instance() {
    if (!instance) instance = platform::Resources::Load<TULKGameplaySettings>("GameplaySettings");
    // The defaults are cached too, so a failed load is not retried on each access.
    if (!instance) instance = std::make_unique<TULKGameplaySettings>();
    return *instance;
}

std::vector<ProductInfo>& TULKGameplaySettings::getProducts() {
    std::vector<ProductInfo>& products = Instance().Products;
    // Refreshed on every call, so purchase checks made on the result start from the stored counts.
    for (ProductInfo& p : products) p.RefreshPurchasedCount();
    return products;
}

void TULKGameplaySettings::RefreshProductIds() {
    for (size_t i = 0; i < Products.size(); ++i) Products[i].ProductId = static_cast<int>(i);
}

}  // namespace railsite
