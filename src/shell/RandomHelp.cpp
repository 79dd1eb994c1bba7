/*
 * Runs a two-step cycle: ChangeText fades out and schedules FadeTextIn, which fades in and swaps
 * the text through SetText. Invoke timers drive it in game time; with unscaledTime set, Update
 * compares two due times with the real clock instead. Checked, FreeBit and HelpIndex carry the
 * drawing state from one RandomPick call to the next.
 */
#include "shell/RandomHelp.h"

#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"
#include "shell/RandomPick.h"
#include "shell/ZEV_UIFade.h"

namespace railsite {

using platform::Time;

void RandomHelp::Reflect(platform::TypeBuilder<RandomHelp>& b) {
    b.Field("texts", &RandomHelp::texts)
        .Field("FreeBit", &RandomHelp::FreeBit)
        .Field("DelayPerText", &RandomHelp::DelayPerText)
        .Field("Display", &RandomHelp::Display)
        .Field("Fade", &RandomHelp::Fade)
        .Field("HelpIndex", &RandomHelp::HelpIndex)
        .Field("DontAnimateIfSingleObject", &RandomHelp::DontAnimateIfSingleObject)
        .Field("unscaledTime", &RandomHelp::unscaledTime);
    b.Method("ChangeText", &RandomHelp::ChangeText);
    b.Method("FadeTextIn", &RandomHelp::FadeTextIn);
    b.Method("SetText", &RandomHelp::SetText);
}

void RandomHelp::Start() {
    // False means unused while FreeBit is false. If FreeBit starts true, all the texts count as
    // used, and with two or more of them the first draw flips it.
    Checked.assign(texts.size(), false);
    // Nothing to rotate without texts; one text rotates only when asked to.
    const bool rotates = !texts.empty() && !(DontAnimateIfSingleObject && texts.size() == 1);
    if (rotates) {
        if (unscaledTime)
            nextChange_ = Time::unscaledTime + DelayPerText;
        else
            InvokeRepeating("ChangeText", DelayPerText, DelayPerText);
    }
    Display = GetComponent<platform::Text>();
    Fade = GetComponent<ZEV_UIFade>();
    // No text has this index, so the first draw excludes none.
    HelpIndex = -1;
    SetText();
}

void RandomHelp::Update() {
    if (!unscaledTime) return;
    const double now = Time::unscaledTime;
    // A negative due time means nothing is pending, and the small margin absorbs rounding. This
    // check precedes the next change because ChangeText overwrites fadeInAt_, which would drop a
    // fade-in due in the same frame.
    if (fadeInAt_ >= 0.0 && now + 1e-6 >= fadeInAt_) {
        fadeInAt_ = -1.0;
        FadeTextIn();
    }
    if (nextChange_ >= 0.0 && now + 1e-6 >= nextChange_) {
        // Counts on from the due time rather than from now, so late frames do not add up: due at
        // 5.0 and noticed at 5.02, a 5-second delay still gives 10.0. A delay of zero or less ends
        // the rotation after this change.
        nextChange_ = DelayPerText > 0.0f ? nextChange_ + DelayPerText : -1.0;
        ChangeText();
    }
}

void RandomHelp::ChangeText() {
    if (ZEV_UIFade* fade = Fade.Get()) fade->FadeOut();
    if (unscaledTime)
        fadeInAt_ = Time::unscaledTime + 1.0;
    else
        Invoke("FadeTextIn", 1.0f);
}

void RandomHelp::FadeTextIn() {
    if (ZEV_UIFade* fade = Fade.Get()) fade->FadeIn();
    SetText();
}

void RandomHelp::SetText() {
    HelpIndex = GetRandomIndex();
    if (HelpIndex < 0) return;
    if (platform::Text* label = Display.Get()) label->text = texts[static_cast<size_t>(HelpIndex)];
    // Marked after the draw, because GetRandomIndex may just have flipped FreeBit and the mark
    // must differ from its new value.
    Checked[static_cast<size_t>(HelpIndex)] = !FreeBit;
}

// Texts added since the start get the value of FreeBit as their flag and so count as unused.
int RandomHelp::GetRandomIndex() {
    // The list may have changed since it started; keep one flag per text.
    Checked.resize(texts.size(), FreeBit);
    return RandomPick::Next(Checked, FreeBit, HelpIndex);
}

bool RandomHelp::AllDone() const {
    return RandomPick::AllDone(Checked, FreeBit);
}

}  // namespace railsite
