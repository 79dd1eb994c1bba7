#pragma once
// The worker on foot: a capsule that walks and turns by a joystick's two axes (and WASD), collides
// with the ground and the rocks, and never falls over.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class VirtualJoystick;
class Rigidbody;

/// The worker's Rigidbody (freezeRotation, a CapsuleCollider) carries it: each fixed step sets the
/// horizontal velocity and keeps the vertical one, so gravity and contacts with ground and rocks
/// stay the physics world's. Without a body the transform is moved directly.
class WorkerMovement final : public Behaviour {
public:
    /// The on-screen stick; while it rests, the keyboard's "Horizontal" / "Vertical" axes drive.
    Ref<VirtualJoystick> joystick;
    /// Metres per second at full deflection, degrees per second of turning.
    float walkSpeed = 3.0f;
    float turnSpeed = 360.0f;
    /// Walk relative to the main camera's view (true) or to the worker's own heading (false: the
    /// vertical axis walks forward and back, the horizontal one turns).
    bool cameraRelative = true;

    static void Reflect(TypeBuilder<WorkerMovement>& b);
    void Awake() override;
    void FixedUpdate() override;

private:
    /// The stick's deflection, or the keyboard's when the stick rests; length at most 1.
    Vector2 ReadInput() const;
    Rigidbody* FindBody();

    Ref<Rigidbody> body_;
    bool warnedNoBody_ = false;
};

}  // namespace platform
