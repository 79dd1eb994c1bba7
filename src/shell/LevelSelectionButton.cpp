/*
 * Locks and unlocks a selection control. LockButton and UnlockButton both go through SetUsable, so
 * the control's state and its lock object change together.
 */
#include "shell/LevelSelectionButton.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace railsite {

void LevelSelectionButton::Reflect(platform::TypeBuilder<LevelSelectionButton>& b) {
    b.Field("Lock", &LevelSelectionButton::Lock).Field("t", &LevelSelectionButton::t);
    b.Method("LockButton", &LevelSelectionButton::LockButton);
    b.Method("UnlockButton", &LevelSelectionButton::UnlockButton);
}

void LevelSelectionButton::SetUsable(bool usable) {
    // The object may carry either kind of control; a missing one is skipped.
    if (auto* button = GetComponent<platform::Button>()) button->interactable = usable;
    if (auto* toggle = GetComponent<platform::Toggle>()) toggle->interactable = usable;
    // Inverted: the lock object is active while the control is not usable.
    if (platform::GameObject* lock = Lock.Get()) lock->SetActive(!usable);
}

void LevelSelectionButton::LockButton() {
    SetUsable(false);
}

void LevelSelectionButton::UnlockButton() {
    SetUsable(true);
}

}  // namespace railsite
