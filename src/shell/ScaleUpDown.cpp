/*
 * Works out each scale from total game time, not from the last frame's scale, so rounding does not
 * build up.
 */
#include "shell/ScaleUpDown.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void ScaleUpDown::Reflect(platform::TypeBuilder<ScaleUpDown>& b) {
    b.Field("scalingTime", &ScaleUpDown::scalingTime)
        .Field("length", &ScaleUpDown::length)
        .Field("scalingSpeed", &ScaleUpDown::scalingSpeed)
        .Field("targetScale", &ScaleUpDown::targetScale);
}

void ScaleUpDown::Update() {
    scalingTime = platform::Time::time * scalingSpeed;
    // With the defaults, 1.5 seconds gives scalingTime 0.15, PingPong folds that to 0.05 and the
    // scale is 1.05.
    const float s = targetScale + platform::Mathf::PingPong(scalingTime, length);
    transform()->SetLocalScale({s, s, s});
}

}  // namespace railsite
