/*
 * Tilts the dumper's bed towards one of two reference poses while the stick is deflected.
 * FixedUpdate has GetInput store the vertical axis, and its sign picks the target: positive for
 * BackUpperLimit, negative for BackLowerLimit. With the stick centred, or with no object assigned
 * for that direction, the bed holds its pose.
 */
#include "machines/TruckBackHandler.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/VirtualJoystick.h"

namespace railsite {

void TruckBackHandler::Reflect(platform::TypeBuilder<TruckBackHandler>& b) {
    b.Field("TruckBBackObj", &TruckBackHandler::TruckBBackObj)
        .Field("JoyStick", &TruckBackHandler::JoyStick)
        .Field("VerticalMovement", &TruckBackHandler::VerticalMovement)
        .Field("HorizontalMovement", &TruckBackHandler::HorizontalMovement)
        .Field("BackUpperLimit", &TruckBackHandler::BackUpperLimit)
        .Field("BackLowerLimit", &TruckBackHandler::BackLowerLimit)
        .Field("FingerDown", &TruckBackHandler::FingerDown);
    b.Method("GetJoyStick", &TruckBackHandler::GetJoyStick);
    b.Method("GetInput", &TruckBackHandler::GetInput);
}

void TruckBackHandler::Start() {
    GetJoyStick();
}

void TruckBackHandler::GetJoyStick() {
    if (!JoyStick) JoyStick = GetComponent<platform::VirtualJoystick>();
}

void TruckBackHandler::GetInput() {
    if (platform::VirtualJoystick* stick = JoyStick.Get()) VerticalMovement = stick->GetAxis("Vertical");
    FingerDown = HorizontalMovement != 0.0f;
}

void TruckBackHandler::FixedUpdate() {
    platform::VirtualJoystick* stick = JoyStick.Get();
    if (!stick || !TruckBBackObj) return;
    GetInput();
    if (stick->GetAxis("Vertical") == 0.0f) return;

    // A fixed fraction of the remaining angle per step: the bed eases in and never overshoots,
    // and how far the stick is pushed does not matter, only its sign.
    const float t = platform::Time::fixedDeltaTime * 0.5f;
    // At a fixed step of 0.02 s, t is 0.01: one percent of the remaining angle per step, which
    // leaves about 37 percent after 100 steps. The targets are read as local rotations, so a limit
    // object needs the same parent orientation as the bed for the two poses to match in the world.
    platform::Transform* bed = TruckBBackObj->transform();
    if (VerticalMovement > 0.0f && BackUpperLimit) {
        bed->SetLocalRotation(
            platform::Quat::Slerp(bed->localRotation(), BackUpperLimit->transform()->localRotation(), t));
    }
    if (VerticalMovement < 0.0f && BackLowerLimit) {
        bed->SetLocalRotation(
            platform::Quat::Slerp(bed->localRotation(), BackLowerLimit->transform()->localRotation(), t));
    }
}

}  // namespace railsite
