#pragma once
// The outer half of the excavator's arm (arm joint and hand) from a second on-screen joystick, and
// the hand's picked-up / dropped-down states published in the preference store.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class VirtualJoystick;
}

namespace railsite {

class ExcavatorControllsDigging final : public platform::Behaviour {
public:
    platform::Ref<platform::VirtualJoystick> JoyStick;
    // The names are crossed: this one holds the stick's "Horizontal" value (it drives the hand)...
    float VerticalMovement = 0.0f;
    // ...and this one its "Vertical" value (it drives the arm).
    float HorizontalMovement = 0.0f;
    platform::Ref<platform::GameObject> ExcavatorHand;
    float MaxExcavatorHandAngleSingleTime = 0.0f;
    float ExcavatorHandAngleLimitLower = 0.0f;
    float ExcavatorHandAngleLimitUpper = 0.0f;
    float ExcavatorHandNormalizedValue = 0.0f;
    platform::Ref<platform::GameObject> ExcavatorArm;
    float MaxExcavatorArmAngleSingleTime = 0.0f;
    float ExcavatorArmAngleLimitLower = 0.0f;
    float ExcavatorArmAngleLimitUpper = 0.0f;
    float speed = 1.0f;
    float LastHandAngle = 0.0f;
    float LastArmAngle = 0.0f;
    bool FingerDown = false;
    float handX = 0.0f;
    bool HasHandPickedUp = false;
    bool HasHandDropedDown = false;

    static void Reflect(platform::TypeBuilder<ExcavatorControllsDigging>& b);
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void GetJoyStick();
    void GetInput();
    void SetHasHandPickedUp();
    void SetHasHandDropedDown();
    float convertRange(float originalStart, float originalEnd, float newStart, float newEnd, float value);
};

}  // namespace railsite
