#pragma once
// The full-screen ad the network stand-ins show (prefab "AdOverlay"): the network's name, "test
// ad", and a close button that appears after a few seconds; a video counts down and may offer to
// skip. It sits above every canvas and is closed like any dialog: a click or tap on its buttons,
// Escape or a gamepad button, or a click by path (the bot, replays). AdNetworkSystem opens it and
// holds the game (time, input, sound) while it is up.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace platform {

class Text;

/// What one full-screen ad shows.
struct AdOverlaySpec {
    /// Shown as the ad's title, e.g. "Admob".
    std::string network;
    /// Still ads: real seconds before the close button appears, usually 3.
    float closeAfterSeconds = 3.0f;
    /// Above 0 the ad is a video of this many real seconds that counts down, then offers to close.
    float videoSeconds = 0.0f;
    /// Videos: real seconds before a skip button appears; negative: no skipping.
    float skipAfterSeconds = -1.0f;
    /// A line under the title while the ad runs, e.g. "Rewarded video"; empty: none.
    std::string caption;
    /// Replaces the countdown once a video has run to its end, e.g. "Thanks for watching!".
    std::string finishedText = "Video finished";
};

/// How an ad ended: seen to the end (a still ad closed, a video finished) or skipped.
enum class AdOverlayResult { Completed, Skipped };

class AdOverlay final : public Behaviour {
public:
    Ref<Text> title;
    Ref<Text> caption;
    Ref<Text> countdown;
    /// Shown once the ad may be closed.
    Ref<GameObject> closeButton;
    /// Shown while a video may be skipped.
    Ref<GameObject> skipButton;

    static void Reflect(TypeBuilder<AdOverlay>& b);

    /// Starts showing `spec`; `onEnd` runs once, when the ad closes or is skipped.
    void Begin(const AdOverlaySpec& spec, std::function<void(AdOverlayResult)> onEnd);
    void Update() override;
    void OnDestroy() override;

    /// The close button's action; nothing while the button is not shown.
    void Close();
    /// The skip button's action; nothing while the button is not shown.
    void Skip();

    /// Real seconds since the ad opened.
    float Elapsed() const { return elapsed_; }

private:
    void Refresh();
    void End(AdOverlayResult result);

    AdOverlaySpec spec_;
    std::function<void(AdOverlayResult)> onEnd_;
    float elapsed_ = 0.0f;
    bool ended_ = false;
};

}  // namespace platform
