#pragma once
// Spins the blade machine's cutter about its local up axis while the blade runs.
#include "platform/core/Component.h"

namespace railsite {

class RotateBlader final : public platform::Behaviour {
public:
    /// Degrees per rendered frame (not scaled by frame time, so it also turns at time scale 0).
    float speed = 0.0f;

    static void Reflect(platform::TypeBuilder<RotateBlader>& b);
    void Start() override;
    void Update() override;
};

}  // namespace railsite
