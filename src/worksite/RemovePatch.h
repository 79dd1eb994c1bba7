#pragma once
// A rough-ground marker: the road roller flattens it, the level play controller re-counts the
// markers, and the marker disappears.
#include "platform/core/Component.h"

namespace railsite {

class RemovePatch final : public platform::Behaviour {
public:
    static void Reflect(platform::TypeBuilder<RemovePatch>& b);
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace railsite
