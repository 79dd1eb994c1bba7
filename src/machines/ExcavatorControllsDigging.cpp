/*
 * Moves the hand and the arm joint from a joystick and derives two flags from the hand's angle.
 * Each physics step first sets the flags from `handX`, then GetInput reads the stick, and each
 * deflected axis moves its joint through the step and stop helpers of ExcavatorControlls.
 * LateUpdate copies the flags into PlayerPrefs, where code without a reference to this object can
 * read them. `handX` links the parts: moving the hand writes it, and the flag setters read it.
 */
#include "machines/ExcavatorControllsDigging.h"

#include "machines/ExcavatorControlls.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/VirtualJoystick.h"

namespace railsite {

using platform::Vector3;

void ExcavatorControllsDigging::Reflect(platform::TypeBuilder<ExcavatorControllsDigging>& b) {
    using C = ExcavatorControllsDigging;
    b.Field("JoyStick", &C::JoyStick)
        .Field("VerticalMovement", &C::VerticalMovement)
        .Field("HorizontalMovement", &C::HorizontalMovement)
        .Field("ExcavatorHand", &C::ExcavatorHand)
        .Field("MaxExcavatorHandAngleSingleTime", &C::MaxExcavatorHandAngleSingleTime)
        .Field("ExcavatorHandAngleLimitLower", &C::ExcavatorHandAngleLimitLower)
        .Field("ExcavatorHandAngleLimitUpper", &C::ExcavatorHandAngleLimitUpper)
        .Field("ExcavatorHandNormalizedValue", &C::ExcavatorHandNormalizedValue)
        .Field("ExcavatorArm", &C::ExcavatorArm)
        .Field("MaxExcavatorArmAngleSingleTime", &C::MaxExcavatorArmAngleSingleTime)
        .Field("ExcavatorArmAngleLimitLower", &C::ExcavatorArmAngleLimitLower)
        .Field("ExcavatorArmAngleLimitUpper", &C::ExcavatorArmAngleLimitUpper)
        .Field("speed", &C::speed)
        .Field("LastHandAngle", &C::LastHandAngle)
        .Field("LastArmAngle", &C::LastArmAngle)
        .Field("FingerDown", &C::FingerDown)
        .Field("handX", &C::handX)
        .Field("HasHandPickedUp", &C::HasHandPickedUp)
        .Field("HasHandDropedDown", &C::HasHandDropedDown);
    b.Method("GetJoyStick", &C::GetJoyStick);
    b.Method("GetInput", &C::GetInput);
    b.Method("SetHasHandPickedUp", &C::SetHasHandPickedUp);
    b.Method("SetHasHandDropedDown", &C::SetHasHandDropedDown);
}

void ExcavatorControllsDigging::Start() {
    GetJoyStick();
}

void ExcavatorControllsDigging::GetJoyStick() {
    if (!JoyStick) JoyStick = GetComponent<platform::VirtualJoystick>();
}

// Both ends count: 50 and 90 give true, 49.9 gives false. The flag follows the angle and is not
// latched, so it drops again once the hand leaves the range.
void ExcavatorControllsDigging::SetHasHandPickedUp() {
    HasHandPickedUp = 50.0f <= handX && handX <= 90.0f;
}

// This range lies on the other side of the 0/360 wrap from the picked-up range, so one angle
// cannot satisfy both. In the gap between them, at 0 or 20 for instance, both flags are false.
void ExcavatorControllsDigging::SetHasHandDropedDown() {
    HasHandDropedDown = 330.0f <= handX && handX <= 350.0f;
}

void ExcavatorControllsDigging::GetInput() {
    platform::VirtualJoystick* stick = JoyStick.Get();
    if (!stick) return;
    VerticalMovement = stick->GetAxis("Horizontal");
    HorizontalMovement = stick->GetAxis("Vertical");
    // The release is judged by the arm's axis, the stick's "Vertical"; the angles of both joints
    // are stored once, on the first step it reads 0 again.
    if (HorizontalMovement != 0.0f) {
        FingerDown = true;
    } else if (FingerDown) {
        if (ExcavatorArm) LastArmAngle = ExcavatorArm->transform()->localEulerAngles().x;
        if (ExcavatorHand) LastHandAngle = ExcavatorHand->transform()->localEulerAngles().x;
        FingerDown = false;
    }
}

void ExcavatorControllsDigging::FixedUpdate() {
    // The states come from the hand angle of the previous step, before this step moves it.
    SetHasHandPickedUp();
    SetHasHandDropedDown();

    platform::VirtualJoystick* stick = JoyStick.Get();
    if (!stick) return;
    GetInput();
    const float u = VerticalMovement;
    const float w = HorizontalMovement;

    if (stick->GetAxis("Horizontal") != 0.0f && ExcavatorHand) {
        platform::Transform* hand = ExcavatorHand->transform();
        // `handX` is written only while the hand is driven, so at rest it keeps the last angle and
        // the flags hold.
        handX = ExcavatorControlls::StepJointAngle(hand->localEulerAngles().x, u, speed);
        handX = ExcavatorControlls::ApplyJointStops(handX, u, ExcavatorHandAngleLimitUpper,
                                                    ExcavatorHandAngleLimitLower);
        const Vector3 e = hand->localEulerAngles();
        hand->SetLocalEulerAngles(Vector3(handX, e.y, e.z));
        // Gives 0 at the lower stop and 1 at the upper: with stops 40 and 300, a hand at 300 gives
        // 260 / 260 = 1. The two limits must differ, or this divides by zero.
        ExcavatorHandNormalizedValue = (handX - ExcavatorHandAngleLimitLower) /
                                       (ExcavatorHandAngleLimitUpper - ExcavatorHandAngleLimitLower);
    }

    if (stick->GetAxis("Vertical") != 0.0f && ExcavatorArm) {
        platform::Transform* arm = ExcavatorArm->transform();
        float a = ExcavatorControlls::StepJointAngle(arm->localEulerAngles().x, w, speed);
        a = ExcavatorControlls::ApplyJointStops(a, w, ExcavatorArmAngleLimitUpper,
                                                ExcavatorArmAngleLimitLower);
        const Vector3 e = arm->localEulerAngles();
        arm->SetLocalEulerAngles(Vector3(a, e.y, e.z));
    }
}

void ExcavatorControllsDigging::LateUpdate() {
    // Written on each call, changed or not, so a value another writer puts under these keys lasts
    // no longer than the next LateUpdate of this component.
    platform::PlayerPrefs::SetInt("HasHandPickedUp", HasHandPickedUp ? 1 : 0);
    platform::PlayerPrefs::SetInt("HasHandDropedDown", HasHandDropedDown ? 1 : 0);
}

float ExcavatorControllsDigging::convertRange(float originalStart, float originalEnd, float newStart,
                                              float newEnd, float value) {
    // `value` is read as an offset from `originalStart`, so it is not shifted here.
    return newStart + value * (newEnd - newStart) / (originalEnd - originalStart);
}

}  // namespace railsite
