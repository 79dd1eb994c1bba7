#pragma once
// The gameplay settings asset (resource "GameplaySettings"): frame rate and vertical sync, the
// number of levels, the product catalogue, the daily-reward switches, the level-selection button
// style and the main menu's scene name. Loaded once per run; without a usable asset the fresh
// defaults below apply.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "progress/ProductInfo.h"

namespace railsite {

/// The value is the engine's vertical-sync count.
enum class vSyncCountType : int { DontvSync = 0, EqualOfRefreshRate = 1, HalfOfRefreshRate = 2 };

/// Only the editing tool names the styles; level selection reads the index.
enum class SelectionScreenButtonsType : int {
    SimpleButtons = 0,
    ScrollableButtons = 1,
    ExtraOption1 = 2,
    ExtraOption2 = 3,
    ExtraOption3 = 4,
    CustomIndex = 5,
};

class TULKGameplaySettings {
public:
    /// The catalogue; a product's ProductId is its index here.
    std::vector<ProductInfo> Products;
    vSyncCountType vSync = vSyncCountType::DontvSync;
    int TargetFrameRate = 60;
    int TotalLevels = 10;
    SelectionScreenButtonsType ButtonsTypeInLevelSelection = SelectionScreenButtonsType::SimpleButtons;
    int ButtonsTypeInLevelSelectionIndex = 0;
    bool AlwaysShowDailyRewardOnStart = false;
    /// Length of one daily-reward period, hours.
    float HoursToCheckBeforeNextReward = 24.0f;
    bool DailyRewards = false;
    std::string MAIN_MENU_NAME = "MainMenu";

    /// The loaded asset, cached for the run.
    static inline std::unique_ptr<TULKGameplaySettings> instance;

    static void Reflect(platform::TypeBuilder<TULKGameplaySettings>& b);
    static void ResetClassState();

    /// The asset "GameplaySettings", or fresh defaults when it is missing or broken.
    static TULKGameplaySettings& Instance();

    /// The catalogue, every record's PurchasedCount refreshed from the preference store first.
    static std::vector<ProductInfo>& getProducts();
    static int getTargetFrameRate() { return Instance().TargetFrameRate; }
    static int getTotalNoOfLevels() { return Instance().TotalLevels; }
    static int getvSyncType() { return static_cast<int>(Instance().vSync); }
    static bool getAlwaysShowDailyRewardOnStart() { return Instance().AlwaysShowDailyRewardOnStart; }
    static float getHoursToCheckBeforeNextReward() { return Instance().HoursToCheckBeforeNextReward; }
    static bool getDailyRewardsAllowed() { return Instance().DailyRewards; }
    static int getButtonsTypeInLevelSelectionIndex() { return Instance().ButtonsTypeInLevelSelectionIndex; }
    static std::string getMAIN_MENU_NAME() { return Instance().MAIN_MENU_NAME; }
    static void SetSelectionScreenButtonsType(SelectionScreenButtonsType t) {
        Instance().ButtonsTypeInLevelSelection = t;
    }
    static void SetMAIN_MENU_NAME(const std::string& id) { Instance().MAIN_MENU_NAME = id; }

    /// ProductId := index in Products, for every record (the editing tool's renumbering).
    void RefreshProductIds();
};

}  // namespace railsite
