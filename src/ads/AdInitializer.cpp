// Sections: tables and state | start-up and initialisation | the remote dialogs' decision |
// game events | the request chain | network show steps | Admob interstitial | banners |
// rewarded video | progress: grants, the start-up settings step | links, removal of ads, analytics.
#include "ads/AdInitializer.h"

#include <charconv>
#include <exception>

#include "ads/AdColonyAdHandler.h"
#include "ads/AdvertisementHandler.h"
#include "ads/Constants.h"
#include "ads/VungleAdHandler.h"
#include "platform/adnet/Admob.h"
#include "platform/adnet/AdmobBanner.h"
#include "platform/adnet/AdmobInterstitial.h"
#include "platform/adnet/AppLovin.h"
#include "platform/adnet/Chartboost.h"
#include "platform/adnet/TovrelAd.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Maths.h"
#include "platform/core/Time.h"
#include "platform/core/Uri.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/RatingSystem.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/TULKSettings.h"
#include "progress/Wallet.h"

namespace railsite {

using platform::Debug;
using platform::PlayerPrefs;

namespace {

const char* Bool(bool b) {
    return b ? "True" : "False";
}

std::string Name(AdvertisementType t) {
    return std::string(ToString(t));
}
std::string Name(AdvertisementEventType t) {
    return std::string(ToString(t));
}

/// The leading decimal number of a version text ("1.3", or 0.1 of "0.1.0"); false when none.
bool ParseVersion(const std::string& text, float& out) {
    // from_chars stops at the first character that cannot belong to the number, so of "0.1.0" it
    // reads 0.1 and leaves ".0". It skips no leading blanks, and on failure it leaves out as it
    // was, which keeps the caller's 0.0f.
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr != begin;
}

void OpenLink(const std::string& url) {
    if (url.empty()) {
        Debug::LogWarning("no address is configured for this link");
        return;
    }
    // Http and https only, and never through a shell (the addresses come from the server).
    platform::Application::OpenURL(url);
}

}  // namespace

// ---- tables and state ------------------------------------------------------------------------

void AdInitializer::Reflect(platform::TypeBuilder<AdInitializer>& b) {
    using A = AdInitializer;
    // IconAdGO is the one field here whose bound value lasts. InitializeIds overwrites the others
    // with the values of TULKSettings before LoadAds uses them.
    b.Field("IconAdGO", &A::IconAdGO)
        .Field("FLURRY_API_ANDROID", &A::FLURRY_API_ANDROID)
        .Field("FLURRY_API_IOS", &A::FLURRY_API_IOS)
        .Field("TOVREL_ADS", &A::TOVREL_ADS)
        .Field("TOVREL_PROJECT_ID", &A::TOVREL_PROJECT_ID)
        .Field("adUnitId", &A::adUnitId)
        .Field("adUnitIdIntestetial", &A::adUnitIdIntestetial);
    // onAppLovinEventReceived is bound along with the menu methods because LoadAds gives AppLovin
    // only the name of this game object, not a pointer to call.
    b.Method("ShowGameStartedAddNonStatic", &A::ShowGameStartedAddNonStatic)
        .Method("ShowStartButtonPressAddNonStatic", &A::ShowStartButtonPressAddNonStatic)
        .Method("ShowSelectionScreenEntredAdNonStatic", &A::ShowSelectionScreenEntredAdNonStatic)
        .Method("ShowGamePlayStartAddNonStatic", &A::ShowGamePlayStartAddNonStatic)
        .Method("ShowGamePausedAddNonStatic", &A::ShowGamePausedAddNonStatic)
        .Method("ShowGameCompleteScreenAddNonStatic", &A::ShowGameCompleteScreenAddNonStatic)
        .Method("ShowGameFaillScreenAddNonStatic", &A::ShowGameFaillScreenAddNonStatic)
        .Method("ShowBackToMainMenuScreenAddNonStatic", &A::ShowBackToMainMenuScreenAddNonStatic)
        .Method("ShowBannerViewNonStatic", &A::ShowBannerViewNonStatic)
        .Method("HideBannerViewNonStatic", &A::HideBannerViewNonStatic)
        .Method("onAppLovinEventReceived", &A::onAppLovinEventReceived);
    // Buttons of the menus and the store reach the static links and grants on any facade.
    b.Action("MoreAppsButtonPress", [](A&) { MoreAppsButtonPress(); })
        .Action("FBButtonClick", [](A&) { FBButtonClick(); })
        .Action("TwitterButtonClick", [](A&) { TwitterButtonClick(); })
        .Action("GPlusButtonClick", [](A&) { GPlusButtonClick(); })
        .Action("PrivacyPolicyButtonPress", [](A&) { PrivacyPolicyButtonPress(); })
        .Action("RateUsButtonPress", [](A&) { RateUsButtonPress(); })
        .Action("ShowCBMoreApps", [](A&) { ShowCBMoreApps(); })
        .Action("DisableAllAds", [](A&) { DisableAllAds(); })
        .Action("StoreSceneEntred", [](A&) { StoreSceneEntred(); });
}

// Puts the class-level state back to that of a fresh process. LastTime's negative value means that
// no request has passed the delay yet, and startup_ and startupBegun_ have to go together, or the
// next Start would skip a start-up that no facade is running.
void AdInitializer::ResetClassState() {
    intance = {};
    initialized = false;
    AllowedChartboostInitialization = false;
    ShouldShowUpdateDialogue = ShouldShowPrivacyDialogue = ShouldShowInformationDialogue = false;
    WillShowInformationDialogue = WillShowPrivacyDialogue = WillShowUpdateDialogueOnMainMenu = false;
    InformationDialogueText.clear();
    InformationDialogueHeading.clear();
    UpdateDialogueText.clear();
    PrivacyDialogueText.clear();
    PrivacyDialogueURL.clear();
    InformationDialogueVersion = UpdateDialogueVersion = 0.0f;
    UpdateDialogueSkipCount = 0;
    TotalFailuresToTest = 10;
    CurrentFailureIndex = 0;
    AD_SHOW_DELAY = 0.0f;
    LastTime = -1.0f;
    interstitial.reset();
    bannerView.reset();
    Icons.clear();
    DelayPerIconAd = 0.0f;
    SelectedBrand = {};
    DailyRewardCheck = false;
    startup_ = {};
    startupBegun_ = false;
    chartboostHops_ = 0;
}

// Prefers the facade that started last and falls back to the one that ran the start-up, which may
// have outlived its scene. Both can be gone, so the result may be null and callers have to test
// it.
AdInitializer* AdInitializer::Facade() {
    if (AdInitializer* last = intance.Get()) return last;
    return startup_.Get();
}

// Read from the preferences on each call rather than cached, so the flag that DisableAllAds writes
// stops the very next show step.
bool AdInitializer::AdsRemoved() {
    return PlayerPrefs::GetInt("RemoveAds", 0) == 1;
}

// ---- start-up and initialisation -------------------------------------------------------------

void AdInitializer::Start() {
    try {
        // Set ahead of the early return below, so that a later scene's facade still takes over as
        // the current one.
        intance = this;
        // A later scene's facade only becomes the one whose icon ad and routines are used. The
        // start-up runs once, also when a later scene starts before the networks are up.
        if (initialized || startupBegun_) return;
        // initialized turns true only in LoadAds, after the documents have been dealt with. This
        // flag covers the time in between, when a second facade would otherwise start the same
        // fetch again.
        startupBegun_ = true;
        SelectedBrand = TULKSettings::getBrand();
        InitializeSettings();
        // The fetches run as routines of this component: it outlives the first scene, or a short
        // splash would cut them off before the networks come up.
        if (!transform()->parent()) platform::DontDestroyOnLoad(gameObject());
        // Remembered apart from intance, so Facade() still has an object to run routines on when a
        // later scene's facade has been destroyed.
        startup_ = this;
        AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
        if (!handler) {
            Debug::Log("Error Initializing Ads");
            startupBegun_ = false;  // the next facade tries again, as the handler does
            return;
        }
        Debug::Log("Tryng Onlien File Read");
        StartCoroutine(handler->LoadAdvertisementSettingsOnline());
        // Prints the state right after the fetch was started, not the outcome of the fetch.
        Debug::Log(std::string("Ads Are Initialized ") + Bool(initialized));
    } catch (const std::exception& e) {
        Debug::Log(std::string("Error Initializing Ads ") + e.what());
    }
}

void AdInitializer::AdFileDidLoaded() {
    InitializeApplicationBrand();
}

// The brands document is fetched by a routine, which needs both the handler that provides it and a
// facade to run it. If either is missing, the chain goes straight on to the networks: with a
// facade but no handler they come up without that document, and with no facade both later steps
// only warn.
void AdInitializer::InitializeApplicationBrand() {
    AdvertisementHandler* handler = AdvertisementHandler::instance.get();
    AdInitializer* facade = Facade();
    if (!handler || !facade) {
        Debug::LogWarning("no ad facade is running: the brands document is not fetched");
        InitializeAndLoadAllAds();
        return;
    }
    facade->StartCoroutine(handler->GetBrandDetailOnline(handler->ApplicationBrandNameSTR));
}

// The ids come first because LoadAds hands the networks the very fields and Constants that
// InitializeIds fills. In the opposite order they would be set up with whatever the scene or the
// defaults held.
void AdInitializer::InitializeAndLoadAllAds() {
    Debug::Log("Will Initialize ads now");
    InitializeIdsStatic();
    Debug::Log("All Ad Ids Are Initialized");
    LoadAdsStatic();
    Debug::Log("All Ads Are Loaded");
}

void AdInitializer::InitializeIdsStatic() {
    if (AdInitializer* facade = Facade()) {
        facade->InitializeIds();
    } else {
        Debug::LogWarning("no ad facade is running: the ad ids are not initialised");
    }
}

void AdInitializer::LoadAdsStatic() {
    if (AdInitializer* facade = Facade()) {
        facade->LoadAds();
    } else {
        Debug::LogWarning("no ad facade is running: the ad networks are not initialised");
    }
}

// Copies the settings into the places the later steps read: fields of this facade for TovrelAd and
// Admob, the shared Constants for AdColonyAdHandler::ConfigureAds, and the static AD_SHOW_DELAY
// for the request chain. The facade's fields belong to this object alone, so LoadAds has to run on
// the same facade.
void AdInitializer::InitializeIds() {
    FLURRY_API_ANDROID = TULKSettings::getFLURRY_API_ANDROID();
    FLURRY_API_IOS = TULKSettings::getFLURRY_API_IOS();
    TOVREL_ADS = TULKSettings::getTOVREL_ADS_ANDROID();
    TOVREL_PROJECT_ID = TULKSettings::getTOVREL_PROJECT_ID_ANDROID();
    adUnitId = TULKSettings::getAD_UNIT_ID_ANDROID();
    adUnitIdIntestetial = TULKSettings::getAD_UNIT_ID_INTERSTETIAL_ANDROID();
    AD_SHOW_DELAY = TULKSettings::getAD_SHOW_DELAY();
    Debug::Log("Delay in Ads" + platform::FormatFloat(AD_SHOW_DELAY));
    Constants::AppID = TULKSettings::getADCOLONY_APP_ID_ANDROID();
    Constants::InterstitialZoneID = TULKSettings::getADCOLONY_APP_ZONE_ID_ANDROID();
    Debug::Log("InterstitialZoneID ID " + Constants::InterstitialZoneID);
}

void AdInitializer::LoadAds() {
    // These "Register" lines only log the ids. The calls that hand ids to the networks follow
    // further down, and for Flurry the log line is all there is.
    Debug::Log("Register Flurry API Key " + FLURRY_API_ANDROID);
    Debug::Log("Register TovrelAd Game ID " + TOVREL_ADS);
    Debug::Log("Register Admob Interstitial Unit ID " + adUnitIdIntestetial);
    Debug::Log("Register Admob Banner Unit ID " + adUnitId);
    Debug::Log("Register Vungle App ID " + TULKSettings::getVUNGLE_APP_ID_ANDROID());
    Debug::Log("Register AdColony App ID " + Constants::AppID);
    Debug::Log("Register AdColony Zone ID " + Constants::InterstitialZoneID);
    initialized = true;

    // Runs once per start-up, which matters because it counts runs in the preferences: a second
    // call in the same run would use up another skip of the update dialog.
    DecideRemoteDialogues();

    AllowedChartboostInitialization = true;
    platform::Chartboost::Initialize();

    // The key is taken from SelectedBrand and not from the facade's fields, so the brand has to be
    // settled by now. It is set before InitializeSdk, and the first preload comes after it.
    platform::AppLovin::SetSdkKey(SelectedBrand.AppLovinAppID);
    platform::AppLovin::InitializeSdk();
    platform::AppLovin::PreloadInterstitial();
    platform::AppLovin::SetAdPosition(platform::AdBannerPlacement::TopLeft);
    platform::AppLovin::SetEventReceiver(gameObject()->name);

    // Subscribing comes before configuring, so the completion event, which requests the first
    // interstitial, cannot arrive before its listener is there.
    AdColonyAdHandler::InitializeAdColony();
    AdColonyAdHandler::ConfigureAds();
    VungleAdHandler::Initialize();

    platform::Screen::keepAwake = true;
    Debug::Log(std::string("Adinitializer Initialized ") + Bool(initialized));

    // The networks above are set up even for a player who removed ads; their show steps test the
    // flag themselves. From here on, TovrelAd and Admob are left alone for such a player, so
    // interstitial and bannerView stay null and code using them must allow for that.
    if (AdsRemoved()) return;
    Debug::Log("Initializing Ads");
    platform::TovrelAd::Initialize(TOVREL_ADS);
    Debug::Log("TovrelAd Project ID " + TOVREL_PROJECT_ID);
    // Its completion needs no answer: the ads below load on their own.
    platform::Admob::Initialize([] {});
    CreateInterstitial();
    CreateAdmobBanner();
    // Admob's banner is loaded but kept hidden as the reserve. AppLovin's banner is shown first,
    // and ApplovinBannerFailed brings this one out if that fails.
    if (bannerView) bannerView->Hide();
    platform::AppLovin::ShowAd();
}

// ---- the remote dialogs' decision ----------------------------------------------------------

void AdInitializer::DecideRemoteDialogues() {
    // 1. The update dialog's runs are counted whether or not the installed version is current.
    const int saved = PlayerPrefs::GetInt("UpdateDialogueSkip", 0);
    bool update = ShouldShowUpdateDialogue;
    // A skip count of N holds the dialog back for N runs and lets it through on the next. With N =
    // 2, a stored 0 becomes 1 and a stored 1 becomes 2, both without a dialog; the third run finds
    // 2, stores 0 and keeps update true. With N = 0 no run is skipped and the stored count is not
    // touched.
    if (ShouldShowUpdateDialogue && UpdateDialogueSkipCount != 0) {
        if (saved < UpdateDialogueSkipCount) {
            PlayerPrefs::SetInt("UpdateDialogueSkip", saved + 1);
            update = false;
        } else {
            PlayerPrefs::SetInt("UpdateDialogueSkip", 0);
        }
    }
    // 2. Only a newer live version asks. An installed version that cannot be read never nags.
    float installed = 0.0f;
    const bool readable = ParseVersion(TULKSettings::getBUNDLE_VERSION(), installed);
    if (update && !readable) {
        Debug::LogWarning("BUNDLE_VERSION '" + TULKSettings::getBUNDLE_VERSION() +
                          "' is not a version number; no update dialog");
        update = false;
    }
    // Strictly greater, so an installed 1.3 is not asked to update to a live 1.3. The skip count
    // has already been stored by now, whichever way this comparison goes.
    if (update) update = UpdateDialogueVersion > installed;
    // 3. The privacy dialog: once per installation, marked when scheduled.
    if (ShouldShowPrivacyDialogue) {
        Debug::Log("Show Privacy Policy");
        if (PlayerPrefs::GetInt("PrivacyPolicy", 0) == 0) {
            WillShowPrivacyDialogue = true;
            PlayerPrefs::SetInt("PrivacyPolicy", 1);
        }
    }
    // 4. The information dialog: once per installation and version.
    if (ShouldShowInformationDialogue) {
        // The version is part of the key, so raising it in the remote document shows the dialog
        // once more, while the keys of earlier versions remain and keep those from returning.
        const std::string key = "InformationVersion" + platform::FormatFloat(InformationDialogueVersion);
        Debug::LogError("Getting " + key);
        if (PlayerPrefs::GetInt(key, 0) != 0) {
            WillShowInformationDialogue = false;
        } else {
            WillShowInformationDialogue = true;
            // Marked when the dialog is scheduled, not when it is seen: a run that ends before the
            // dialog appears still counts as having shown it.
            PlayerPrefs::SetInt(key, 1);
        }
    } else {
        Debug::LogError("Dont Show");
    }
    // 5, 6.
    WillShowUpdateDialogueOnMainMenu = update;
    Debug::Log(std::string("Final Show Update Dialogue Values | ") + Bool(WillShowUpdateDialogueOnMainMenu) +
               " | " + Bool(WillShowInformationDialogue) + " | " + Bool(WillShowPrivacyDialogue) + " | " +
               UpdateDialogueText);
    // saved is the count as it was before this run changed it. On the first of two skipped runs
    // this prints 0, although the preferences already hold 1.
    Debug::Log("Current Version " + platform::FormatFloat(installed) + "Latest Live Version " +
               platform::FormatFloat(UpdateDialogueVersion) + " SavedSkipCount " + std::to_string(saved));
}

// ---- game events -----------------------------------------------------------------------------

namespace {
/// The rate-us prompt counts game events. Its scheduler lives from the first scene on; a run started
/// at a later scene has none, and its events simply go uncounted.
void RatingEvent(const char* name) {
    if (RatingSystem* rating = RatingSystem::Instance.Get()) rating->EventDidOccur(name);
}
}  // namespace

void AdInitializer::ShowGameStartedAdd() {
    Debug::Log("Game start");
    // The game events share this pattern. The first call goes through the display delay and the
    // failure order; the icon ad is decided separately from the handler's own setting for the
    // event, so it can appear even when the first call was refused or found no ad.
    ShowAdWithEventType(AdvertisementEventType::GameStart);
    ShowIconAdWithEventType(AdvertisementEventType::GameStart);
}

void AdInitializer::ShowStartButtonPressAdd() {
    ShowAdWithEventType(AdvertisementEventType::PlayButtonPress);
    RatingEvent("StartButtonPress");
    ShowIconAdWithEventType(AdvertisementEventType::PlayButtonPress);
}

void AdInitializer::ShowSelectionScreenEntredAd() {
    ShowAdWithEventType(AdvertisementEventType::SelectionScene);
    ShowIconAdWithEventType(AdvertisementEventType::SelectionScene);
}

void AdInitializer::ShowGamePlayStartAdd() {
    RatingEvent("GameStart");
    // The level number is read from the preferences, so the menu has to store SelectedLevel before
    // play starts; with nothing stored the event reads "GamePlay Start 0".
    LogFlurryEvent("GamePlay Start " + std::to_string(PlayerPrefs::GetInt("SelectedLevel", 0)));
    ShowAdWithEventType(AdvertisementEventType::GameplayStart);
    ShowIconAdWithEventType(AdvertisementEventType::GameplayStart);
}

void AdInitializer::ShowGamePausedAdd() {
    ShowAdWithEventType(AdvertisementEventType::GamePause);
    ShowIconAdWithEventType(AdvertisementEventType::GamePause);
}

void AdInitializer::ShowGameCompleteScreenAdd() {
    RatingEvent("GameComplete");
    ShowAdWithEventType(AdvertisementEventType::GameComplete);
    ShowIconAdWithEventType(AdvertisementEventType::GameComplete);
}

void AdInitializer::ShowGameFaillScreenAdd() {
    RatingEvent("GameFail");
    ShowAdWithEventType(AdvertisementEventType::GameFail);
    ShowIconAdWithEventType(AdvertisementEventType::GameFail);
}

void AdInitializer::ShowBackToMainMenuScreenAdd() {
    ShowAdWithEventType(AdvertisementEventType::GameplayHome);
    ShowIconAdWithEventType(AdvertisementEventType::GameplayHome);
}

void AdInitializer::ShowMainMenuExitDialogueAdd() {
    ShowAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
    RatingEvent("MainMenuExit");
    ShowIconAdWithEventType(AdvertisementEventType::MainMenuExitDialogue);
}

void AdInitializer::ShowGameplayExitDialogueAdd() {
    ShowAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
    RatingEvent("GameplayExit");
    ShowIconAdWithEventType(AdvertisementEventType::GameplayExitDialogue);
}

void AdInitializer::StoreSceneEntred() {
    // Entering the store only logs the event; it requests neither a full-screen ad nor an icon ad.
    LogFlurryEvent("Store Scene");
}

// ---- the request chain -----------------------------------------------------------------------

void AdInitializer::ShowAdWithEventType(AdvertisementEventType t) {
    Debug::Log("Trying To Show Ad" + Name(t));
    // Both counters belong to one event. Without the reset, failures of an earlier event would
    // shorten this one's way through the networks or end it at the first failure.
    CurrentFailureIndex = 0;
    chartboostHops_ = 0;
    LogFlurryEvent(Name(t));
    AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    ShowAdWithAdEvent(handler ? handler->GetAdTypeToShowAtAdEvent(t) : AdvertisementType::NONE);
}

void AdInitializer::ShowAdWithAdEvent(AdvertisementType typeToShow) {
    Debug::Log("Trying To Show Ad" + Name(typeToShow));
    // An event with no ad assigned skips the delay check and leaves LastTime alone, so it does not
    // push back the ad of the next event.
    if (typeToShow == AdvertisementType::NONE) {
        ShowAdWithAdEventUnconditionally(typeToShow);
        return;
    }
    Debug::Log("showing any add");
    // Game time: while a result screen slows it a hundredfold, ads nearly stop too.
    const float now = platform::Time::time;
    // Before the first accepted request the time is counted from zero, so the delay also holds
    // back ads early in a run. With a delay of 30, a request at 12 is refused and one at 40
    // passes. After that, 65 is refused with 5 s to wait, and 70 is refused as well, because an
    // elapsed time equal to the delay is not enough.
    const float elapsed = LastTime < 0.0f ? now : now - LastTime;
    if (elapsed <= AD_SHOW_DELAY) {
        Debug::Log("Cannot Show Ad This Time. Please Wait " + platform::FormatFloat(AD_SHOW_DELAY - elapsed) +
                   " (s)");
        return;
    }
    // Stored before a network is tried, so a request that ends with no ad shown starts the delay
    // anew just as a successful one does.
    LastTime = now;
    Debug::Log("Time Difference Between Last Ad Call is " + platform::FormatFloat(elapsed) +
               " AD_SHOW_DELAY " + platform::FormatFloat(AD_SHOW_DELAY));
    ShowAdWithAdEventUnconditionally(typeToShow);
}

// Makes one step of the chain without looking at the delay. Fallbacks enter here and not through
// ShowAdWithAdEvent, because LastTime has just been set and the delay check would refuse them.
void AdInitializer::ShowAdWithAdEventUnconditionally(AdvertisementType typeToShow) {
    Debug::Log("Trying To Show Ad" + Name(typeToShow));
    switch (typeToShow) {
        case AdvertisementType::Admob:
            ShowAdmobIntestetial();
            break;
        case AdvertisementType::Chartboost:
            ShowChartboost();
            break;
        case AdvertisementType::TovrelAd:
            ShowTovrelAds();
            break;
        case AdvertisementType::AppLovin:
            ShowAppLovinInterstetial();
            break;
        case AdvertisementType::AdColony:
            ShowAdColonyInterstetial();
            break;
        case AdvertisementType::Vungle:
            ShowVungleAd();
            break;
        // These two start no network and count no failure, so a failure order that leads to one of
        // them ends the chain here.
        case AdvertisementType::NONE:
        case AdvertisementType::IconAd:
            break;
    }
}

// With the limit of 10 set by ResetClassState, the first nine failures of an event return true and
// the tenth returns false, so at most ten network steps fail before the chain gives up. A counted
// failure means that a network other than Chartboost was tried, which is why the run of Chartboost
// hops starts over.
bool AdInitializer::IncrementAndTestFailure() {
    ++CurrentFailureIndex;
    chartboostHops_ = 0;
    Debug::Log("Ads Failed Till Now " + std::to_string(CurrentFailureIndex));
    return CurrentFailureIndex < TotalFailuresToTest;
}

// Treats the failure order as a ring. In the order Admob, TovrelAd, Vungle, a failed Admob leads
// to TovrelAd and a failed Vungle leads back to Admob. A type that is not listed, or an empty
// order, gives Vungle. Only the first match counts, so when a type is listed twice, the entry
// after its second place is not reached from it.
AdvertisementType AdInitializer::FindNextAdEventToShowOnAdEventFailure(AdvertisementType ae) {
    AdvertisementHandler* handler = AdvertisementHandler::instance.get();
    if (!handler) return AdvertisementType::Vungle;
    const std::vector<AdvertisementType>& order = handler->FailureStack;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == ae) return i + 1 < order.size() ? order[i + 1] : order.front();
    }
    return AdvertisementType::Vungle;
}

