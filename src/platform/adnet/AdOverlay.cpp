#include "platform/adnet/AdOverlay.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/InputState.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Keys that answer the ad as its visible button would: the device back key, and the gamepad's
// confirm (A) and back (B) buttons.
constexpr const char* kAnswerKeys[] = {"escape", "joystick button 0", "joystick button 1"};

bool Shown(const Ref<GameObject>& button) {
    return button && button->activeSelf();
}

void Show(const Ref<GameObject>& button, bool on) {
    if (button && button->activeSelf() != on) button->SetActive(on);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

std::string Seconds(float left) {
    return std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0f)))) + " s";
}

}  // namespace

void AdOverlay::Reflect(TypeBuilder<AdOverlay>& b) {
    b.Field("title", &AdOverlay::title)
        .Field("caption", &AdOverlay::caption)
        .Field("countdown", &AdOverlay::countdown)
        .Field("closeButton", &AdOverlay::closeButton)
        .Field("skipButton", &AdOverlay::skipButton);
    b.Method("Close", &AdOverlay::Close).Method("Skip", &AdOverlay::Skip);
}

void AdOverlay::Begin(const AdOverlaySpec& spec, std::function<void(AdOverlayResult)> onEnd) {
    spec_ = spec;
    onEnd_ = std::move(onEnd);
    elapsed_ = 0.0f;
    ended_ = false;
    SetText(title, spec_.network);
    SetText(caption, spec_.caption);
    Refresh();
}

void AdOverlay::Refresh() {
    const bool video = spec_.videoSeconds > 0.0f;
    const bool finished = video ? elapsed_ >= spec_.videoSeconds : elapsed_ >= spec_.closeAfterSeconds;
    Show(closeButton, finished);
    Show(skipButton,
         video && !finished && spec_.skipAfterSeconds >= 0.0f && elapsed_ >= spec_.skipAfterSeconds);
    if (video) {
        SetText(countdown,
                finished ? spec_.finishedText : "Video ends in " + Seconds(spec_.videoSeconds - elapsed_));
    } else {
        SetText(countdown, finished
                               ? std::string()
                               : "You can close this ad in " + Seconds(spec_.closeAfterSeconds - elapsed_));
    }
}

void AdOverlay::Update() {
    if (ended_) return;
    // Real time: the game underneath is paused while the ad is up.
    elapsed_ += Time::unscaledDeltaTime;
    Refresh();
    // Read past the block the overlay itself puts on the game's input.
    const InputState& input = Engine::Get().Input();
    for (const char* key : kAnswerKeys) {
        if (!input.GetKeyDown(key)) continue;
        if (Shown(closeButton)) {
            Close();
        } else if (Shown(skipButton)) {
            Skip();
        }
        return;
    }
}

void AdOverlay::Close() {
    if (!ended_ && Shown(closeButton)) End(AdOverlayResult::Completed);
}

void AdOverlay::Skip() {
    if (!ended_ && Shown(skipButton)) End(AdOverlayResult::Skipped);
}

void AdOverlay::End(AdOverlayResult result) {
    ended_ = true;
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd(result);
    Destroy(gameObject());
}

void AdOverlay::OnDestroy() {
    // Taken down some other way (the run ends): the ad counts as skipped, so whoever waits hears.
    if (ended_) return;
    ended_ = true;
    if (auto onEnd = std::move(onEnd_)) onEnd(AdOverlayResult::Skipped);
}

}  // namespace platform
