#pragma once
// Input from SDL: keyboard, mouse, touch and gamepads, one InputFrame per frame.
//
// Names and units: keys by SDL's key name in lower case ("w", "left alt", "escape", "space", "up",
// "f11"); the device back key reads as "escape". Mouse buttons: bit 0 left, 1 right, 2 middle. The
// pointer is in drawable pixels with the origin at the bottom-left. "Mouse X"/"Mouse Y" are the
// pointer's motion this frame in pixels * 0.1 (Y up), plus the right stick; "Mouse ScrollWheel" is
// wheel steps * 0.1. Every finger is a touch of its own (InputFrame::touches, in the order they came
// down); the first finger's motion also moves "Mouse X"/"Mouse Y". SDL's mouse events made from
// touches are ignored, so nothing counts twice. A press released within the same frame is still
// seen: it is held for that frame and released on the next (a finger likewise).
//
// Gamepads: the left stick makes "Horizontal"/"Vertical" (-1..1; keys join them through the input
// bindings);
// the sticks also appear on their own as "Left Stick X/Y" and "Right Stick X/Y" (Y up; on-screen
// joysticks bound to the right stick read these); the triggers are "Throttle" (right) and "Brake"
// (left), 0..1;
// A, B, X, Y, the shoulders, Back and Start are the keys "joystick button 0".."joystick button 7";
// the d-pad is "joystick dpad up", "... down", "... left" and "... right".
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/InputState.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

class SdlInputSource final : public InputSource {
public:
    /// Pointer coordinates are mapped through `window` (its drawable size and height); without one
    /// they are taken as pixels of a Screen::width x Screen::height target.
    explicit SdlInputSource(SDL_Window* window = nullptr);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    /// Drains SDL's event queue (Pump) and fills `frame`. Never ends by itself: a closed window
    /// sets frame.quit.
    bool Poll(int frameIndex, InputFrame& frame) override;
    /// Drains SDL's event queue into the held state without making a frame (a paused window still
    /// learns about focus and keys).
    void Pump();
    /// Handles one event as Pump would (tests; a loop that reads events itself).
    void HandleEvent(const SDL_Event& event);
    /// Lets go of every key, button and touch (focus lost: nothing stays stuck down).
    void ReleaseAll();

    /// Called with every event drained, before it is handled (the window loop watches window
    /// events and F11 here).
    std::function<void(const SDL_Event&)> onEvent;

    /// Stick deflections below this read 0, as a fraction of full travel (0.2 by default).
    float stickDeadZone = 0.2f;
    /// "Mouse X"/"Mouse Y" per frame at full right-stick deflection (0.5, like 5 pixels of mouse).
    float stickToMouseAxis = 0.5f;

    /// Key name of an SDL key code as frames carry it ("left alt"); empty for unknown keys.
    static std::string KeyName(int32_t keycode);

private:
    Vector2 ToPixels(float x, float y) const;
    Vector2 TouchToPixels(float nx, float ny) const;
    void Press(const std::string& key);
    void Release(const std::string& key);
    void PressButton(int bit);
    void ReleaseButton(int bit);
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    float StickAxis(int axis) const;

    SDL_Window* window_ = nullptr;
    bool initialisedController_ = false;
    std::set<std::string> held_;
    std::set<std::string> tapped_;     // went down and up since the last frame: held for one frame
    std::set<std::string> downSince_;  // went down since the last frame
    uint8_t buttons_ = 0;
    uint8_t tappedButtons_ = 0;
    uint8_t buttonsDownSince_ = 0;
    Vector2 pointer_{0, 0};
    Vector2 motion_{0, 0};  // pixels since the last frame, Y up
    float wheel_ = 0.0f;
    struct Finger {
        TouchPoint touch;
        bool downSinceFrame = false;
    };
    std::vector<Finger> fingers_;         // down now, in the order they came down
    std::vector<TouchPoint> tappedFingers_;  // down and up since the last frame: listed once
    bool quit_ = false;
    std::map<int32_t, void*> controllers_;  // instance id -> SDL_GameController*
};

}  // namespace platform
