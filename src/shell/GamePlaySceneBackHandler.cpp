/*
 * Adds ad calls at the level's start to ExitDialogueToggle, whose inherited Update handles the
 * back key.
 */
#include "shell/GamePlaySceneBackHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void GamePlaySceneBackHandler::Reflect(platform::TypeBuilder<GamePlaySceneBackHandler>& b) {
    b.Base<ExitDialogueToggle>();
}

// -- ads --
void GamePlaySceneBackHandler::Start() {
    AdInitializer::HideBannerView();
    AdInitializer::ShowGamePlayStartAdd();
}

}  // namespace railsite
