#pragma once
// What the player does in one frame, as plain data (from SDL, a replay file or the autoplay bot),
// and the per-frame state derived from it (down and up flags are per frame).
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Maths.h"

namespace platform {

/// One finger on the screen.
struct TouchPoint {
    /// Stays the same while the finger is down; a new touch gets a new id.
    int64_t id = 0;
    /// Screen pixels, origin bottom-left.
    Vector2 position{0, 0};

    bool operator==(const TouchPoint&) const = default;
};

/// Where the player's last input came from (hints on the controls follow it).
enum class InputDevice { Keyboard, Mouse, Gamepad, Touch };

/// One frame of input as a source delivers it.
struct InputFrame {
    /// Keys held this frame, by name ("w", "left alt", "escape", "f11").
    std::set<std::string> keys;
    /// Mouse buttons held (bit 0 primary).
    uint8_t buttons = 0;
    /// Fingers down, in the order they touched (a tap shorter than a frame is listed for one frame).
    std::vector<TouchPoint> touches;
    /// Pointer in screen pixels, origin bottom-left.
    Vector2 pointer{0, 0};
    /// Axis values this frame ("Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", ...).
    std::map<std::string, float> axes;
    /// Press and release the UI object at this path (through the pointer raycast).
    std::string clickPath;
    /// Hold the pointer on the UI object at this path this frame.
    std::string holdPath;
    /// Offset from the held object's centre in reference pixels (drag a joystick's thumb).
    Vector2 holdOffset{0, 0};
    bool quit = false;

    bool operator==(const InputFrame&) const = default;
};

/// Per-frame input state read through the Input facade. The mouse as game code reads it (button 0
/// and the pointer) includes the first finger, so a touch works wherever a click does; the UI reads
/// every finger and the mouse on their own.
class InputState {
public:
    /// Makes `frame` current; down and up flags compare it with the previous frame. Keys that the
    /// input bindings give the sticks move their axes, and pad buttons bound as the back key press
    /// "escape".
    void Apply(const InputFrame& frame);
    /// The frame as applied (with the bindings' keys and axes), the mouse without the fingers.
    const InputFrame& Current() const { return current_; }
    InputFrame& MutableCurrent() { return current_; }

    bool GetKey(const std::string& name) const { return current_.keys.count(name) > 0; }
    bool GetKeyDown(const std::string& name) const { return down_.count(name) > 0; }
    bool GetKeyUp(const std::string& name) const { return up_.count(name) > 0; }
    bool GetMouseButton(int b) const { return b >= 0 && b < 8 && ((mouseButtons_ >> b) & 1); }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 8 && ((buttonsDown_ >> b) & 1); }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 8 && ((buttonsUp_ >> b) & 1); }
    float GetAxis(const std::string& name) const;
    /// The mouse pointer, or the first finger while the mouse's primary button is up.
    Vector2 pointer() const { return mousePointer_; }
    const std::vector<TouchPoint>& touches() const { return current_.touches; }
    /// The device of the most recent key, button, stick, click or touch; the keyboard before any.
    InputDevice lastDevice() const { return device_; }
    /// Overrides the mouse (the UI layer resolves click-by-path requests this way).
    void OverridePointer(const Vector2& p, uint8_t buttons);

    /// While blocked, game code reading the Input facade sees nothing held, pressed or moved (a
    /// full-screen ad or a dialog has the player's attention). The UI's pointer and whatever reads
    /// this state directly (the ad's and the dialog's own keys) still see everything. Each Block
    /// is undone by one Unblock; several may overlap (a dialog under an ad).
    void Block() { ++blocks_; }
    void Unblock() {
        if (blocks_ > 0) --blocks_;
    }
    bool IsBlocked() const { return blocks_ > 0; }

private:
    void NoteDevice(const InputFrame& frame);
    void MergeMouse();

    InputFrame current_;
    std::set<std::string> down_, up_;
    uint8_t mouseButtons_ = 0;
    Vector2 mousePointer_{0, 0};
    uint8_t buttonsDown_ = 0, buttonsUp_ = 0;
    uint8_t previousButtons_ = 0;
    Vector2 previousRawPointer_{0, 0};
    InputDevice device_ = InputDevice::Keyboard;
    int blocks_ = 0;
};

/// Produces one InputFrame per frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Fills `frame` for frame number `frameIndex`; returns false when the source has ended.
    virtual bool Poll(int frameIndex, InputFrame& frame) = 0;
};

/// Reading the current input, as game code does.
class Input {
public:
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Named axis: "Mouse X", "Mouse Y" (pointer motion), "Mouse ScrollWheel", "Horizontal",
    /// "Vertical" (keys and left stick, -1..1). 0 when nothing moves it.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name); }
    /// Pointer in screen pixels, origin bottom-left, z = 0.
    static Vector3 mousePosition();
    /// Fingers on the screen (without fingers: 1 while the primary mouse button is held).
    static int touchCount();
    static InputDevice lastDevice();
};

}  // namespace platform
