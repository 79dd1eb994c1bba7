#pragma once
// Which keys and gamepad controls do what, from one file a player can edit
// (<assets>/input/bindings.json): per action (an on-screen button's job: "Tool", "Pause", ...) the
// keys and pad controls that press it; per on-screen stick the keys that push it; and the "Back"
// action, whose pad controls act as the device back key ("escape"). A missing file means the
// built-in defaults (the same as the shipped file); a broken one is reported once, naming the file
// and the entry, and the defaults are used instead.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Maths.h"

namespace platform {

class InputState;
struct InputFrame;
enum class InputDevice;

/// What presses one action.
struct ActionBinding {
    /// Key names as frames carry them ("tab", "space", "return").
    std::vector<std::string> keys;
    /// Pad controls: "a", "b", "x", "y", "lb", "rb", "back", "start" (buttons), "lt", "rt"
    /// (triggers past half way) and "ls up", "ls down", "ls left", "ls right", "rs ..." (a stick
    /// pushed past half way).
    std::vector<std::string> pad;

    bool operator==(const ActionBinding&) const = default;
};

/// The keys that push one on-screen stick, and the pad stick that drives it ("ls" or "rs").
struct StickBinding {
    std::vector<std::string> up, left, down, right;
    std::string pad;

    bool operator==(const StickBinding&) const = default;
};

class InputBindings {
public:
    /// By action name.
    std::map<std::string, ActionBinding> actions;
    /// "Left" (its keys make "Horizontal"/"Vertical") and "Right" ("Right Stick X"/"Right Stick Y").
    std::map<std::string, StickBinding> sticks;

    /// The bindings of <Application::dataPath>/input/bindings.json, read on first use (and again
    /// when the assets folder changes).
    static const InputBindings& Current();
    /// The built-in bindings.
    static InputBindings Defaults();
    /// Reads a bindings document; false with `error` naming `file` and the entry that is wrong.
    static bool Parse(const std::string& text, const std::string& file, InputBindings& out, std::string& error);
    /// Forgets the bindings read so far (the next Current() reads the file again).
    static void ResetClassState();

    /// Adds what the bindings make of the frame's keys and pad: stick axes pushed by keys (the
    /// stronger of key and stick wins) and "escape" while a pad control bound to "Back" is held.
    void Derive(InputFrame& frame) const;
    /// True while one of the action's keys (or, with `pad`, its pad controls) is held.
    bool Held(const InputState& input, const std::string& action, bool pad = true) const;
    /// True while a key of the action is held, in a frame's key set.
    bool KeyHeld(const std::set<std::string>& keys, const std::string& action) const;

    /// A short label of the action's first key or pad control for `device` ("Tab", "Space", "A",
    /// "LB"); empty on touch screens and for an action without a binding there.
    std::string Hint(const std::string& action, InputDevice device) const;
    /// The keys of a stick ("WASD") or its pad stick ("LS"); empty on touch screens.
    std::string StickHint(const std::string& stick, InputDevice device) const;

    /// The key a pad button arrives as ("a" -> "joystick button 0"); empty for triggers, sticks and
    /// unknown names.
    static std::string PadKey(const std::string& control);
    /// True for every name ActionBinding::pad accepts.
    static bool IsPadControl(const std::string& control);
    /// True while `control` is held in `frame`.
    static bool PadHeld(const InputFrame& frame, const std::string& control);
    /// How a key reads on a hint ("tab" -> "Tab", "w" -> "W", "up" -> an arrow).
    static std::string KeyLabel(const std::string& key);
};

}  // namespace platform
