#pragma once
// A drop area for loose rails: counts the rails that land in it, frees them from their carrier, and
// from the sixth on has the level play controller advance two seconds later.
#include "platform/core/Component.h"

namespace railsite {

class RailCheck final : public platform::Behaviour {
public:
    /// Rails that have entered the area.
    int railCount = 0;

    static void Reflect(platform::TypeBuilder<RailCheck>& b);
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace railsite
