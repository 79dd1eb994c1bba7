/*
 * Flips an on/off state on click, shows it through the fade of a graphic, and works with a
 * ToggleGroup so that switching one toggle on switches the others off. Both setters go through
 * Apply, which updates the state and graphic, then the group, then the listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::Reflect(TypeBuilder<Toggle>& b) {
    b.Base<Selectable>();
    b.Field("isOn", &Toggle::isOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group);
    b.Method("SetIsOn", &Toggle::SetIsOn);
    b.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        // Of several toggles that come on in one group, the first one stays on.
        if (isOn && g->AnyTogglesOn()) isOn = false;
        // Registering comes after the check above, which would otherwise find this toggle itself
        // on and switch it off.
        g->Register(*this);
        registeredGroup_ = g;
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    // Uses the group joined in OnEnable, since the group field may have been reassigned in the
    // meantime.
    if (ToggleGroup* g = registeredGroup_.Get()) g->Unregister(*this);
    registeredGroup_.Reset();
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group.Get();
    if (isOn && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool value) {
    Apply(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Apply(value, false);
}

void Toggle::Apply(bool value, bool notify) {
    // The field can be written directly, so the graphic is refreshed even when the value is the
    // same.
    if (value == isOn) {
        ShowGraphic();
        return;
    }
    isOn = value;
    ShowGraphic();
    if (isOn) {
        // The others go off before this toggle's own listeners run.
        if (ToggleGroup* g = group.Get()) g->NotifyToggleOn(*this);
    }
    if (notify) onValueChanged.Invoke();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetFadeAlpha(isOn ? 1.0f : 0.0f);
}

}  // namespace platform
