#pragma once
// A control the pointer can use: it can be switched off (interactable), and it tints its target
// graphic by state (normal, highlighted under the pointer, pressed, selected, disabled).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class Graphic;

class Selectable : public Behaviour {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    /// The graphic tinted by state; when unset, the first graphic on this object.
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Scales the state colours, usually 1.
    float colorMultiplier = 1.0f;

    static void Reflect(TypeBuilder<Selectable>& b);
    void OnEnable() override;
    void OnDisable() override;

    /// interactable, enabled, on an active object, and no CanvasGroup above turns interaction off.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    SelectionState currentSelectionState() const;
    /// The pointer is over this control (or over a child of it that it handles).
    bool isPointerInside() const { return hovered_; }
    /// A press on this control has not been released yet.
    bool isPointerDown() const { return pressed_; }

    /// Sets the target graphic's tint from the current state.
    void RefreshTint();
    /// RefreshTint on every enabled control (before drawing).
    static void RefreshAllTints();
    /// Every enabled control on an active object, in the order they were enabled.
    static std::vector<Selectable*> AllEnabled();

private:
    friend class UISystem;
    Graphic* Target() const;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace platform
