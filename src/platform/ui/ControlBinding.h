#pragma once
// Binds an on-screen control to an action of the input bindings (InputBindings): a key or pad
// control of the action presses the control the way a finger would (a pointer of its own at the
// control's centre, down with the key, up and clicking when the key lets go), but only when a
// finger could reach it there (nothing covers it). A small hint on the control shows the key or
// pad button for the device used last, and hides on touch screens. On a stick, the binding only
// shows the stick's keys: they move the stick through its axes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class InputState;
class Text;

class ControlBinding final : public Behaviour {
public:
    /// The action that presses this control ("Tool", "Pause"); empty on a stick.
    std::string action;
    /// The stick whose keys the hint shows ("Left", "Right"), when `action` is empty.
    std::string stick;
    /// The hint's badge (shown while there is something to show) and its label.
    Ref<GameObject> hint;
    Ref<Text> hintText;

    /// A bound key holding its control this frame.
    struct Finger {
        /// Stable while the key holds the control.
        int64_t key = 0;
        /// Screen pixels, origin bottom-left.
        Vector2 position{0, 0};
        /// False in the frame the key lets go (the release).
        bool held = false;
    };
    /// The fingers of every enabled binding this frame (the UI system runs them as pointers).
    static void Fingers(const InputState& input, std::vector<Finger>& out);

    static void Reflect(TypeBuilder<ControlBinding>& b);
    static void ResetClassState();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool wasHeld_ = false;
    int shownFor_ = -1;  // the device, action and stick the label was made for
    std::string labelAction_, labelStick_, label_;
    bool pressing_ = false;
    Vector2 point_{0, 0};
};

}  // namespace platform
