#pragma once
// The loading scene's component: opens the scene that TULKApplication::LoadLevel stored.
#include "platform/core/Component.h"

namespace railsite {

class TULKInGameLoading final : public platform::Behaviour {
public:
    void Start() override;
};

}  // namespace railsite
