/*
 * Rotates through a list of objects by switching one off and another on. ChangeObject starts the
 * fade-out and schedules FadeObjectIn, which fades in and calls SetObject to make the swap.
 * SetObject hides just the object at LastObjectIndex, so Start has to hide the whole list first.
 */
#include "shell/RandomObjectEnabler.h"

#include "platform/core/TypeInfo.h"
#include "shell/RandomPick.h"
#include "shell/ZEV_UIFade.h"

namespace railsite {

void RandomObjectEnabler::Reflect(platform::TypeBuilder<RandomObjectEnabler>& b) {
    b.Field("Objects", &RandomObjectEnabler::Objects)
        .Field("DelayPerObject", &RandomObjectEnabler::DelayPerObject)
        .Field("Fade", &RandomObjectEnabler::Fade)
        .Field("FreeBit", &RandomObjectEnabler::FreeBit)
        .Field("LastObjectIndex", &RandomObjectEnabler::LastObjectIndex)
        .Field("DontAnimateIfSingleObject", &RandomObjectEnabler::DontAnimateIfSingleObject);
    b.Method("ChangeObject", &RandomObjectEnabler::ChangeObject);
    b.Method("FadeObjectIn", &RandomObjectEnabler::FadeObjectIn);
    b.Method("SetObject", &RandomObjectEnabler::SetObject);
}

void RandomObjectEnabler::Show(int index, bool shown) {
    // Callers may pass -1 before the first draw, or an old index after the list has shrunk; both
    // are ignored, as is an empty reference.
    if (index < 0 || index >= static_cast<int>(Objects.size())) return;
    if (platform::GameObject* go = Objects[static_cast<size_t>(index)].Get()) go->SetActive(shown);
}

void RandomObjectEnabler::Start() {
    for (int i = 0; i < static_cast<int>(Objects.size()); ++i) Show(i, false);
    Checked.assign(Objects.size(), false);
    // Nothing to rotate without objects; one object rotates only when asked to.
    if (!Objects.empty() && !(DontAnimateIfSingleObject && Objects.size() == 1))
        InvokeRepeating("ChangeObject", DelayPerObject, DelayPerObject);
    Fade = GetComponent<ZEV_UIFade>();
    // With -1 the first SetObject has nothing to hide and the draw excludes no object.
    LastObjectIndex = -1;
    SetObject();
}

void RandomObjectEnabler::ChangeObject() {
    if (ZEV_UIFade* fade = Fade.Get()) fade->FadeOut();
    Invoke("FadeObjectIn", 1.5f);
}

void RandomObjectEnabler::FadeObjectIn() {
    if (ZEV_UIFade* fade = Fade.Get()) fade->FadeIn();
    SetObject();
}

void RandomObjectEnabler::SetObject() {
    // Hiding comes before showing because a single object is drawn again each time; in the other
    // order it would end up switched off.
    Show(LastObjectIndex, false);
    const int index = GetRandomIndex();
    if (index < 0) return;
    Show(index, true);
    // Uses FreeBit as the draw left it. With flags true, true, true and FreeBit false, the draw
    // flips FreeBit to true, which frees all three, and the chosen flag becomes false.
    Checked[static_cast<size_t>(index)] = !FreeBit;
    LastObjectIndex = index;
}

int RandomObjectEnabler::GetRandomIndex() {
    // Keeps one flag per object if the list has changed, so the drawn index fits both lists; added
    // objects count as unused.
    Checked.resize(Objects.size(), FreeBit);
    return RandomPick::Next(Checked, FreeBit, LastObjectIndex);
}

bool RandomObjectEnabler::AllDone() const {
    return RandomPick::AllDone(Checked, FreeBit);
}

}  // namespace railsite