// Closes a recursion: the step started here may fail and call back through FallBack. It ends when
// a network shows an ad, the type has no step, ads are removed, or one of the two counters reaches
// its limit.
void AdInitializer::ShowAdOnAdFailure(AdvertisementType ae) {
    const AdvertisementType next = FindNextAdEventToShowOnAdEventFailure(ae);
    Debug::Log("Next Ad To Show After Failure of " + Name(ae) + " is " + Name(next));
    ShowAdWithAdEventUnconditionally(next);
}

void AdInitializer::FallBack(AdvertisementType failed) {
    if (IncrementAndTestFailure()) {
        ShowAdOnAdFailure(failed);
    } else {
        Debug::Log("Reached Failure Limit, NO AD SHOWN");
    }
}

void AdInitializer::ShowIconAdWithEventType(AdvertisementEventType t) {
    AdvertisementHandler* handler = AdvertisementHandler::instance.get();
    if (handler && handler->TestExistanceIconAdAtAdEvent(t)) ShowIconAd();
}

void AdInitializer::ShowIconAd() {
    AdInitializer* facade = Facade();
    if (!facade) {
        // A run started past the first scene has no facade, and no icon ad to show.
        Debug::Log("No ad facade in this run; no icon ad shown");
        return;
    }
    if (!facade->IconAdGO) {
        Debug::LogWarning("the ad facade has no icon ad template (IconAdGO); no icon ad shown");
        return;
    }
    // Each call creates another copy of the template; no reference to it is kept here, and the
    // delay between ads does not apply.
    platform::Instantiate(facade->IconAdGO.Get());
    Debug::Log("Showing Icon Ads");
}

