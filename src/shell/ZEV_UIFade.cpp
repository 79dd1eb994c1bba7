/*
 * Fades a canvas group by stepping its alpha in Update while a direction flag is up. FadeIn and
 * FadeOut only set the flags, so a fade starts from the present alpha at the next Update and can
 * be reversed midway without a jump. Without a group, Update does nothing.
 */
#include "shell/ZEV_UIFade.h"

#include "platform/core/Maths.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/CanvasGroup.h"

namespace railsite {

using platform::CanvasGroup;

void ZEV_UIFade::Reflect(platform::TypeBuilder<ZEV_UIFade>& b) {
    b.Field("Canvas_Group", &ZEV_UIFade::Canvas_Group)
        .Field("TextIn", &ZEV_UIFade::TextIn)
        .Field("TextOut", &ZEV_UIFade::TextOut)
        .Field("FadeSpeed", &ZEV_UIFade::FadeSpeed)
        .Field("unscaledTime", &ZEV_UIFade::unscaledTime);
    b.Method("FadeIn", &ZEV_UIFade::FadeIn);
    b.Method("FadeOut", &ZEV_UIFade::FadeOut);
}

void ZEV_UIFade::Start() {
    Canvas_Group = GetComponent<CanvasGroup>();
}

void ZEV_UIFade::Update() {
    CanvasGroup* group = Canvas_Group.Get();
    if (!group) return;
    // At a FadeSpeed of 1.5 a frame of 0.02 s changes alpha by 0.03, and a full fade takes two
    // thirds of a second.
    const float step =
        (unscaledTime ? platform::Time::unscaledDeltaTime : platform::Time::deltaTime) * FadeSpeed;
    // If both flags are set, fading in wins.
    if (TextIn) {
        group->alpha = platform::Mathf::Clamp01(group->alpha + step);
    } else if (TextOut) {
        group->alpha = platform::Mathf::Clamp01(group->alpha - step);
    }
}

void ZEV_UIFade::FadeIn() {
    TextIn = true;
    TextOut = false;
}

void ZEV_UIFade::FadeOut() {
    TextIn = false;
    TextOut = true;
}

}  // namespace railsite
