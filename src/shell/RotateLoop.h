#pragma once
// A steady turn, Speed degrees per second of game time: about its own x axis, the world's
// vertical axis and the world's forward axis, as switched on.
#include "platform/core/Component.h"

namespace railsite {

class RotateLoop final : public platform::Behaviour {
public:
    /// Degrees per second.
    float Speed = 1.0f;
    bool RotateX = false;
    bool RotateY = false;
    bool RotateZ = false;

    static void Reflect(platform::TypeBuilder<RotateLoop>& b);
    void Update() override;
};

}  // namespace railsite
