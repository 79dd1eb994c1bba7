#pragma once
// The worker on foot: a capsule that walks and turns by a joystick's two axes (and WASD), collides
// with the ground and the rocks, and never falls over.
#include "platform/core/Component.h"

namespace platform {

class VirtualJoystick;

class WorkerMovement final : public Behaviour {
public:
    Ref<VirtualJoystick> joystick;
    /// Metres per second at full deflection, degrees per second of turning.
    float walkSpeed = 3.0f;
    float turnSpeed = 360.0f;
    /// Walk relative to the main camera's view (true) or to the worker's own heading.
    bool cameraRelative = true;

    static void Reflect(TypeBuilder<WorkerMovement>& b);
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace platform
