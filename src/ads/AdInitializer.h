#pragma once
// The ad layer's facade: a component of the first scene whose state is class-level and lives for
// the process. Its start-up brings the ad settings, the publisher brand and the ad networks up in
// order; the rest of the game asks it for ads by game event (never by network), for banners,
// rewarded videos and icon ads, and to open the publisher's and the store's links.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertisementEventType.h"
#include "ads/AdvertisementType.h"
#include "ads/ApplicationBrand.h"
#include "ads/IconAd.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class AdmobBanner;
class AdmobInterstitial;
enum class ShowResult;
}  // namespace platform

namespace railsite {

class AdInitializer final : public platform::Behaviour {
public:
    // ---- instance fields (scene data, then the identifiers asset at initialisation) ----------

    /// The icon ad object ShowIconAd instantiates (usually the "IconAd" prefab).
    platform::Ref<platform::GameObject> IconAdGO;
    /// Analytics keys: 20 upper-case letters and digits.
    std::string FLURRY_API_ANDROID = "FLURRYANDROIDKEY0000";
    std::string FLURRY_API_IOS = "FLURRYIOSKEY00000000";
    /// The video network's game id, a short decimal string.
    std::string TOVREL_ADS = "1000000";
    /// The analytics project id of the video network.
    std::string TOVREL_PROJECT_ID = "10000";
    /// Admob banner and interstitial unit ids ("ca-app-pub-" + 16 digits + "/" + 10 digits).
    std::string adUnitId = "ca-app-pub-0000000000000000/0000000000";
    std::string adUnitIdIntestetial = "ca-app-pub-0000000000000000/0000000001";

    // ---- class-level state (one set per application run) ------------------------------------

    /// The facade that started last; its IconAdGO is used, routines run on it.
    static inline platform::Ref<AdInitializer> intance;
    /// Network initialisation has run in this run.
    static inline bool initialized = false;
    static inline bool AllowedChartboostInitialization = false;
    /// Set once the daily-reward start-up check has run in this process.
    static inline bool DailyRewardCheck = false;

    // The remote dialogs: what the document asks for, and what the run decided.
    static inline bool ShouldShowUpdateDialogue = false;
    static inline bool ShouldShowPrivacyDialogue = false;
    static inline bool ShouldShowInformationDialogue = false;
    static inline bool WillShowInformationDialogue = false;
    static inline bool WillShowPrivacyDialogue = false;
    static inline bool WillShowUpdateDialogueOnMainMenu = false;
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

    // Choice and pacing.
    /// Networks one request may find not ready before it gives up, 10.
    static inline int TotalFailuresToTest = 10;
    static inline int CurrentFailureIndex = 0;
    /// Least seconds of game time between two ad attempts (from the identifiers asset), e.g. 45.
    static inline float AD_SHOW_DELAY = 0.0f;
    /// Game time of the last attempt that passed the pacing test; -1: none yet.
    static inline float LastTime = -1.0f;

    static inline std::shared_ptr<platform::AdmobInterstitial> interstitial;
    static inline std::shared_ptr<platform::AdmobBanner> bannerView;

    /// The icon ads of the settings document, in order.
    static inline std::vector<IconAd> Icons;
    /// Seconds each icon ad stays before the next one.
    static inline float DelayPerIconAd = 0.0f;
    /// The brand in use: the identifiers asset's, updated from the brands document.
    static inline ApplicationBrand SelectedBrand;

    static void Reflect(platform::TypeBuilder<AdInitializer>& b);
    static void ResetClassState();

    // ---- start-up and initialisation ----------------------------------------------------------

    /// Reads the local ad settings and starts the server fetch (once per run).
    void Start() override;
    /// The server fetch ended: fetch the brands document for the document's brand.
    static void AdFileDidLoaded();
    /// Starts the brands fetch on the facade.
    static void InitializeApplicationBrand();
    /// The brands fetch ended, well or not: the ad networks come up now.
    static void InitializeAndLoadAllAds();
    /// Copies the identifiers asset's ids into this facade, AD_SHOW_DELAY and Constants.
    void InitializeIds();
    static void InitializeIdsStatic();
    /// Brings every network up, in order, and decides the remote dialogs.
    void LoadAds();
    static void LoadAdsStatic();

    // ---- game events -------------------------------------------------------------------------

