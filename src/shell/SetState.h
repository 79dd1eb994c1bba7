#pragma once
// Sets an animation parameter after a delay and, unless Duration is negative, turns it back after
// Duration seconds (a character that looks left for three seconds).
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace railsite {

class SetState final : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> Anim;
    /// Seconds the parameter holds `value`; negative: for good.
    float Duration = 3.0f;
    std::string boolStateName = "LookLeft";
    bool value = true;
    /// Seconds after the start before the parameter is set.
    float Delay = 0.0f;

    static void Reflect(platform::TypeBuilder<SetState>& b);
    void Start() override;
    void Perform();
    void TurnOff();
};

}  // namespace railsite
