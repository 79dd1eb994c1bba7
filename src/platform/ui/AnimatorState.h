#pragma once
// One state of the Animator on the same object: while the parameter equals `value`, the local
// pose is offset by these amounts, eased in over `duration` seconds (and out when it ends).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class AnimatorState final : public Behaviour {
public:
    /// The Animator's bool parameter this state follows, e.g. "LookLeft".
    std::string parameter;
    /// The state plays while the parameter has this value.
    bool value = true;
    /// Added to the local position (UI objects: reference pixels; others: metres).
    Vector3 positionOffset{0, 0, 0};
    /// Euler degrees turned on top of the local rotation.
    Vector3 rotationOffset{0, 0, 0};
    /// Added to the local scale.
    Vector3 scaleOffset{0, 0, 0};
    /// Seconds to ease in (and out), e.g. 0.3.
    float duration = 0.3f;
    /// While playing, swing back and forth between no offset and the full one, one `duration`
    /// each way.
    bool loop = false;

    static void Reflect(TypeBuilder<AnimatorState>& b);

    /// How much of the offset applies now, 0..1.
    float Weight() const;

private:
    friend class Animator;
    float blend_ = 0.0f;  // eased in (1) or out (0)
    float phase_ = 0.0f;  // loop time in durations
};

}  // namespace platform
