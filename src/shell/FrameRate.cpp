/*
 * Copies a scene's pacing settings into the engine-wide ones.
 */
#include "shell/FrameRate.h"

#include "platform/core/Application.h"

namespace railsite {

void FrameRate::Reflect(platform::TypeBuilder<FrameRate>& b) {
    b.Enum("vSync", &FrameRate::vSync, {"DontvSync", "EqualOfRefreshRate", "HalfOfRefreshRate"})
        .Field("TargetFrameRate", &FrameRate::TargetFrameRate);
}

void FrameRate::Start() {
    // The enumerator's number is used as the sync count itself, so renumbering the enum would
    // change the pacing.
    platform::QualitySettings::vSyncCount = static_cast<int>(vSync);
    platform::Application::targetFrameRate = TargetFrameRate;
}

}  // namespace railsite