// ---- network show steps ----------------------------------------------------------------------

void AdInitializer::ShowAdmobIntestetial() {
    // Removed ads end the chain here rather than count as a failure, since the other networks
    // would have to refuse as well. The other show steps begin the same way.
    if (AdsRemoved()) return;
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // Asks for a new ad before moving on to the next network, so that a later event may find one
    // loaded. The current event does not wait for it.
    RequestInterstetial();
    FallBack(AdvertisementType::Admob);
}

void AdInitializer::ShowChartboost() {
    if (AdsRemoved()) return;
    // Chartboost is never asked and costs no failure. Hops in a row beyond the failure order's
    // length can only go round Chartboost entries: that order would go round for ever.
    const AdvertisementHandler* handler = AdvertisementHandler::instance.get();
    const size_t orderLength = handler ? handler->FailureStack.size() : 0;
    // An order holding only Chartboost has length 1 and allows two hops; the third stops. Without
    // a handler the length is 0 and the one allowed hop leads to Vungle. A longer order can be
    // passed through once in full before the limit is reached.
    if (static_cast<size_t>(++chartboostHops_) > orderLength + 1) {
        Debug::Log("The failure order leads from Chartboost back to Chartboost, NO AD SHOWN");
        return;
    }
    ShowAdOnAdFailure(AdvertisementType::Chartboost);
}

