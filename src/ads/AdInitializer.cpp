#include "ads/AdInitializer.h"

#include <string>

#include "ads/AdvertisementHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Uri.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/TULKSettings.h"
#include "progress/Wallet.h"

namespace railsite {

using platform::Debug;

void AdInitializer::Reflect(platform::TypeBuilder<AdInitializer>&) {}

void AdInitializer::ShowGamePausedAdd() { Debug::Log("Trying To Show AdGamePause"); }
void AdInitializer::ShowGameCompleteScreenAdd() { Debug::Log("Trying To Show AdGameComplete"); }
void AdInitializer::ShowGameFaillScreenAdd() { Debug::Log("Trying To Show AdGameFail"); }
void AdInitializer::ShowBackToMainMenuScreenAdd() { Debug::Log("Trying To Show AdGameplayHome"); }

// ---- the settings documents ------------------------------------------------------------------

void AdInitializer::Start() {
    intance = this;
    // A later scene's facade only takes over as the one that starts routines.
    if (initialized) return;
    SelectedBrand = TULKSettings::getBrand();
    InitializeSettings();
    AdvertisementHandler* handler = AdvertisementHandler::GetInstance();
    if (!handler) {
        Debug::Log("Error Initializing Ads");
        return;
    }
    Debug::Log("Tryng Onlien File Read");
    StartCoroutine(handler->LoadAdvertisementSettingsOnline());
    Debug::Log(std::string("Ads Are Initialized ") + (initialized ? "True" : "False"));
}

void AdInitializer::AdFileDidLoaded() { InitializeApplicationBrand(); }

void AdInitializer::InitializeApplicationBrand() {
    AdvertisementHandler* handler = AdvertisementHandler::instance.get();
    AdInitializer* facade = intance.Get();
    if (!handler || !facade) {
        Debug::LogWarning("no ad facade is running: the brands document is not fetched");
        InitializeAndLoadAllAds();
        return;
    }
    facade->StartCoroutine(handler->GetBrandDetailOnline(handler->ApplicationBrandNameSTR));
}

void AdInitializer::InitializeAndLoadAllAds() {
    Debug::Log("Will Initialize ads now");
    initialized = true;
}

void AdInitializer::ResetClassState() {
    intance = {};
    initialized = false;
    ShouldShowUpdateDialogue = ShouldShowPrivacyDialogue = ShouldShowInformationDialogue = false;
    InformationDialogueText.clear();
    InformationDialogueHeading.clear();
    UpdateDialogueText.clear();
    PrivacyDialogueText.clear();
    PrivacyDialogueURL.clear();
    InformationDialogueVersion = UpdateDialogueVersion = 0.0f;
    UpdateDialogueSkipCount = 0;
    Icons.clear();
    DelayPerIconAd = 0.0f;
    SelectedBrand = {};
    DailyRewardCheck = false;
}

// ---- progress: grants, the start-up settings step, the store link ----------------------------

void AdInitializer::PurchaseCoinsOne() { Wallet::Add("TotalCoins", 20000); }
void AdInitializer::PurchaseCoinsTwo() { Wallet::Add("TotalCoins", 60000); }
void AdInitializer::PurchaseCoinsThree() { Wallet::Add("TotalCoins", 100000); }
void AdInitializer::PurchaseCoinsFour() { Wallet::Add("TotalCoins", 150000); }
void AdInitializer::PurchaseCoinsFive() { Wallet::Add("TotalCoins", 5000000); }
void AdInitializer::PurchaseDiamondsOne() { Wallet::Add("TotalDiamonds", 5); }
void AdInitializer::PurchaseDiamondsTwo() { Wallet::Add("TotalDiamonds", 10); }
void AdInitializer::PurchaseDiamondsThree() { Wallet::Add("TotalDiamonds", 20); }
void AdInitializer::PurchaseDiamondsFour() { Wallet::Add("TotalDiamonds", 40); }
void AdInitializer::PurchaseDiamondsFive() { Wallet::Add("TotalDiamonds", 100); }

void AdInitializer::UnlockAllLevels() {
    platform::PlayerPrefs::SetInt("UnlockedLevelsCount", platform::PlayerPrefs::GetInt("TotalLevels"));
}

void AdInitializer::UnlockAllItems() {
    if (platform::PlayerPrefs::GetInt("UnlockAll") == 1) return;
    platform::PlayerPrefs::SetInt("UnlockAll", 1);
}

void AdInitializer::InitializeSettings() {
    // The window loop reads both every frame: vertical sync sets the swap interval, and without it
    // the target frame rate paces the loop.
    platform::QualitySettings::vSyncCount = TULKGameplaySettings::getvSyncType();
    platform::Application::targetFrameRate = TULKGameplaySettings::getTargetFrameRate();
    platform::PlayerPrefs::SetInt("TotalLevels", TULKGameplaySettings::getTotalNoOfLevels());
}

void AdInitializer::RateUsButtonPress() {
    std::string base = TULKSettings::getSTORE_BASE_URL();
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The package name is data: encoded, it can only ever be the one query value.
    platform::Application::OpenURL(base + "/store/apps/details?id=" +
                                   platform::Uri::EscapeDataString(TULKSettings::getANDROID_PACKAGE()));
}

}  // namespace railsite
