#pragma once
// The main menu's hook into the framework's ad test scene.
#include "platform/core/Component.h"

namespace railsite {

class MainMenuHandler final : public platform::Behaviour {
public:
    static void Reflect(platform::TypeBuilder<MainMenuHandler>& b);
    void LoadAdsTestSceneWithLoadingScreen();
};

}  // namespace railsite