void AdInitializer::ShowTovrelAds() {
    if (AdsRemoved()) return;
    try {
        Debug::Log("Trying To Show Tovrel Ads");
        if (platform::TovrelAd::IsReady()) {
            Debug::Log("Showing Tovrel Ads");
            platform::TovrelAd::Show();
        } else {
            // The rest of the chain runs inside this try block, so a std::exception from a network
            // tried after this one is also caught and logged below under the Tovrel name.
            FallBack(AdvertisementType::TovrelAd);
        }
    } catch (const std::exception& e) {
        // The video network's errors stay inside this step.
        Debug::Log(std::string("Tovrel Ads: ") + e.what());
    }
}

void AdInitializer::ShowAppLovinInterstetial() {
    if (AdsRemoved()) return;
    if (platform::AppLovin::HasPreloadedInterstitial()) {
        Debug::Log("Has Interstitial");
        platform::AppLovin::ShowInterstitial();
        // Showing uses up the preloaded ad, so the next one is requested straight away for a later
        // event.
        platform::AppLovin::PreloadInterstitial();
        return;
    }
    // Differs from FallBack in the preload that follows: it is requested only when the chain goes
    // on, and only after the remaining steps have returned.
    if (IncrementAndTestFailure()) {
        ShowAdOnAdFailure(AdvertisementType::AppLovin);
        platform::AppLovin::PreloadInterstitial();
    } else {
        Debug::Log("Reached Failure Limit, NO AD SHOWN");
    }
}

