/*
 * Gives buttons a bindable method that forwards to the inherited OpenDialogue; the dialog's state
 * stays with ExitDialogueToggle.
 */
#include "shell/MainMenuBackHandler.h"

#include "platform/core/TypeInfo.h"

namespace railsite {

void MainMenuBackHandler::Reflect(platform::TypeBuilder<MainMenuBackHandler>& b) {
    b.Base<ExitDialogueToggle>();
    b.Method("GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed);
}

void MainMenuBackHandler::GameExitButtonPressed() {
    OpenDialogue();
}

}  // namespace railsite
