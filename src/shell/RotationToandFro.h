#pragma once
// Rocks its object between where it stands and the local rotation `Rotation`, easing in and out,
// for ever.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"
#include "platform/kit/Tween.h"

namespace railsite {

class RotationToandFro final : public platform::Behaviour {
public:
    /// The tween's arguments, built when it starts.
    platform::TweenArgs TweenArgs;
    /// Local Euler angles, degrees.
    platform::Vector3 Rotation{0.0f, 0.0f, 0.0f};
    /// Seconds one way.
    float AnimationTime = 1.0f;

    static void Reflect(platform::TypeBuilder<RotationToandFro>& b);
    void Start() override;
};

}  // namespace railsite
