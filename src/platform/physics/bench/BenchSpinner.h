#pragma once
// Engine benchmark only: an object turned a little every frame (the per-frame script load).
#include "platform/core/Component.h"

namespace platform {

class BenchSpinner final : public Behaviour {
public:
    /// Radians per second about the world's up axis (0.5 in the benchmark scene).
    float speed = 0.5f;
    static void Reflect(TypeBuilder<BenchSpinner>& b);
    void Update() override;
};

}  // namespace platform
