#pragma once
// The dumper's bed, eased towards its raised or lowered pose by the sign of the stick's vertical
// deflection.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class VirtualJoystick;
}

namespace railsite {

class TruckBackHandler final : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> TruckBBackObj;
    platform::Ref<platform::VirtualJoystick> JoyStick;
    float VerticalMovement = 0.0f;
    float HorizontalMovement = 0.0f;
    platform::Ref<platform::GameObject> BackUpperLimit;
    platform::Ref<platform::GameObject> BackLowerLimit;
    bool FingerDown = false;

    static void Reflect(platform::TypeBuilder<TruckBackHandler>& b);
    void Start() override;
    void FixedUpdate() override;

    void GetJoyStick();
    void GetInput();
};

}  // namespace railsite
