#pragma once
// Applies a scene's own frame pacing when it starts: vertical sync and the target frame rate.
#include "platform/core/Component.h"
#include "progress/TULKGameplaySettings.h"

namespace railsite {

class FrameRate final : public platform::Behaviour {
public:
    vSyncCountType vSync = vSyncCountType::DontvSync;
    /// Frames per second, usually 60.
    int TargetFrameRate = 60;

    static void Reflect(platform::TypeBuilder<FrameRate>& b);
    void Start() override;
};

}  // namespace railsite