void AdInitializer::ShowAdColonyInterstetial() {
    if (AdsRemoved()) return;
    // Tested here first because PlayAd with no ad to show would only request one and return, and
    // the chain would stop without trying another network.
    if (AdColonyAdHandler::HasPreloadedInter()) {
        AdColonyAdHandler::PlayAd();
        return;
    }
    FallBack(AdvertisementType::AdColony);
}

void AdInitializer::ShowVungleAd() {
    if (AdsRemoved()) return;
    if (VungleAdHandler::HasCachedAd()) {
        VungleAdHandler::ShowVideoAd();
        return;
    }
    FallBack(AdvertisementType::Vungle);
}

// ---- Admob interstitial ----------------------------------------------------------------------

void AdInitializer::CreateInterstitial() {
    Debug::Log("Creating Admob Interstetial");
    AdInitializer* facade = Facade();
    interstitial = platform::AdmobInterstitial::Create(facade ? facade->adUnitIdIntestetial : std::string());
    // The callbacks are attached before the first request, so a result that comes back at once is
    // not missed.
    interstitial->OnAdClosed = &OnInterClosed;
    interstitial->OnAdLoaded = &OnInterDidLoaded;
    interstitial->OnAdFailedToLoad = &OnInterFailedToLoad;
    RequestInterstetial();
}

