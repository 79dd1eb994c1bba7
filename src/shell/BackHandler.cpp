/*
 * Polls the back key each frame and loads the configured scene when it goes down; Start also asks
 * for the ad banner. The key check is static and takes the scene's name, so it can be used without
 * a BackHandler instance.
 */
#include "shell/BackHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/FocusNavigation.h"

namespace railsite {

void BackHandler::Reflect(platform::TypeBuilder<BackHandler>& b) {
    b.Field("BackSceneName", &BackHandler::BackSceneName);
}

// -- ads --
void BackHandler::Start() { AdInitializer::ShowBannerView(); }

void BackHandler::Update() {
    GoBackOnBackKey(BackSceneName);
}

void BackHandler::GoBackOnBackKey(const std::string& scene) {
    if (!platform::FocusNavigation::BackKeyDown()) return;
    platform::Debug::Log("selectionscene Back1 ");
    platform::SceneManager::LoadScene(scene);
    platform::Debug::Log("selectionscene Back 2");
}

}  // namespace railsite
