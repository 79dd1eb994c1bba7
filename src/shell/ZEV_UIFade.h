#pragma once
// A fade panel: while fading in or out it changes its group's alpha by FadeSpeed per second of
// game time (or real time). The flags stay set once the fade has finished.
#include "platform/core/Component.h"

namespace platform {
class CanvasGroup;
}

namespace railsite {

class ZEV_UIFade final : public platform::Behaviour {
public:
    /// The panel's own group-transparency control, found when the panel starts.
    platform::Ref<platform::CanvasGroup> Canvas_Group;
    bool TextIn = false;
    bool TextOut = false;
    /// Alpha change per second, usually 1.5.
    float FadeSpeed = 1.5f;
    /// Fade in real time, on a screen that holds the game slowed down. Off by default.
    bool unscaledTime = false;

    static void Reflect(platform::TypeBuilder<ZEV_UIFade>& b);
    void Start() override;
    void Update() override;
    void FadeIn();
    void FadeOut();
};

}  // namespace railsite
