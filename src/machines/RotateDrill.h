#pragma once
// Spins the crusher's drill bit about its local forward axis while the crusher runs.
#include "platform/core/Component.h"

namespace railsite {

class RotateDrill final : public platform::Behaviour {
public:
    /// Degrees per second of game time.
    float speed = 0.0f;

    static void Reflect(platform::TypeBuilder<RotateDrill>& b);
    void Start() override;
    void Update() override;
};

}  // namespace railsite
