/*
 * Turns button presses into scene loads, ad facade calls or an opened page, and decides at each
 * start of the menu whether the rate-us panel shows. That decision rests on
 * TULKApplication::MainMenuDisplayCount, which is kept outside this object and so outlives it when
 * the menu scene is left. The store and product buttons write the scene to return to before they
 * ask for the load.
 */
#include "shell/MainMenuButtons.h"

#include "ads/AdInitializer.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/TULKSettings.h"
#include "shell/TULKApplication.h"

namespace railsite {

using platform::PlayerPrefs;

void MainMenuButtons::Reflect(platform::TypeBuilder<MainMenuButtons>& b) {
    b.Field("RateusDialogue", &MainMenuButtons::RateusDialogue).Field("Brand", &MainMenuButtons::Brand);
    b.Method("StartButtonPressed", &MainMenuButtons::StartButtonPressed);
    b.Method("StoreButtonPressed", &MainMenuButtons::StoreButtonPressed);
    b.Method("ProductsPurchaseButtonPressed", &MainMenuButtons::ProductsPurchaseButtonPressed);
    b.Method("CloseRateUs", &MainMenuButtons::CloseRateUs);
    b.Method("RateUsButtonClick", &MainMenuButtons::RateUsButtonClick);
    b.Method("MoreAppsButtonClick", &MainMenuButtons::MoreAppsButtonClick);
    b.Method("ShowGameCompleteAd", &MainMenuButtons::ShowGameCompleteAd);
    // -- ads --
    b.Method("PrivacyPolicyButtonPress", &MainMenuButtons::PrivacyPolicyButtonPress)
        .Method("MoreAppsCBButtonClick", &MainMenuButtons::MoreAppsCBButtonClick)
        .Method("FBButtonClick", &MainMenuButtons::FBButtonClick)
        .Method("TwitterButtonClick", &MainMenuButtons::TwitterButtonClick)
        .Method("GPlusButtonClick", &MainMenuButtons::GPlusButtonClick);
}

void MainMenuButtons::Start() {
    // The lookup comes before CloseRateUs: a panel found by name is an active object, still
    // visible here, and is hidden by that call.
    if (!RateusDialogue) RateusDialogue = platform::GameObject::Find("RateUsDialogue");
    Brand = AdInitializer::SelectedBrand;
    // Closed first, so a start that does not qualify leaves the panel hidden whatever state the
    // scene gave it.
    CloseRateUs();
    const int n = TULKApplication::MainMenuDisplayCount;
    // n is the count before this start is added. Counting from 0, the values 0 and 2 show nothing
    // while 1, 3 and 6 open the panel. The test for n >= 1 is needed because 0 % 3 is also 0.
    if (n >= 1 && (n == 1 || n % 3 == 0)) {
        if (platform::GameObject* panel = RateusDialogue.Get()) panel->SetActive(true);
    }
    // Raised after the test and whether or not a panel exists, so the rhythm follows menu starts,
    // not panels shown.
    ++TULKApplication::MainMenuDisplayCount;
}

void MainMenuButtons::StartButtonPressed() {
    AdInitializer::ShowStartButtonPressAdd();  // -- ads --
    TULKApplication::LoadLevel("LevelSelection");
}

void MainMenuButtons::StoreButtonPressed() {
    PlayerPrefs::SetString("StoreBackScene", "MainMenu");
    TULKApplication::LoadLevel("Store");
}

void MainMenuButtons::ProductsPurchaseButtonPressed() {
    // ProductSceneHandler::StoreBackPressed loads whatever name stands under this key, so it is
    // written before the product screen opens.
    PlayerPrefs::SetString("ProductBackScene", "MainMenu");
    TULKApplication::LoadLevel("ProductPurchase");
}

void MainMenuButtons::CloseRateUs() {
    if (platform::GameObject* panel = RateusDialogue.Get()) panel->SetActive(false);
}

void MainMenuButtons::RateUsButtonClick() {
    AdInitializer::RateUsButtonPress();
}

void MainMenuButtons::MoreAppsButtonClick() {
    // Read from the settings at each press, not from the Brand member copied in Start.
    platform::Application::OpenURL(TULKSettings::Instance().Brand.MoreAppURL_Android);
}

void MainMenuButtons::ShowGameCompleteAd() {
    AdInitializer::ShowGameCompleteScreenAdd();
}

// -- ads --
void MainMenuButtons::PrivacyPolicyButtonPress() { AdInitializer::PrivacyPolicyButtonPress(); }
void MainMenuButtons::MoreAppsCBButtonClick() { AdInitializer::ShowCBMoreApps(); }
void MainMenuButtons::FBButtonClick() { AdInitializer::FBButtonClick(); }
void MainMenuButtons::TwitterButtonClick() { AdInitializer::TwitterButtonClick(); }
void MainMenuButtons::GPlusButtonClick() { AdInitializer::GPlusButtonClick(); }

}  // namespace railsite
