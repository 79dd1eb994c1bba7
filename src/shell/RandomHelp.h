#pragma once
// A rotating hint text: every DelayPerText seconds the label fades out, and a second later fades
// back in with another text, drawn at random without repeats (RandomPick).
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class ZEV_UIFade;

class RandomHelp final : public platform::Behaviour {
public:
    std::vector<std::string> texts;
    /// One flag per text, set up when it starts; see RandomPick for how they mark used texts.
    std::vector<bool> Checked;
    bool FreeBit = false;
    /// Seconds between changes.
    float DelayPerText = 5.0f;
    /// The text label and the fade panel of its own object, found when it starts.
    platform::Ref<platform::Text> Display;
    platform::Ref<ZEV_UIFade> Fade;
    /// The text shown, -1 before the first.
    int HelpIndex = -1;
    bool DontAnimateIfSingleObject = true;
    /// Count the delays in real time: on a screen that holds the game slowed down (a pause
    /// screen at time scale 0.01) game-time delays would barely move. Off by default.
    bool unscaledTime = false;

    static void Reflect(platform::TypeBuilder<RandomHelp>& b);
    void Start() override;
    void Update() override;

    void ChangeText();
    void FadeTextIn();
    void SetText();
    int GetRandomIndex();
    bool AllDone() const;

private:
    double nextChange_ = -1.0;  // Time::unscaledTime of the next change (real-time mode)
    double fadeInAt_ = -1.0;
};

}  // namespace railsite
