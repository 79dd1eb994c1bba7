#pragma once
// The back key of a menu scene: loads the scene behind it directly, not through the loading scene.
#include <string>

#include "platform/core/Component.h"

namespace railsite {

class BackHandler final : public platform::Behaviour {
public:
    std::string BackSceneName = "MainMenu";

    static void Reflect(platform::TypeBuilder<BackHandler>& b);
    void Update() override;
    // -- ads: the banner shows in the menu scenes --
    void Start() override;

    /// When the back key went down this frame: the two log lines around a direct load of `scene`.
    static void GoBackOnBackKey(const std::string& scene);
};

}  // namespace railsite
