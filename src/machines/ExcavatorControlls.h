#pragma once
// The excavator's boom (pitch) and turret (yaw), driven from one on-screen joystick in tool mode.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class VirtualJoystick;
class Graphic;
}  // namespace platform

namespace railsite {

class ExcavatorControlls final : public platform::Behaviour {
public:
    platform::Ref<platform::VirtualJoystick> JoyStick;
    // Kept for scene data; no behaviour reads the pad.
    platform::Ref<platform::Graphic> TouchPad;
    float VerticalMovement = 0.0f;
    float HorizontalMovement = 0.0f;
    float VerticalTouchPadMovement = 0.0f;
    float HorizontalTouchPadMovement = 0.0f;
    platform::Ref<platform::GameObject> Excavator;
    platform::Ref<platform::GameObject> FullArm;
    float UpperLimitFullArmAngle = 0.0f;
    float LowerLimitFullArmAngle = 0.0f;
    float LastFullArmAngle = 0.0f;
    platform::Ref<platform::GameObject> ExcBase;
    float LastBaseAngle = 0.0f;
    bool FingerDown = false;
    float speed = 1.0f;

    static void Reflect(platform::TypeBuilder<ExcavatorControlls>& b);
    void Start() override;
    void FixedUpdate() override;

    void GetJoyStick();
    void GetInput();
    float convertRange(float originalStart, float originalEnd, float newStart, float newEnd, float value);

    /// The joint arithmetic shared by the excavator's joints: `angle` (degrees, 0..360) moved by
    /// `deflection` x `speed` and wrapped at 0 and 360 only in the direction of motion (a step
    /// below 0 lands on 359.99, a step above 360 on 0).
    static float StepJointAngle(float angle, float deflection, float speed);
    /// Catches a joint that has just passed a stop: decreasing into (upper - 10, upper) gives
    /// `upper`, increasing into (lower, lower + 10) gives `lower`; anything else is left alone.
    static float ApplyJointStops(float angle, float deflection, float upperLimit, float lowerLimit);
};

}  // namespace railsite
