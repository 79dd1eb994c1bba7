/*
 * Moves the group's alpha between 0 and 1 without end. TextIn and TextOut hold the direction;
 * FadeIn and FadeOut set them as a pair, and Update calls these at either end to turn round. Start
 * begins downward.
 */
#include "shell/FadeInOut.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/CanvasGroup.h"

namespace railsite {

using platform::CanvasGroup;

void FadeInOut::Reflect(platform::TypeBuilder<FadeInOut>& b) {
    b.Field("TextIn", &FadeInOut::TextIn)
        .Field("TextOut", &FadeInOut::TextOut)
        .Field("Canvas_Group", &FadeInOut::Canvas_Group)
        .Field("TimeScale", &FadeInOut::TimeScale);
    b.Method("FadeIn", &FadeInOut::FadeIn);
    b.Method("FadeOut", &FadeInOut::FadeOut);
}

void FadeInOut::Start() {
    Canvas_Group = GetComponent<CanvasGroup>();
    FadeOut();
}

void FadeInOut::Update() {
    CanvasGroup* group = Canvas_Group.Get();
    if (!group) return;
    // Scaled by frame time, so the pace does not depend on the frame rate: 0.02 s at 0.5 gives
    // 0.01.
    const float step = platform::Time::deltaTime * TimeScale;
    if (TextIn) {
        group->alpha = std::min(1.0f, group->alpha + step);
        if (group->alpha >= 1.0f) FadeOut();  // and on down within this frame
    }
    // The order makes the turns differ: at 0 the rise waits for the next frame.
    if (TextOut) {
        group->alpha = std::max(0.0f, group->alpha - step);
        if (group->alpha <= 0.0f) FadeIn();
    }
}

void FadeInOut::FadeIn() {
    TextIn = true;
    TextOut = false;
}

void FadeInOut::FadeOut() {
    TextIn = false;
    TextOut = true;
}

}  // namespace railsite
