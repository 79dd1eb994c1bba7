#pragma once
// The ad layer's facade, as far as the levels reach it. Until the ad networks are built, each
// game event only announces itself in the log, as the first line of a real request would.

namespace railsite {

class AdInitializer {
public:
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();

    // ---- progress: grants, the start-up settings step, the store link ----------------------
    /// Set once the daily-reward start-up check has run in this process.
    static inline bool DailyRewardCheck = false;

    /// Store buttons and completed purchases: each adds a fixed amount to "TotalCoins"
    /// (20000, 60000, 100000, 150000, 5000000) or "TotalDiamonds" (5, 10, 20, 40, 100).
    static void PurchaseCoinsOne();
    static void PurchaseCoinsTwo();
    static void PurchaseCoinsThree();
    static void PurchaseCoinsFour();
    static void PurchaseCoinsFive();
    static void PurchaseDiamondsOne();
    static void PurchaseDiamondsTwo();
    static void PurchaseDiamondsThree();
    static void PurchaseDiamondsFour();
    static void PurchaseDiamondsFive();
    /// "UnlockedLevelsCount" := "TotalLevels".
    static void UnlockAllLevels();
    /// "UnlockAll" := 1, written once.
    static void UnlockAllItems();
    /// Applies the gameplay settings: vertical sync and target frame rate to the window loop,
    /// and "TotalLevels" := the asset's number of levels (on every start).
    static void InitializeSettings();
    /// Opens this application's details page in the application store.
    static void RateUsButtonPress();
    static void ResetClassState();
};

}  // namespace railsite
