/*
 * Two methods keep a cycle going by scheduling each other: FadeInOut shows the panel and books
 * FadeOutIn, which hides it, counts the round and books FadeInOut again while rounds remain. Start
 * books the first round, and ZEV_UIFade does the fading.
 */
#include "shell/FadeInOutAdvanced.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/ZEV_UIFade.h"

namespace railsite {

void FadeInOutAdvanced::Reflect(platform::TypeBuilder<FadeInOutAdvanced>& b) {
    b.Field("Canvas_Group", &FadeInOutAdvanced::Canvas_Group)
        .Field("StartDelay", &FadeInOutAdvanced::StartDelay)
        .Field("VisibleDuration", &FadeInOutAdvanced::VisibleDuration)
        .Field("FadeDuration", &FadeInOutAdvanced::FadeDuration)
        .Field("Fade", &FadeInOutAdvanced::Fade)
        .Field("SelfDestructAfter", &FadeInOutAdvanced::SelfDestructAfter)
        .Field("Count", &FadeInOutAdvanced::Count)
        .Field("currentCount", &FadeInOutAdvanced::currentCount);
    b.Method("FadeInOut", &FadeInOutAdvanced::FadeInOut);
    b.Method("FadeOutIn", &FadeInOutAdvanced::FadeOutIn);
}

void FadeInOutAdvanced::Start() {
    Invoke("FadeInOut", StartDelay);
    Canvas_Group = GetComponent<platform::CanvasGroup>();
    Fade = GetComponent<ZEV_UIFade>();
}

void FadeInOutAdvanced::FadeInOut() {
    // Without a fade panel the rounds still run, but nothing fades.
    if (ZEV_UIFade* fade = Fade.Get()) fade->FadeIn();
    Invoke("FadeOutIn", VisibleDuration);
}

void FadeInOutAdvanced::FadeOutIn() {
    if (ZEV_UIFade* fade = Fade.Get()) fade->FadeOut();
    ++currentCount;
    // Counted before the test, so Count 0 and 1 both give one round; with Count 3 it repeats at 1
    // and 2 and stops at 3.
    if (currentCount < Count) {
        Invoke("FadeInOut", FadeDuration);
    } else if (SelfDestructAfter) {
        // The delay leaves the last fade-out its time.
        platform::Destroy(gameObject(), FadeDuration);
    }
}

}  // namespace railsite