void AdInitializer::RequestInterstetial() {
    Debug::Log("Requesting Admob Interstetial");
    // The pointer is null before LoadAds has created the ad and after DisableAllAds has dropped
    // it; the request is then skipped.
    if (interstitial) interstitial->LoadAd(platform::AdRequest{});
}

void AdInitializer::OnInterDidLoaded() {
    Debug::Log("Inter did Loaded....");
}

void AdInitializer::OnInterFailedToLoad(const std::string& message) {
    // No retry here: the next show step asks again when it finds no ad.
    Debug::Log("Inter did Failed To Load.... " + message);
}

void AdInitializer::OnInterClosed() {
    Debug::Log("Inter did closed....");
    // A closed interstitial is spent, so the next is loaded now. If ads were removed in the
    // meantime, the pointer is null and nothing is requested.
    RequestInterstetial();
}

// ---- banners ---------------------------------------------------------------------------------

void AdInitializer::CreateAdmobBanner() {
    Debug::Log("Requesting Banner");
    AdInitializer* facade = Facade();
    bannerView = platform::AdmobBanner::Create(facade ? facade->adUnitId : std::string(),
                                               platform::AdSize::SmartBanner, platform::AdPosition::Top);
    bannerView->OnAdFailedToLoad = &OnBannerFailedToLoad;
    bannerView->LoadAd(platform::AdRequest{});
}

