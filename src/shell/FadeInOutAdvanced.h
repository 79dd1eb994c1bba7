#pragma once
// A timed fade: after StartDelay the panel fades in, stays VisibleDuration, fades out, and does so
// Count times in all (once with Count 0), FadeDuration apart; then it may destroy its object.
#include "platform/core/Component.h"

namespace platform {
class CanvasGroup;
}

namespace railsite {

class ZEV_UIFade;

class FadeInOutAdvanced final : public platform::Behaviour {
public:
    platform::Ref<platform::CanvasGroup> Canvas_Group;
    float StartDelay = 1.0f;
    float VisibleDuration = 2.0f;
    float FadeDuration = 1.0f;
    /// The fade panel of its own object, found when it starts.
    platform::Ref<ZEV_UIFade> Fade;
    bool SelfDestructAfter = false;
    int Count = 0;
    int currentCount = 0;

    static void Reflect(platform::TypeBuilder<FadeInOutAdvanced>& b);
    void Start() override;
    void FadeInOut();
    void FadeOutIn();
};

}  // namespace railsite
