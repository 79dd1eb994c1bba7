#pragma once
// The hidden component that plays the tweens Tween starts on its object (added on first use).
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class TweenRunner final : public Behaviour {
public:
    enum class Loop { None, PingPong, Restart };
    using Ease = float (*)(float);

    /// A turn of the object's Euler angles (degrees) towards `goal`.
    struct Rotation {
        /// Angles to reach; an axis not in `axes` keeps its start value.
        Vector3 goal{0, 0, 0};
        bool axes[3] = {true, true, true};
        /// Seconds of game time for one pass, and before the first.
        float time = 1.0f;
        float delay = 0.0f;
        Ease ease = nullptr;
        Loop loop = Loop::None;
        /// Local angles (true) or world angles.
        bool local = true;

        // Filled when the delay is over.
        bool started = false;
        Vector3 from{0, 0, 0};
        Vector3 to{0, 0, 0};
        float elapsed = 0.0f;
    };

    /// Replaces the running rotation.
    void PlayRotation(const Rotation& rotation);
    void StopAll();
    bool IsRotating() const { return rotation_.has_value(); }

    /// The ease of a name ("easeInOutCubic", "linear", ...; any letter case), or null.
    static Ease FindEase(const std::string& name);

    void Update() override;

private:
    void BeginRotation(Rotation& r);
    void ApplyRotation(const Rotation& r, float t);

    std::optional<Rotation> rotation_;
};

}  // namespace platform
