#pragma once
// The free-look view of the gameplay scene: keeps the main camera on a sphere around `target` and
// swings it by dragging, with inertia that dies away after the drag. Pointer input over the UI,
// and while a UI element is selected, is ignored.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

class DragMouseOrbit final : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> target;
    /// World units from the target.
    float distance = 5.0f;
    /// Drag gains; the horizontal one is also scaled by the distance.
    float xSpeed = 2.0f;
    float ySpeed = 2.0f;
    /// Pitch limits in degrees.
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;
    /// Damping rate of the drag velocity, per second.
    float smoothTime = 2.0f;
    /// Layers that push the camera in towards the target.
    platform::LayerMask Layermask;
    /// Degrees; the yaw is unbounded, the pitch stays within the limits.
    float rotationYAxis = 0.0f;
    float rotationXAxis = 0.0f;
    /// Degrees per frame.
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    bool dragging = false;

    static void Reflect(platform::TypeBuilder<DragMouseOrbit>& b);
    void OnEnable() override;
    void LateUpdate() override;

    static float ClampAngle(float angle, float min, float max);
    bool IsPointerOverUIObject() const;
    void CameraSet(platform::Transform* tar);
};

}  // namespace railsite
