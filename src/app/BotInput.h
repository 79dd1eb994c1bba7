#pragma once
// The autoplay bot's hands: one set of gestures (press a control, hold it, push a stick, drive)
// made with the mouse, the keyboard, a gamepad or fingers, exactly as that device reaches the game
// (InputFrame keys, axes, touches and the UI requests of the mouse). Keys and pad buttons are the
// ones the input bindings give each on-screen control.
#include <map>
#include <string>

#include "platform/core/Maths.h"
#include "platform/core/InputState.h"

namespace railsite {

class BotInput {
public:
    enum class Mode { Mouse, Keys, Gamepad, Touch };
    /// "mouse", "keys", "gamepad" or "touch".
    static bool Parse(const std::string& name, Mode& out);

    explicit BotInput(Mode mode) : mode_(mode) {}
    Mode mode() const { return mode_; }

    /// What the bot does until End() goes into `frame`.
    void Begin(platform::InputFrame& frame);
    /// Gives this frame's fingers their ids: a finger held on since the last frame keeps its own.
    void End();

    /// Holds the control at `path` this frame (a press starts with the first frame and ends with
    /// the first frame it is not held). With the mouse this is a press of the UI object by path.
    void Hold(const std::string& path);
    /// Holds the pointer or a finger on the control at `path`, `offset` reference pixels from its
    /// centre (a slider takes the value there). Keys and pads have no pointer: nothing.
    void HoldAt(const std::string& path, platform::Vector2 offset);
    /// Clicks with the mouse (a request by path: down this frame, up the next).
    void ClickWithMouse(const std::string& path);
    /// The menu keys of this device: "up", "down", "left", "right" move the focus (or change a
    /// focused slider or drop-down), "submit" presses the focused control, "back" is the back key.
    void MenuKey(const std::string& key);
    /// Whether pressing the control at `path` takes the focus keys: keys or a pad, and no binding
    /// of its own.
    bool PressesByFocus(const std::string& path) const;
    /// Pushes the on-screen stick at `path`, deflection -1..1 on each axis. Keys press in the share
    /// of frames that the deflection asks for, or, when the direction matters more than the amount
    /// (walking), hold the keys of the nearest of eight directions.
    void Stick(const std::string& path, platform::Vector2 deflection, bool direction = false);
    /// Drives the current machine: steer -1 (left), 0 or 1, throttle -1 (reverse), 0 or 1, brake.
    void Drive(int steer, int throttle, bool brake);

private:
    void Finger(const std::string& key, const platform::Vector2& screenPoint);
    void Control(const std::string& action);
    void PressPad(const std::string& control);

    Mode mode_;
    platform::InputFrame* frame_ = nullptr;
    std::map<std::string, platform::Vector2> fingers_;  // this frame's fingers by what they touch
    std::map<std::string, int64_t> fingerIds_;          // the fingers down since earlier frames
    int64_t nextFinger_ = 1;
    std::map<std::string, platform::Vector2> keyDuty_;  // per stick, the share of presses owed
};

}  // namespace railsite
