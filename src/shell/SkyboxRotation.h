#pragma once
// Turns the sky slowly: RotationSpeed degrees per second of game time on the sky's "_Rotation".
#include "platform/core/Component.h"

namespace railsite {

class SkyboxRotation final : public platform::Behaviour {
public:
    /// Degrees per second.
    float RotationSpeed = 1.0f;
    /// The sky's turn, read when it starts and advanced every frame, degrees.
    float StartingRotation = 0.0f;

    static void Reflect(platform::TypeBuilder<SkyboxRotation>& b);
    void Start() override;
    void Update() override;
};

}  // namespace railsite
