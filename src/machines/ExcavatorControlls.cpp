/*
 * Turns one joystick into boom pitch and turret yaw, one physics step at a time. FixedUpdate calls
 * GetInput to store the two axes, then moves each joint with StepJointAngle and writes the angle
 * back; the boom also passes through ApplyJointStops, while the turret has no stops and can turn
 * all the way round. The two static helpers keep no state, and the digging controls use them as
 * well. Without a joystick nothing moves.
 */
#include "machines/ExcavatorControlls.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/VirtualJoystick.h"

namespace railsite {

using platform::Vector3;

void ExcavatorControlls::Reflect(platform::TypeBuilder<ExcavatorControlls>& b) {
    b.Field("JoyStick", &ExcavatorControlls::JoyStick)
        .Field("TouchPad", &ExcavatorControlls::TouchPad)
        .Field("VerticalMovement", &ExcavatorControlls::VerticalMovement)
        .Field("HorizontalMovement", &ExcavatorControlls::HorizontalMovement)
        .Field("VerticalTouchPadMovement", &ExcavatorControlls::VerticalTouchPadMovement)
        .Field("HorizontalTouchPadMovement", &ExcavatorControlls::HorizontalTouchPadMovement)
        .Field("Excavator", &ExcavatorControlls::Excavator)
        .Field("FullArm", &ExcavatorControlls::FullArm)
        .Field("UpperLimitFullArmAngle", &ExcavatorControlls::UpperLimitFullArmAngle)
        .Field("LowerLimitFullArmAngle", &ExcavatorControlls::LowerLimitFullArmAngle)
        .Field("LastFullArmAngle", &ExcavatorControlls::LastFullArmAngle)
        .Field("ExcBase", &ExcavatorControlls::ExcBase)
        .Field("LastBaseAngle", &ExcavatorControlls::LastBaseAngle)
        .Field("FingerDown", &ExcavatorControlls::FingerDown)
        .Field("speed", &ExcavatorControlls::speed);
    b.Method("GetJoyStick", &ExcavatorControlls::GetJoyStick);
    b.Method("GetInput", &ExcavatorControlls::GetInput);
}

// No time step enters here, so `speed` is degrees per call at a deflection of 1, not per second.
// With angle 0.5, deflection -1 and speed 1 the sum is -0.5 and the result 359.99; going up from
// 359.5 the sum is 360.5 and the result 0.
float ExcavatorControlls::StepJointAngle(float angle, float deflection, float speed) {
    float a = angle + deflection * speed;
    // Not a true modulo: the overshoot is dropped, so a joint crossing 0 or 360 lands exactly on
    // the far end of the range.
    if (a < 0.0f && deflection < 0.0f) {
        a = 359.99f;
    } else if (a > 360.0f && deflection > 0.0f) {
        a = 0.0f;
    }
    return a;
}

// Decreasing angles stop at `upperLimit` and increasing ones at `lowerLimit`, so with stops 300
// and 40 the joint travels from 300 to 360 and on from 0 to 40. Falling to 299 gives 300 again,
// rising to 41 gives 40. The window's ends are open: a single step of 10 degrees or more can land
// past it uncaught.
float ExcavatorControlls::ApplyJointStops(float angle, float deflection, float upperLimit, float lowerLimit) {
    float a = angle;
    if (deflection < 0.0f && upperLimit - 10.0f < a && a < upperLimit) a = upperLimit;
    if (deflection > 0.0f && lowerLimit < a && a < lowerLimit + 10.0f) a = lowerLimit;
    return a;
}

void ExcavatorControlls::Start() {
    GetJoyStick();
}

void ExcavatorControlls::GetJoyStick() {
    if (!JoyStick) JoyStick = GetComponent<platform::VirtualJoystick>();
}

void ExcavatorControlls::GetInput() {
    platform::VirtualJoystick* stick = JoyStick.Get();
    if (!stick) return;
    VerticalMovement = stick->GetAxis("Vertical");
    HorizontalMovement = stick->GetAxis("Horizontal");
    if (HorizontalMovement != 0.0f) {
        FingerDown = true;
    } else if (FingerDown) {
        // Runs once per release: clearing FingerDown below keeps later idle steps from storing the
        // angles again.
        if (ExcBase) LastBaseAngle = ExcBase->transform()->localEulerAngles().y;
        if (FullArm) LastFullArmAngle = FullArm->transform()->localEulerAngles().x;
        FingerDown = false;
    }
}

void ExcavatorControlls::FixedUpdate() {
    platform::VirtualJoystick* stick = JoyStick.Get();
    if (!stick) return;
    GetInput();
    const float v = VerticalMovement;
    const float h = HorizontalMovement;

    if (stick->GetAxis("Vertical") != 0.0f && FullArm) {
        platform::Transform* arm = FullArm->transform();
        float a = StepJointAngle(arm->localEulerAngles().x, v, speed);
        a = ApplyJointStops(a, v, UpperLimitFullArmAngle, LowerLimitFullArmAngle);
        const Vector3 e = arm->localEulerAngles();
        arm->SetLocalEulerAngles(Vector3(a, e.y, e.z));
    }

    if (stick->GetAxis("Horizontal") != 0.0f && ExcBase) {
        platform::Transform* base = ExcBase->transform();
        const float b = StepJointAngle(base->localEulerAngles().y, h, speed);
        const Vector3 e = base->localEulerAngles();
        base->SetLocalEulerAngles(Vector3(e.x, b, e.z));
    }
}

// An offset of 5 on a source range of 10 to 20, mapped to 0 to 100, gives 0 + 5 * 100 / 10 = 50.
// The two source ends must differ, or this divides by zero.
float ExcavatorControlls::convertRange(float originalStart, float originalEnd, float newStart, float newEnd,
                                       float value) {
    // `value` is read as an offset from `originalStart`, so it is not shifted here.
    return newStart + value * (newEnd - newStart) / (originalEnd - originalStart);
}

}  // namespace railsite
