#pragma once
// On a carrier (the excavator's hook): a pick-up sound when something comes to hang from it and a
// drop sound when it lets go, played through one audio source on the same object.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class AudioSource;
}

namespace railsite {

class CarrySounds final : public platform::Behaviour {
public:
    platform::Ref<platform::AudioSource> source;
    /// Files under <assets>/sounds/.
    std::string pickUpClip = "pickup.wav";
    std::string dropClip = "drop.wav";

    static void Reflect(platform::TypeBuilder<CarrySounds>& b);
    void Start() override;
    void Update() override;

private:
    int Carried() const;
    int carried_ = 0;
};

}  // namespace railsite
