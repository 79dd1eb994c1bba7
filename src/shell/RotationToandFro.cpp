/*
 * Gives the tween library one endless job at start and then leaves the motion to it, so there is
 * no Update here; the pingPong loop type is what brings the object back.
 */
#include "shell/RotationToandFro.h"

#include <string>

#include "platform/core/TypeInfo.h"

namespace railsite {

void RotationToandFro::Reflect(platform::TypeBuilder<RotationToandFro>& b) {
    b.Field("Rotation", &RotationToandFro::Rotation).Field("AnimationTime", &RotationToandFro::AnimationTime);
}

void RotationToandFro::Start() {
    TweenArgs =
        platform::Tween::Hash("x", Rotation.x, "y", Rotation.y, "z", Rotation.z, "time", AnimationTime,
                              "islocal", true, "easetype", "easeInOutCubic", "looptype", "pingPong");
    platform::Tween::RotateTo(gameObject(), TweenArgs);
}

}  // namespace railsite
