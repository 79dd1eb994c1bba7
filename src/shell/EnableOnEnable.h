#pragma once
// Activates other objects whenever it becomes enabled.
#include <vector>

#include "platform/core/Component.h"

namespace railsite {

class EnableOnEnable final : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::GameObject>> ToEnable;

    static void Reflect(platform::TypeBuilder<EnableOnEnable>& b);
    void OnEnable() override;
};

}  // namespace railsite
