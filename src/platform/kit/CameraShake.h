#pragma once
// Camera shake: one shared instance (the one on the main camera); one-shot shakes add a jitter of
// position and rotation on top of whatever else moves the camera this frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class CameraShake final : public Behaviour {
public:
    /// The shared instance: the last one enabled, or null.
    static CameraShake* Instance();

    /// Starts a shake of `magnitude` (degrees of rotation jitter; metres of position jitter are a
    /// tenth), `roughness` (jitter frequency, about 10 for an explosion), fading in over
    /// fadeInTime and out over fadeOutTime seconds.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// Shakes still running.
    int ActiveShakes() const { return static_cast<int>(shakes_.size()); }

    /// Position (metres) and rotation (degrees) jitter scale.
    Vector3 positionInfluence{0.15f, 0.15f, 0.15f};
    Vector3 rotationInfluence{1.0f, 1.0f, 1.0f};

    static void Reflect(TypeBuilder<CameraShake>& b);
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut, age, seed;
    };
    std::vector<Shake> shakes_;
    Vector3 lastOffset_{0, 0, 0};
    Quaternion lastRotation_{1, 0, 0, 0};
};

}  // namespace platform
