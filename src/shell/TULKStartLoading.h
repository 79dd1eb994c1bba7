#pragma once
// The splash: opens its scene directly (not through the loading scene) once the splash animation
// has had its time, plus 0.2 seconds.
#include <string>

#include "platform/core/Component.h"

namespace railsite {

class TULKStartLoading final : public platform::Behaviour {
public:
    std::string SceneToLoad = "MainMenu";
    /// Seconds of game time the splash animation runs.
    float AnimationTime = 1.0f;

    static void Reflect(platform::TypeBuilder<TULKStartLoading>& b);
    void Start() override;
    void StartLoading();
};

}  // namespace railsite
