#include "shell/SelectionScreenBackHandler.h"

#include "platform/core/TypeInfo.h"
#include "shell/BackHandler.h"

namespace railsite {

void SelectionScreenBackHandler::Reflect(platform::TypeBuilder<SelectionScreenBackHandler>& b) {
    b.Field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
}

void SelectionScreenBackHandler::Update() {
    BackHandler::GoBackOnBackKey(MainMenuSceneName);
}

}  // namespace railsite