    static void ShowGameStartedAdd();
    static void ShowStartButtonPressAdd();
    static void ShowSelectionScreenEntredAd();
    static void ShowGamePlayStartAdd();
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();
    static void ShowMainMenuExitDialogueAdd();
    static void ShowGameplayExitDialogueAdd();
    static void StoreSceneEntred();
    // Twins for scene buttons.
    void ShowGameStartedAddNonStatic() { ShowGameStartedAdd(); }
    void ShowStartButtonPressAddNonStatic() { ShowStartButtonPressAdd(); }
    void ShowSelectionScreenEntredAdNonStatic() { ShowSelectionScreenEntredAd(); }
    void ShowGamePlayStartAddNonStatic() { ShowGamePlayStartAdd(); }
    void ShowGamePausedAddNonStatic() { ShowGamePausedAdd(); }
    void ShowGameCompleteScreenAddNonStatic() { ShowGameCompleteScreenAdd(); }
    void ShowGameFaillScreenAddNonStatic() { ShowGameFaillScreenAdd(); }
    void ShowBackToMainMenuScreenAddNonStatic() { ShowBackToMainMenuScreenAdd(); }

    // ---- the request chain -------------------------------------------------------------------

    /// The interstitial request of one event.
    static void ShowAdWithEventType(AdvertisementEventType t);
    /// Pacing, then the dispatch.
    static void ShowAdWithAdEvent(AdvertisementType typeToShow);
    static void ShowAdWithAdEventUnconditionally(AdvertisementType typeToShow);
    static void ShowAdmobIntestetial();
    static void ShowChartboost();
    static void ShowTovrelAds();
    static void ShowAppLovinInterstetial();
    static void ShowAdColonyInterstetial();
    static void ShowVungleAd();
    /// Counts one network that had no ad; true while the request may try another.
    static bool IncrementAndTestFailure();
    /// The network after `ae` in the failure order (the first after the last); Vungle when `ae`
    /// is not in it.
    static AdvertisementType FindNextAdEventToShowOnAdEventFailure(AdvertisementType ae);
    static void ShowAdOnAdFailure(AdvertisementType ae);
    static void ShowIconAdWithEventType(AdvertisementEventType t);
    static void ShowIconAd();

    // ---- Admob interstitial ------------------------------------------------------------------

    static void CreateInterstitial();
    static void RequestInterstetial();
    static void OnInterDidLoaded();
    static void OnInterFailedToLoad(const std::string& message);
    static void OnInterClosed();

    // ---- banners -----------------------------------------------------------------------------

    static void CreateAdmobBanner();
    /// Shows the AppLovin banner (the menus' back handlers call it when they start).
    static void ShowBannerView();
    /// Hides both banners; a missing Admob banner is logged, not fatal.
    static void HideBannerView();
    void ShowBannerViewNonStatic() { ShowBannerView(); }
    void HideBannerViewNonStatic() { HideBannerView(); }
    static void OnBannerFailedToLoad(const std::string& message);
    static void ApplovinBannerFailed();
    /// The AppLovin SDK's event messages (reached by name).
    void onAppLovinEventReceived(std::string ev);
    /// The gameplay scene starts: no banner over the level.
    static void StartGamePlay();

    // ---- rewarded video ----------------------------------------------------------------------

    static bool CanShowTovrelAdIncentivized();
    static void ShowTovrelAdIncentivizedGetCoins();
    static void HandleShowResultGetCoins(platform::ShowResult result);
    static void ShowTovrelAdIncentivized();
    static void HandleShowResult(platform::ShowResult result);
    /// Adds 1000 to "TotalCoins".
    static void PurchaseCoinsVideoPlay();

    // ---- progress: grants, the start-up settings step --------------------------------------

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

    // ---- links, removal of ads, analytics ----------------------------------------------------

    static void MoreAppsButtonPress();
    static void FBButtonClick();
    static void TwitterButtonClick();
    static void GPlusButtonClick();
    static void PrivacyPolicyButtonPress();
    /// Opens this application's details page in the application store.
    static void RateUsButtonPress();
    /// Does nothing: the network it opened is never shown.
    static void ShowCBMoreApps();
    static std::string GetbundleIdentifier();
    static std::string GetbundleVersion();
    static std::string GetproductName();
    /// The player bought the removal of ads: "RemoveAds" := 1, banners and the Admob ads go.
    static void DisableAllAds();
    /// Writes the event to the log; no analytics service is called.
    static void LogFlurryEvent(const std::string& e);

private:
    /// The remote dialogs' decision, once per run.
    static void DecideRemoteDialogues();
    /// The facade routines and ids come from: the last one started, else the one that started up.
    static AdInitializer* Facade();
    /// A network had no ad: count it and try the next one, or stop at the limit.
    static void FallBack(AdvertisementType failed);
    static bool AdsRemoved();

    /// The facade that ran the start-up (kept across scene loads, so its fetches finish).
    static inline platform::Ref<AdInitializer> startup_;
    static inline bool startupBegun_ = false;
    /// Chartboost falls back without counting; these hops in a row bound a failure order that
    /// leads from Chartboost only back to Chartboost.
    static inline int chartboostHops_ = 0;
};

}  // namespace railsite
