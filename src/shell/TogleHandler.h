#pragma once
// Shows one of two objects by the state of the toggle on its own object (an on and an off look).
#include "platform/core/Component.h"

namespace platform {
class Toggle;
}

namespace railsite {

class TogleHandler final : public platform::Behaviour {
public:
    /// Shown while the toggle is on.
    platform::Ref<platform::GameObject> OnOn;
    /// Shown while it is off.
    platform::Ref<platform::GameObject> OnOff;
    /// The toggle of its own object, found when it starts.
    platform::Ref<platform::Toggle> Tog;

    static void Reflect(platform::TypeBuilder<TogleHandler>& b);
    void Start() override;
    void Update() override;
};

}  // namespace railsite
