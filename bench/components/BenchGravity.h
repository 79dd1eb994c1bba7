#pragma once
// Engine benchmark only: the run's gravity, set when the scene loads. The peer scene falls at
// 9.8 m/s² where the game uses 9.81; both sides must run the same simulation.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace bench {

class BenchGravity final : public platform::Behaviour {
public:
    /// Metres per second squared, (0, -9.8, 0) in the benchmark scene.
    platform::Vector3 gravity{0, -9.81f, 0};
    static void Reflect(platform::TypeBuilder<BenchGravity>& b);
    void Awake() override;
};

}  // namespace bench
