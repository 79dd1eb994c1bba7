#include "shell/GamePlaySceneBackHandler.h"

#include "platform/core/TypeInfo.h"

namespace railsite {

void GamePlaySceneBackHandler::Reflect(platform::TypeBuilder<GamePlaySceneBackHandler>& b) {
    b.Base<ExitDialogueToggle>();
}

}  // namespace railsite
