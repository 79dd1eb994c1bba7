#pragma once
// The main menu's ads (the game-started ad) and its hook into the framework's ad test scene.
#include "platform/core/Component.h"

namespace railsite {

class MainMenuHandler final : public platform::Behaviour {
public:
    static void Reflect(platform::TypeBuilder<MainMenuHandler>& b);
    // -- ads: the game-started ad, asked for once the ad facade is up --
    void Start() override;
    /// Asks for the game-started ad when the ad facade is initialised, else again in 1 second.
    void TestIconAdShow();
    void LoadAdsTestSceneWithLoadingScreen();
};

}  // namespace railsite
