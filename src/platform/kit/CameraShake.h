#pragma once
// Camera shake: one shared instance (the one on the main camera); one-shot shakes add a jitter of
// position and rotation on top of whatever else moves the camera this frame. LateUpdate runs in
// component order, so it goes after the camera components on its object.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class CameraShake final : public Behaviour {
public:
    /// The shared instance: the last one enabled, or null.
    static CameraShake* Instance();

    /// Starts a shake of `magnitude` (peak rotation jitter in degrees, times rotationInfluence; peak
    /// position jitter in metres is magnitude times positionInfluence, so about a tenth to a sixth),
    /// `roughness` (jitter frequency, about 10 for an explosion), fading in over fadeInTime and out
    /// over fadeOutTime seconds of game time (2, 10, 0, 5 is an explosion lasting 5 s).
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// Shakes still running.
    int ActiveShakes() const { return static_cast<int>(shakes_.size()); }

    /// Position (metres) and rotation (degrees) jitter scale.
    Vector3 positionInfluence{0.15f, 0.15f, 0.15f};
    Vector3 rotationInfluence{1.0f, 1.0f, 1.0f};

    /// The jitter applied this frame: metres along the camera's own axes, and the extra turn.
    Vector3 PositionOffset() const { return lastOffset_; }
    Quaternion RotationOffset() const { return lastRotation_; }

    static void Reflect(TypeBuilder<CameraShake>& b);
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut, age, seed;
    };
    /// The local pose without the jitter: what this frame's components left, or last frame's base
    /// when nothing moved the camera since the jitter was applied.
    void FindBase();
    void Restore();

    std::vector<Shake> shakes_;
    Vector3 lastOffset_{0, 0, 0};
    Quaternion lastRotation_{1, 0, 0, 0};
    Vector3 basePosition_{0, 0, 0};
    Quaternion baseRotation_{1, 0, 0, 0};
    bool applied_ = false;
    uint32_t appliedVersion_ = 0;
    float nextSeed_ = 0.0f;
};

}  // namespace platform
