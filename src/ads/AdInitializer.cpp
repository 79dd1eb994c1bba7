#include "ads/AdInitializer.h"

#include "ads/AdvertisementHandler.h"
#include "platform/core/Debug.h"
#include "progress/TULKSettings.h"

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
}

}  // namespace railsite
