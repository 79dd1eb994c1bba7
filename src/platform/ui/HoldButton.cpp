/*
 * Turns pointer presses into a held state that belongs to one pointer, and passes it on through
 * the events and DrivingInput. A lifted pointer, disabling and lost interactability all end the
 * hold through Release, so onUp fires at most once per press.
 */
#include "platform/ui/HoldButton.h"

#include "platform/core/TypeInfo.h"
#include "platform/input/DrivingInput.h"
#include "platform/ui/EventSystem.h"

namespace platform {

void HoldButton::Reflect(TypeBuilder<HoldButton>& b) {
    b.Base<Selectable>();
    b.Field("onDown", &HoldButton::onDown)
        .Field("onUp", &HoldButton::onUp)
        .Enum("drivingButton", &HoldButton::drivingButton,
              {"None", "Throttle", "Reverse", "Left", "Right", "Brake"});
}

void HoldButton::OnPointerDown(PointerEventData& e) {
    if (held_ || !IsInteractable()) return;
    held_ = true;
    owner_ = e.pointerId;
    Report();
    onDown.Invoke();
}

void HoldButton::OnPointerUp(PointerEventData& e) {
    // Only the finger that holds it lets it go.
    if (e.pointerId == owner_) Release();
}

void HoldButton::OnDisable() {
    Release();
    Selectable::OnDisable();
}

void HoldButton::Release() {
    if (!held_) return;
    // Cleared first, so that Report sends the released state and an onUp handler that leads back
    // here finds nothing to release.
    held_ = false;
    Report();
    onUp.Invoke();
}

void HoldButton::Update() {
    // A control switched off mid-press lets go, as a lifted finger would.
    if (held_ && !IsInteractable()) Release();
    Report();
}

void HoldButton::Report() const {
    if (drivingButton == DrivingPanelButton::None) return;
    // None takes value 0 here, so the panel value is one lower: Throttle 1 becomes 0, Brake 5
    // becomes 4.
    const auto button = static_cast<DrivingInput::PanelButton>(static_cast<int>(drivingButton) - 1);
    DrivingInput::SetPanelHeld(button, held_);
}

}  // namespace platform
