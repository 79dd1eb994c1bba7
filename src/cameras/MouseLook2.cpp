/*
 * Update decides whether the pointer may steer this frame, and the static Look does the turning.
 * Look keeps no state of its own: the accumulated pitch is passed by reference, so each caller
 * owns its rotationY and the capture tool can share the code.
 */
#include "cameras/MouseLook2.h"

#include "platform/core/InputState.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"

namespace railsite {

using platform::Input;
using platform::Vector3;

void MouseLook2::Reflect(platform::TypeBuilder<MouseLook2>& b) {
    b.Enum("axes", &MouseLook2::axes, {"MouseXAndY", "MouseX", "MouseY"})
        .Field("sensitivityX", &MouseLook2::sensitivityX)
        .Field("sensitivityY", &MouseLook2::sensitivityY)
        .Field("minimumX", &MouseLook2::minimumX)
        .Field("maximumX", &MouseLook2::maximumX)
        .Field("minimumY", &MouseLook2::minimumY)
        .Field("maximumY", &MouseLook2::maximumY)
        .Field("rotationY", &MouseLook2::rotationY);
}

void MouseLook2::Start() {
    // Contacts must not turn a body that the pointer steers.
    if (auto* body = GetComponent<platform::Rigidbody>()) body->SetFreezeRotation(true);
}

void MouseLook2::Update() {
    if (!Input::GetMouseButton(0)) return;
    // The UI test needs an event system; without one the held button alone is enough to turn.
    if (platform::EventSystem* events = platform::EventSystem::current()) {
        if (events->IsPointerOverGameObject()) return;
    }
    Look(*transform(), static_cast<int>(axes), sensitivityX, sensitivityY, rotationY, minimumY, maximumY);
}

// `axes` is a plain int because ScreenShotScript passes its own enum, whose values must stay equal
// to RotationAxes here.
void MouseLook2::Look(platform::Transform& t, int axes, float sensitivityX, float sensitivityY, float& rotationY,
                      float minimumY, float maximumY) {
    switch (axes) {
        case MouseX:
            // A relative turn about the object's own Y axis; pitch, roll and rotationY are not
            // rewritten.
            t.Rotate(Vector3(0, 1, 0), Input::GetAxis("Mouse X") * sensitivityX, platform::Space::Self);
            break;
        case MouseXAndY: {
            const float yaw = t.localEulerAngles().y + Input::GetAxis("Mouse X") * sensitivityX;
            // Pitch comes from rotationY and not from the transform, so a pitch set elsewhere is
            // replaced on the next call. With the defaults, 58 plus a "Mouse Y" of 1 gives 63, is
            // held at 60 and is applied as -60. Roll is forced to 0.
            rotationY = platform::Mathf::Clamp(rotationY + Input::GetAxis("Mouse Y") * sensitivityY, minimumY,
                                               maximumY);
            t.SetLocalEulerAngles(Vector3(-rotationY, yaw, 0));
            break;
        }
        case MouseY:
            rotationY = platform::Mathf::Clamp(rotationY + Input::GetAxis("Mouse Y") * sensitivityY, minimumY,
                                               maximumY);
            // The present yaw is written back unchanged, since all three angles are set together.
            t.SetLocalEulerAngles(Vector3(-rotationY, t.localEulerAngles().y, 0));
            break;
        // A value outside the enum turns nothing.
        default: break;
    }
}

}  // namespace railsite
