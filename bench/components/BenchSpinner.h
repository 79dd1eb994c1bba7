#pragma once
// Engine benchmark only: an object turned a little every frame (the per-frame script load).
#include "platform/core/Component.h"

namespace bench {

class BenchSpinner final : public platform::Behaviour {
public:
    /// Radians per second about the world's up axis (0.5 in the benchmark scene).
    float speed = 0.5f;
    static void Reflect(platform::TypeBuilder<BenchSpinner>& b);
    void Update() override;
};

}  // namespace bench
