#pragma once
// On falling rocks: counts, across every rock of the run, the collisions with the ground.
#include "platform/core/Component.h"

namespace railsite {

class RockDropCheck final : public platform::Behaviour {
public:
    /// Ground hits of all rocks since the application started; scene loads keep it.
    static inline int FallCount = 0;

    static void Reflect(platform::TypeBuilder<RockDropCheck>& b);
    /// Puts `FallCount` back to 0.
    static void ResetClassState();
    void OnCollisionEnter(platform::Collision& collision) override;
};

}  // namespace railsite