void AdInitializer::ShowBannerView() {
    // A player who bought the removal of ads sees no banner either.
    if (AdsRemoved()) return;
    // Only AppLovin's banner is asked for. Admob's appears when AppLovin reports LOADBANNERFAILED.
    platform::AppLovin::ShowAd();
}

void AdInitializer::HideBannerView() {
    // Hides the banners of both networks, because after a failure either of them may be the one on
    // screen. AppLovin comes first, so it is hidden even when there is no Admob banner and the
    // method returns early.
    platform::AppLovin::HideAd();
    if (!bannerView) {
        Debug::Log("Exception Hiding Banner");
        return;
    }
    bannerView->Hide();
}

// The counterpart of ApplovinBannerFailed: each network's failure turns to the other one's banner.
// Admob's is hidden as well, in case it had been brought out before its load failed.
void AdInitializer::OnBannerFailedToLoad(const std::string& message) {
    Debug::Log("Admob Banner Failed To Load (" + message + "), Trying AppLovin Banner");
    platform::AppLovin::ShowAd();
    if (bannerView) bannerView->Hide();
}

void AdInitializer::ApplovinBannerFailed() {
    Debug::Log("AppLovin Banner Failed, Trying Admob Banner");
    if (bannerView) bannerView->Show();
}

void AdInitializer::onAppLovinEventReceived(std::string ev) {
    Debug::Log("AppLovin Event Received");
    // The match is exact and case-sensitive; other events are only logged.
    if (ev == "LOADBANNERFAILED") ApplovinBannerFailed();
    Debug::Log(ev);
}

void AdInitializer::StartGamePlay() {
    HideBannerView();
}

// ---- rewarded video --------------------------------------------------------------------------

bool AdInitializer::CanShowTovrelAdIncentivized() {
    // Asks about the rewarded placement by name; the argument-free IsReady() in ShowTovrelAds is a
    // separate question, so one answer does not stand for the other.
    return platform::TovrelAd::IsReady(platform::TovrelAd::kRewardedPlacement);
}

void AdInitializer::ShowTovrelAdIncentivizedGetCoins() {
    // Returns without a word to the caller: no video starts and the result callback does not run,
    // so a menu should ask CanShowTovrelAdIncentivized before it promises coins.
    if (!CanShowTovrelAdIncentivized()) return;
    platform::ShowOptions options;
    options.resultCallback = &HandleShowResultGetCoins;
    platform::TovrelAd::Show(platform::TovrelAd::kRewardedPlacement, options);
}

void AdInitializer::HandleShowResultGetCoins(platform::ShowResult result) {
    // Coins are granted for a video watched to its end only; Skipped and Failed go straight to the
    // shared logging.
    if (result == platform::ShowResult::Finished) PurchaseCoinsVideoPlay();
    HandleShowResult(result);
}

void AdInitializer::ShowTovrelAdIncentivized() {
    if (!CanShowTovrelAdIncentivized()) return;
    platform::ShowOptions options;
    // Plays the same placement with the callback that only logs, so this variant grants nothing by
    // itself.
    options.resultCallback = &HandleShowResult;
    platform::TovrelAd::Show(platform::TovrelAd::kRewardedPlacement, options);
}

void AdInitializer::HandleShowResult(platform::ShowResult result) {
    switch (result) {
        case platform::ShowResult::Finished:
            Debug::Log("The ad was successfully shown.");
            break;
        case platform::ShowResult::Skipped:
            Debug::Log("The ad was skipped before reaching the end.");
            break;
        case platform::ShowResult::Failed:
            Debug::LogError("The ad failed to be shown.");
            break;
    }
}

