#pragma once
// Jitters a breakable rock around the pose captured by the last Shake() while a breaking tool works
// on it, and hides the rock once its life is used up.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace railsite {

class ObjectShake final : public platform::Behaviour {
public:
    platform::Vector3 originPosition{0, 0, 0};
    // All four components zero until the first Shake() captures a real pose.
    platform::Quaternion originRotation{0, 0, 0, 0};
    /// Intensity lost per frame (not per second): 0.002 gives about 150 frames of shaking.
    float shake_decay = 0.002f;
    /// Intensity a shake starts at, in metres of positional jitter (0.3).
    float shake_intensity = 0.3f;
    /// Current intensity; the object shakes while it is above 0.
    float temp_shake_intensity = 0.0f;
    /// Set by the scene (non-zero for a whole rock); 0 hides the object on its next frame.
    int life = 0;

    static void Reflect(platform::TypeBuilder<ObjectShake>& b);

    /// Captures the current world pose and restarts the intensity; the breaking tools call it every
    /// physics step while they touch the rock.
    void Shake();
    void Update() override;
};

}  // namespace railsite
