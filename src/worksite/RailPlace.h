#pragma once
// A placement area for rails: each rail that enters vanishes and the next laid-track object shows in
// its stead one frame later; from the sixth rail on the level play controller advances at once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace railsite {

class RailPlace final : public platform::Behaviour {
public:
    /// Rails that have entered the area.
    int railCount = 0;
    /// Laid-track objects, shown one per rail in array order.
    std::vector<platform::Ref<platform::GameObject>> railTracks;
    /// A rail has entered and its laid track is still to be shown.
    bool load = false;

    static void Reflect(platform::TypeBuilder<RailPlace>& b);
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace railsite
