#pragma once
// The main menu's buttons, and its simple rate-us panel, shown on the 2nd, 4th, 7th, 10th, ...
// start of the main menu in a run (never on the first).
#include "ads/ApplicationBrand.h"
#include "platform/core/Component.h"

namespace railsite {

class MainMenuButtons final : public platform::Behaviour {
public:
    /// The rate-us panel; looked up as the active object "RateUsDialogue" when unset.
    platform::Ref<platform::GameObject> RateusDialogue;
    /// The ad facade's brand, copied when the menu starts; the buttons below do not read it.
    ApplicationBrand Brand;

    static void Reflect(platform::TypeBuilder<MainMenuButtons>& b);
    void Start() override;

    void StartButtonPressed();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();
    void CloseRateUs();
    /// Opens the application's page in the store (through the ad facade).
    void RateUsButtonClick();
    /// Opens the publisher's developer page in the application store (the configured brand's).
    void MoreAppsButtonClick();
    void ShowGameCompleteAd();
    // -- ads: the ad facade's links --
    void PrivacyPolicyButtonPress();
    /// The ad facade's ShowCBMoreApps, which does nothing.
    void MoreAppsCBButtonClick();
    void FBButtonClick();
    void TwitterButtonClick();
    void GPlusButtonClick();
};

}  // namespace railsite
