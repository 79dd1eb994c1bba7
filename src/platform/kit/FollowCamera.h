#pragma once
// The main camera's driving view: follows its target from behind and above, smoothly, and never
// dips below the ground.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class Transform;
class GameObject;

class FollowCamera final : public Behaviour {
public:
    /// The followed machine; may be cleared directly (then the camera holds still).
    Ref<Transform> target;
    /// Follows `vehicle` from now on (snaps behind it on the next frame).
    void SetTarget(GameObject* vehicle);

    /// Metres behind and above the target, and the look-at height above its origin.
    float distance = 9.0f;
    float height = 4.0f;
    float lookHeight = 1.2f;
    /// How quickly position and heading catch up (1/seconds).
    float positionDamping = 4.0f;
    float rotationDamping = 3.0f;
    /// Lowest height of the camera above the ground under it (metres; with no ground found, above
    /// y = 0).
    float groundClearance = 0.5f;

    /// The terrain layer the camera keeps above (besides every GroundCollider).
    static constexpr int kTerrainLayer = 9;

    static void Reflect(TypeBuilder<FollowCamera>& b);
    void LateUpdate() override;

private:
    /// Pulls `camera` in front of terrain between it and `look`, then lifts it clear of the ground.
    Vector3 KeepClearOfTerrain(const Vector3& look, Vector3 camera) const;

    bool snap_ = true;
    float heading_ = 0.0f;  // degrees about Y of the damped view direction
};

/// Follows a target at a fixed distance and height, easing height and heading (the on-foot view).
class SmoothFollow final : public Behaviour {
public:
    Ref<Transform> target;
    /// Metres behind the target on the ground plane, and above its origin.
    float distance = 6.0f;
    float height = 3.0f;
    /// How quickly height and heading catch up (1/seconds).
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    static void Reflect(TypeBuilder<SmoothFollow>& b);
    void LateUpdate() override;
};

}  // namespace platform
