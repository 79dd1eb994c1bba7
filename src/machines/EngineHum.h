#pragma once
// The engine note of a machine: the machine's audio source hums while the player drives it, or,
// for a tool's sound, while the blade runs.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class AudioSource;
class VehicleController;
}  // namespace platform

namespace railsite {

class EngineHum final : public platform::Behaviour {
public:
    /// "" follows the machine's driving control; "Blade" follows the blade's run switch.
    std::string tool;
    static void Reflect(platform::TypeBuilder<EngineHum>& b);
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::AudioSource> source_;
    platform::Ref<platform::VehicleController> vehicle_;
};

}  // namespace railsite
