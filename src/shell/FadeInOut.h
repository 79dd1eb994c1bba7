#pragma once
// A pulse: the panel's alpha runs down to 0 and back up to 1, over and over, TimeScale per second.
#include "platform/core/Component.h"

namespace platform {
class CanvasGroup;
}

namespace railsite {

class FadeInOut final : public platform::Behaviour {
public:
    bool TextIn = false;
    bool TextOut = false;
    /// The group-transparency control of its own object, found when it starts.
    platform::Ref<platform::CanvasGroup> Canvas_Group;
    /// Alpha change per second (0.5: two seconds each way).
    float TimeScale = 0.5f;

    static void Reflect(platform::TypeBuilder<FadeInOut>& b);
    void Start() override;
    void Update() override;
    void FadeIn();
    void FadeOut();
};

}  // namespace railsite
