#pragma once
// Keeps its object on a sphere around a target and turns the main camera to face the target;
// dragging with the primary pointer button changes the two spherical angles, with no inertia and
// no limits.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace railsite {

class AimCamera final : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> target;
    /// This frame's drag step: ("Mouse X" x 5, "Mouse Y" x -5, 0) while dragging, else zero.
    platform::Vector3 f0Dir{0, 0, 0};
    /// Offset from the target on the sphere, world units.
    platform::Vector3 upVal{0, 0, 0};
    /// Radius of the sphere, world units.
    float zoomDistance = 5.0f;
    /// Azimuth and elevation parameter, radians; both grow without wrapping.
    float theta = 0.0f;
    float fai = 0.0f;
    /// Per-frame pan of the target (sideways, upwards); cleared whenever the drag stops.
    float loc_x = 0.0f;
    float loc_y = 0.0f;
    float panWeight = 0.5f;
    float distance = 10.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    /// World Euler Y and X angles of the object when it started, degrees.
    float x = 0.0f;
    float y = 0.0f;

    static void Reflect(platform::TypeBuilder<AimCamera>& b);
    void Start() override;
    void Update() override;

    /// `angle` brought once towards [-360, 360], then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
};

}  // namespace railsite
