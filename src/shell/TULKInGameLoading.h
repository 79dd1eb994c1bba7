#pragma once
// The loading scene's plain component: opens the scene that TULKApplication::LoadLevel stored, at
// once and without a progress display.
#include "platform/core/Component.h"

namespace railsite {

class TULKInGameLoading final : public platform::Behaviour {
public:
    void Start() override;
};

}  // namespace railsite
