#pragma once
// Keyboard and gamepad use of the UI. The arrows, the d-pad and the left stick move the focus
// between the controls a pointer could reach; Enter or gamepad A presses the focused one; on a
// slider or a drop-down, left and right change its value. Escape or gamepad B is the back key
// (BackKeyDown), except when it closes an open drop-down list. The focused control gets a ring
// while the keys are in use; touching or moving the pointer hides it.
//
// A scene switches navigation on by placing this component (usually on its EventSystem object).
// The UI system runs it once a frame, right after the pointer.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"
#include "platform/render/RenderFrame.h"

namespace platform {

class InputState;
class Selectable;
struct UIEntry;

class FocusNavigation final : public Behaviour {
public:
    /// When set, only controls under these objects take the focus (a scene whose arrows also
    /// drive lists its pause screen and dialogs here); empty: every reachable control.
    std::vector<Ref<GameObject>> roots;
    /// The control focused first, when it can take the focus; otherwise the top-left one.
    Ref<GameObject> firstSelected;
    /// Colour of the ring around the focused control.
    Color focusColor{1.0f, 1.0f, 1.0f, 0.95f};
    /// Seconds a held direction waits before it repeats, then seconds between repeats (real time:
    /// dialogs slow game time down).
    float repeatDelay = 0.45f;
    float repeatInterval = 0.12f;

    static void Reflect(TypeBuilder<FocusNavigation>& b);

    /// The navigation of the scene (the last enabled one), or null.
    static FocusNavigation* current();
    /// One frame of keys (the UI system calls it after the pointer).
    static void RunFrame(InputState& input);
    /// True in the frame the back key (Escape, gamepad B) went down, unless navigation used it.
    static bool BackKeyDown();
    /// The control with a visible focus ring, or null.
    static GameObject* ShownFocus();
    /// Appends the ring drawn under `entry`, the focused control's first graphic.
    static void AppendRing(const UIEntry& entry, std::vector<UiItem>& out);
    /// Forgets which frame's back key was used (each run starts afresh).
    static void ResetClassState();

    void OnEnable() override;
    void OnDisable() override;

    /// Focuses `object` (a control) and shows the ring; null clears the focus.
    void Focus(GameObject* object);
    /// Every control that can take the focus now: interactable, within `roots`, and the top-most
    /// thing under its centre.
    std::vector<Selectable*> Candidates() const;

private:
    enum class Direction { None, Up, Down, Left, Right };
    void Run(InputState& input);
    Direction HeldDirection(const InputState& input) const;
    Direction RepeatedDirection(const InputState& input);
    void Move(Direction d);
    void Submit();
    bool Adjust(Selectable& control, Direction d);
    void FocusFirst();
    Selectable* Focused() const;
    bool TakesFocus(const Selectable& s) const;
    /// Whether `s` is on a canvas of its own, outside the roots', that covers the screen's centre.
    bool OverTheRoots(const Selectable& s) const;

    Ref<GameObject> focus_;  // used when the scene has no EventSystem
    Direction held_ = Direction::None;
    float nextRepeat_ = 0.0f;  // Time::unscaledTime of the next repeat
    bool ringShown_ = false;
    Vector2 lastPointer_{0.0f, 0.0f};
};

}  // namespace platform
