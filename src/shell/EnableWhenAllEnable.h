#pragma once
// After every frame's updates: once every object it watches is active, activates its others, and
// may then destroy its own object.
#include <vector>

#include "platform/core/Component.h"

namespace railsite {

class EnableWhenAllEnable final : public platform::Behaviour {
public:
    /// Unset entries count as active.
    std::vector<platform::Ref<platform::GameObject>> ToCheck;
    std::vector<platform::Ref<platform::GameObject>> ToEnable;
    bool SelfDestructAfter = false;

    static void Reflect(platform::TypeBuilder<EnableWhenAllEnable>& b);
    void LateUpdate() override;
};

}  // namespace railsite
