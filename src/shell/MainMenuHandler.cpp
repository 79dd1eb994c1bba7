/*
 * Waits for the ad facade by polling: Start makes the first try, and TestIconAdShow queues itself
 * again until the facade reports that it is initialised.
 */
#include "shell/MainMenuHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/TypeInfo.h"
#include "shell/TULKApplication.h"

namespace railsite {

void MainMenuHandler::Reflect(platform::TypeBuilder<MainMenuHandler>& b) {
    b.Method("LoadAdsTestSceneWithLoadingScreen", &MainMenuHandler::LoadAdsTestSceneWithLoadingScreen);
    b.Method("TestIconAdShow", &MainMenuHandler::TestIconAdShow);
}

// -- ads --
void MainMenuHandler::Start() { TestIconAdShow(); }

void MainMenuHandler::TestIconAdShow() {
    if (AdInitializer::initialized) {
        AdInitializer::ShowGameStartedAdd();
    } else {
        // A failed try queues one further call and a successful one queues none, so the polling
        // ends with the ad request.
        Invoke("TestIconAdShow", 1.0f);
    }
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() {
    TULKApplication::LoadLevel("AdsTestScene");
}

}  // namespace railsite
