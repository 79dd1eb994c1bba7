/*
 * Turns a click into onClick; the pointer handler and the reflected Press share one path, so both
 * respect the interactable check.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeInfo.h"

namespace platform {

void Button::Reflect(TypeBuilder<Button>& b) {
    b.Base<Selectable>();
    b.Field("onClick", &Button::onClick);
    b.Method("Press", &Button::Press);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform
