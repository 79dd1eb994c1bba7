#pragma once
// Deactivates other objects whenever it becomes enabled.
#include <vector>

#include "platform/core/Component.h"

namespace railsite {

class DisableOnEnable final : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::GameObject>> ToDisable;

    static void Reflect(platform::TypeBuilder<DisableOnEnable>& b);
    void OnEnable() override;
};

}  // namespace railsite
