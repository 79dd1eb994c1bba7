#pragma once
// The engine note of a machine: the machine's audio source hums while the player drives it.
#include "platform/core/Component.h"

namespace platform {
class AudioSource;
class VehicleController;
}  // namespace platform

namespace railsite {

class EngineHum final : public platform::Behaviour {
public:
    static void Reflect(platform::TypeBuilder<EngineHum>& b);
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::AudioSource> source_;
    platform::Ref<platform::VehicleController> vehicle_;
};

}  // namespace railsite
