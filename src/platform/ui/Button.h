#pragma once
// A push button: a click (press and release on it) runs onClick while it is interactable.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button final : public Selectable {
public:
    SceneEvent onClick;

    static void Reflect(TypeBuilder<Button>& b);
    void OnPointerClick(PointerEventData& e) override;
    /// Runs onClick as a click would (when interactable).
    void Press();
};

}  // namespace platform
