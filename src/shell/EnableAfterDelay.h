#pragma once
// Activates its objects Delay seconds of game time after it starts.
#include <vector>

#include "platform/core/Component.h"

namespace railsite {

class EnableAfterDelay final : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::GameObject>> Objects;
    /// Seconds.
    float Delay = 0.0f;

    static void Reflect(platform::TypeBuilder<EnableAfterDelay>& b);
    void Start() override;
    void Enable();
};

}  // namespace railsite
