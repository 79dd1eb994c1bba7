#pragma once
// The main menu's back key: opens the quit dialog, or closes it when it is open.
#include "shell/ExitDialogueToggle.h"

namespace railsite {

class MainMenuBackHandler final : public ExitDialogueToggle {
public:
    static void Reflect(platform::TypeBuilder<MainMenuBackHandler>& b);
    /// Opens the quit dialog (the back key, or a quit button).
    void GameExitButtonPressed();
};

}  // namespace railsite
