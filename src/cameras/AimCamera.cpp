/*
 * Each frame turns the pointer drag into two spherical angles, converts them to an offset from the
 * target, places the object there and aims the main camera at the target. The angles persist in
 * theta and fai, while f0Dir is rebuilt every frame, so the swing stops as soon as the pointer
 * does. Without a target or a main camera the frame changes nothing.
 */
#include "cameras/AimCamera.h"

#include <cmath>

#include "platform/core/InputState.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Camera.h"

namespace railsite {

using platform::Input;
using platform::Vector3;

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kQuarterTurn = 1.5707964f;
}  // namespace

void AimCamera::Reflect(platform::TypeBuilder<AimCamera>& b) {
    b.Field("target", &AimCamera::target)
        .Field("f0Dir", &AimCamera::f0Dir)
        .Field("upVal", &AimCamera::upVal)
        .Field("zoomDistance", &AimCamera::zoomDistance)
        .Field("theta", &AimCamera::theta)
        .Field("fai", &AimCamera::fai)
        .Field("loc_x", &AimCamera::loc_x)
        .Field("loc_y", &AimCamera::loc_y)
        .Field("panWeight", &AimCamera::panWeight)
        .Field("distance", &AimCamera::distance)
        .Field("yMinLimit", &AimCamera::yMinLimit)
        .Field("yMaxLimit", &AimCamera::yMaxLimit)
        .Field("x", &AimCamera::x)
        .Field("y", &AimCamera::y);
}

float AimCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return platform::Mathf::Clamp(angle, min, max);
}

void AimCamera::Start() {
    const Vector3 e = transform()->eulerAngles();
    x = e.y;
    y = e.x;
}

void AimCamera::Update() {
    platform::Transform* aim = target.Get();
    platform::Camera* mainCamera = platform::Camera::main();
    if (!aim || !mainCamera) return;
    platform::Transform* cam = mainCamera->transform();

    // Left alt counts as no drag: the angles hold still and the pan is cleared even with the
    // button down.
    if (!Input::GetMouseButton(0) || Input::GetKey("left alt")) {
        f0Dir = Vector3(0, 0, 0);
        loc_x = 0.0f;
        loc_y = 0.0f;
    } else {
        f0Dir = Vector3(Input::GetAxis("Mouse X") * 5.0f, Input::GetAxis("Mouse Y") * -5.0f, 0.0f);
    }
    theta += f0Dir.x * kDegToRad;
    // f0Dir.y already carries a minus sign, so a "Mouse Y" of 1 gives -5 degrees and adds about
    // 0.087 radians to fai.
    fai -= f0Dir.y * kDegToRad;

    const float r = zoomDistance;
    // The quarter turn puts a fai of 0 level with the target: theta 0, fai 0 and radius 5 give the
    // offset (0, 0, 5).
    const float phi = fai + kQuarterTurn;
    upVal =
        Vector3(r * std::sin(theta) * std::sin(phi), r * std::cos(phi), r * std::cos(theta) * std::sin(phi));

    platform::Transform* self = transform();
    self->SetPosition(upVal);
    // The target is panned before its position is added below, so the object and the camera both
    // use the moved target.
    aim->Translate(cam->up() * loc_y + cam->right() * loc_x, platform::Space::World);
    self->SetPosition(self->position() + aim->position());
    cam->LookAt(aim->position());
}

}  // namespace railsite
