#pragma once
// The quit dialog: holds the game slowed down while open; no closes it, yes quits the application.
#include "platform/core/Component.h"

namespace railsite {

class ExitButtonMainMenuHandler final : public platform::Behaviour {
public:
    static void Reflect(platform::TypeBuilder<ExitButtonMainMenuHandler>& b);
    void Start() override;
    void ExitGameplayNoPressed();
    void ExitGameplayYesPressed();
};

}  // namespace railsite
