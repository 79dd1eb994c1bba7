#include "shell/MainMenuHandler.h"

#include "platform/core/TypeInfo.h"
#include "shell/TULKApplication.h"

namespace railsite {

void MainMenuHandler::Reflect(platform::TypeBuilder<MainMenuHandler>& b) {
    b.Method("LoadAdsTestSceneWithLoadingScreen", &MainMenuHandler::LoadAdsTestSceneWithLoadingScreen);
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() {
    TULKApplication::LoadLevel("AdsTestScene");
}

}  // namespace railsite
