#pragma once
// A pulse: every frame the object's scale is targetScale plus a value that rises from 0 to
// `length` and falls back, over game time.
#include "platform/core/Component.h"

namespace railsite {

class ScaleUpDown final : public platform::Behaviour {
public:
    /// Game time times scalingSpeed, this frame.
    float scalingTime = 0.0f;
    /// Height of the pulse above targetScale, usually 0.1.
    float length = 0.1f;
    /// Pulse progress per second of game time; with length 0.1, 0.1 takes one second each way.
    float scalingSpeed = 0.1f;
    float targetScale = 1.0f;

    static void Reflect(platform::TypeBuilder<ScaleUpDown>& b);
    void Update() override;
};

}  // namespace railsite
