#pragma once
// The ad layer's facade: a component of the first scene whose state is class-level and lives for
// the process. Until the ad networks are built, each game event only announces itself in the log,
// as the first line of a real request would.
#include <string>
#include <vector>

#include "ads/ApplicationBrand.h"
#include "ads/IconAd.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

class AdInitializer final : public platform::Behaviour {
public:
    static void Reflect(platform::TypeBuilder<AdInitializer>& b);

    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();

    // ---- the settings documents: start-up, and the state the documents write ----------------

    /// The facade that started last; the settings fetches run on it.
    static inline platform::Ref<AdInitializer> intance;
    /// Network initialisation has run in this process.
    static inline bool initialized = false;

    static inline bool ShouldShowUpdateDialogue = false;
    static inline bool ShouldShowPrivacyDialogue = false;
    static inline bool ShouldShowInformationDialogue = false;
    static inline std::string InformationDialogueText;
    static inline std::string InformationDialogueHeading;
    static inline std::string UpdateDialogueText;
    static inline std::string PrivacyDialogueText;
    static inline std::string PrivacyDialogueURL;
    /// Versions as decimal numbers, e.g. 1.3.
    static inline float InformationDialogueVersion = 0.0f;
    static inline float UpdateDialogueVersion = 0.0f;
    /// Application runs to skip between two showings of the update dialog.
    static inline int UpdateDialogueSkipCount = 0;
    /// The icon ads of the settings document, in order.
    static inline std::vector<IconAd> Icons;
    /// Seconds each icon ad stays before the next one.
    static inline float DelayPerIconAd = 0.0f;
    /// The brand in use: the identifiers asset's, updated from the brands document.
    static inline ApplicationBrand SelectedBrand;

    /// Reads the local ad settings and starts the server fetch (once per process).
    void Start() override;
    /// The server fetch ended: fetch the brands document for the document's brand.
    static void AdFileDidLoaded();
    /// Starts the brands fetch on the facade.
    static void InitializeApplicationBrand();
    /// The brands fetch ended, well or not: the ad networks come up now.
    static void InitializeAndLoadAllAds();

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