void AdInitializer::PurchaseCoinsVideoPlay() {
    Wallet::Add("TotalCoins", 1000);
}

// ---- progress: grants, the start-up settings step --------------------------------------------

void AdInitializer::PurchaseCoinsOne() { Wallet::Add("TotalCoins", 20000); }
// The grants add to a balance and keep no record of having run, so a second call grants a second
// time. The caller has to make sure each runs once per purchase.
void AdInitializer::PurchaseCoinsTwo() { Wallet::Add("TotalCoins", 60000); }
void AdInitializer::PurchaseCoinsThree() { Wallet::Add("TotalCoins", 100000); }
void AdInitializer::PurchaseCoinsFour() { Wallet::Add("TotalCoins", 150000); }
void AdInitializer::PurchaseCoinsFive() { Wallet::Add("TotalCoins", 5000000); }
// Diamonds are kept under a key of their own, so these grants leave the coin balance alone.
void AdInitializer::PurchaseDiamondsOne() { Wallet::Add("TotalDiamonds", 5); }
void AdInitializer::PurchaseDiamondsTwo() { Wallet::Add("TotalDiamonds", 10); }
void AdInitializer::PurchaseDiamondsThree() { Wallet::Add("TotalDiamonds", 20); }
void AdInitializer::PurchaseDiamondsFour() { Wallet::Add("TotalDiamonds", 40); }
void AdInitializer::PurchaseDiamondsFive() { Wallet::Add("TotalDiamonds", 100); }

void AdInitializer::UnlockAllLevels() {
    // Relies on TotalLevels, which InitializeSettings stores at start-up. The number is copied as
    // it stands at this moment, so levels added later are not covered by an earlier unlock.
    platform::PlayerPrefs::SetInt("UnlockedLevelsCount", platform::PlayerPrefs::GetInt("TotalLevels"));
}

void AdInitializer::UnlockAllItems() {
    // Skips the write when the flag is already set, so repeated calls change nothing.
    if (platform::PlayerPrefs::GetInt("UnlockAll") == 1) return;
    platform::PlayerPrefs::SetInt("UnlockAll", 1);
}

void AdInitializer::InitializeSettings() {
    // The window loop reads both every frame: vertical sync sets the swap interval, and without it
    // the target frame rate paces the loop.
    platform::QualitySettings::vSyncCount = TULKGameplaySettings::getvSyncType();
    platform::Application::targetFrameRate = TULKGameplaySettings::getTargetFrameRate();
    // Rewritten at each start-up from the settings, so UnlockAllLevels works with the current
    // number of levels and not with one left by an earlier run.
    platform::PlayerPrefs::SetInt("TotalLevels", TULKGameplaySettings::getTotalNoOfLevels());
}

// ---- links, removal of ads, analytics --------------------------------------------------------

void AdInitializer::MoreAppsButtonPress() {
    // The address is read at the moment of the press, so the button follows whatever brand
    // SelectedBrand holds by then.
    OpenLink(SelectedBrand.MoreAppURL_Android);
}
void AdInitializer::FBButtonClick() {
    OpenLink(SelectedBrand.FB_URL);
}
void AdInitializer::TwitterButtonClick() {
    OpenLink(SelectedBrand.Twitter_URL);
}
void AdInitializer::GPlusButtonClick() {
    OpenLink(SelectedBrand.GPlus_URL);
}

void AdInitializer::PrivacyPolicyButtonPress() {
    Debug::Log("Opening URL " + PrivacyDialogueURL);
    OpenLink(PrivacyDialogueURL);
}

void AdInitializer::RateUsButtonPress() {
    // Trailing slashes are dropped because the path added below begins with its own, and the join
    // should hold exactly one.
    std::string base = TULKSettings::getSTORE_BASE_URL();
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The package name is data: encoded, it can only ever be the one query value.
    platform::Application::OpenURL(base + "/store/apps/details?id=" +
                                   platform::Uri::EscapeDataString(TULKSettings::getANDROID_PACKAGE()));
}

// Does nothing, but Reflect binds the name, so a button wired to it still finds an action.
void AdInitializer::ShowCBMoreApps() {}

// This and the two getters below answer from the settings record, not from the running platform.
std::string AdInitializer::GetbundleIdentifier() {
    return TULKSettings::getANDROID_PACKAGE();
}
std::string AdInitializer::GetbundleVersion() {
    return TULKSettings::getBUNDLE_VERSION();
}
std::string AdInitializer::GetproductName() {
    return TULKSettings::getNAME();
}

void AdInitializer::DisableAllAds() {
    if (AdsRemoved()) return;
    // The flag goes first, so that a show step running from now on stops at its own check.
    // HideBannerView follows while bannerView still exists, because it hides both networks'
    // banners. Each Admob ad is destroyed before its pointer is reset, and the null pointers are
    // what the callbacks and RequestInterstetial test for afterwards.
    PlayerPrefs::SetInt("RemoveAds", 1);
    HideBannerView();
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

void AdInitializer::LogFlurryEvent(const std::string& e) {
    // Writes to the debug log only; no analytics service is called from here.
    Debug::Log("Trying to Log Flurry Event " + e);
}

}  // namespace railsite
