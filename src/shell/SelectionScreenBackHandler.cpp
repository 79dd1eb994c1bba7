/*
 * Asks the ad facade for its two ads once, at start, and from then on polls the back key every
 * frame, passing BackHandler the scene name held in MainMenuSceneName.
 */
#include "shell/SelectionScreenBackHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/TypeInfo.h"
#include "shell/BackHandler.h"

namespace railsite {

void SelectionScreenBackHandler::Reflect(platform::TypeBuilder<SelectionScreenBackHandler>& b) {
    b.Field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
}

// -- ads --
void SelectionScreenBackHandler::Start() {
    AdInitializer::ShowBannerView();
    AdInitializer::ShowSelectionScreenEntredAd();
}

void SelectionScreenBackHandler::Update() {
    BackHandler::GoBackOnBackKey(MainMenuSceneName);
}

}  // namespace railsite
