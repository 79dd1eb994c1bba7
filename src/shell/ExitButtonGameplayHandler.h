#pragma once
// The level's exit dialog: holds the game slowed down while open; no closes it, yes leaves the
// level for the main menu named in the gameplay settings.
#include <string>

#include "platform/core/Component.h"

namespace railsite {

class ExitButtonGameplayHandler final : public platform::Behaviour {
public:
    /// Set when the dialog starts: the main menu's name from the gameplay settings.
    std::string GameplayExitSceneName;

    static void Reflect(platform::TypeBuilder<ExitButtonGameplayHandler>& b);
    void Start() override;
    void ExitGameplayNoPressed();
    void ExitGameplayYesPressed();
};

}  // namespace railsite
