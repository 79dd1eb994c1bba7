/*
 * Registers a state's settings for reflection and turns its two progress values, blend_ and
 * phase_, into one eased weight.
 */
#include "platform/ui/AnimatorState.h"

#include "platform/core/TypeInfo.h"

namespace platform {

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& b) {
    b.Field("parameter", &AnimatorState::parameter)
        .Field("value", &AnimatorState::value)
        .Field("positionOffset", &AnimatorState::positionOffset)
        .Field("rotationOffset", &AnimatorState::rotationOffset)
        .Field("scaleOffset", &AnimatorState::scaleOffset)
        .Field("duration", &AnimatorState::duration)
        .Field("loop", &AnimatorState::loop);
}

float AnimatorState::Weight() const {
    float w = Mathf::SmoothStep(0.0f, 1.0f, blend_);
    // PingPong folds the phase into a swing: 0.5 and 1.5 both give 0.5, and 2 is back at no
    // offset.
    if (loop) w *= Mathf::SmoothStep(0.0f, 1.0f, Mathf::PingPong(phase_, 1.0f));
    return w;
}

}  // namespace platform
