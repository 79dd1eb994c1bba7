/*
 * Tracks enabled controls in one shared list and turns each control's hover, press, selection and
 * interactability into a tint for its graphic. Enabling puts a control on the list and disabling
 * takes it off; RefreshAllTints walks the list and has each control work out its state afresh. The
 * state itself is not stored: it is derived on demand from the two pointer flags, the interactable
 * checks and the EventSystem's selected object.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIGraph.h"

namespace platform {

namespace {
std::vector<Ref<Selectable>>& Registry() {
    static std::vector<Ref<Selectable>> list;
    return list;
}
}  // namespace

void Selectable::Reflect(TypeBuilder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("selectedColor", &Selectable::selectedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("colorMultiplier", &Selectable::colorMultiplier);
    b.Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    RefreshTint();
}

// Also drops entries that have become null. The pointer flags are cleared so the control doesn't
// come back pressed or highlighted, and the tint is set here because RefreshAllTints no longer
// reaches it.
void Selectable::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Selectable>& s) { return !s || s == this; }),
               list.end());
    hovered_ = pressed_ = false;
    if (Graphic* g = Target()) g->SetTint(normalColor);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && UIGraph::GroupsAllowInteraction(*gameObject());
}

// The order of the tests is the priority: a pressed control that is also hovered and selected
// reads Pressed, and one that can't interact reads Disabled whatever the flags say.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == gameObject()) return SelectionState::Selected;
    return SelectionState::Normal;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::RefreshTint() {
    Graphic* g = Target();
    if (!g) return;
    Color c = normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = normalColor;
            break;
        case SelectionState::Highlighted:
            c = highlightedColor;
            break;
        case SelectionState::Pressed:
            c = pressedColor;
            break;
        case SelectionState::Selected:
            c = selectedColor;
            break;
        case SelectionState::Disabled:
            c = disabledColor;
            break;
    }
    // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 gives 1.
    g->SetTint({c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier});
}

void Selectable::RefreshAllTints() {
    std::vector<Ref<Selectable>> list = Registry();  // RefreshTint never edits it, but stay safe
    for (auto& s : list) {
        if (Selectable* sel = s.Get()) sel->RefreshTint();
    }
}

std::vector<Selectable*> Selectable::AllEnabled() {
    std::vector<Selectable*> out;
    for (auto& s : Registry()) {
        if (Selectable* sel = s.Get()) out.push_back(sel);
    }
    return out;
}

}  // namespace platform
