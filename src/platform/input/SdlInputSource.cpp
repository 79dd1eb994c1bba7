// Sections: names | set-up | events | the frame.
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

// Per-frame factors applied in Poll: 30 pixels of motion to the right read as 3.0 on "Mouse X",
// two wheel steps as 0.2 on "Mouse ScrollWheel".
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kWheelAxisPerStep = 0.1f;

// SDL_GameController buttons in the order scenes bind them as "joystick button N".
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
};

// The d-pad moves the focus in menus.
constexpr std::pair<SDL_GameControllerButton, const char*> kPadDirections[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "joystick dpad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "joystick dpad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "joystick dpad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "joystick dpad right"},
};

// The number in the name is the button's index in kPadButtons, so START at index 7 gives "joystick
// button 7" and reordering the table would break existing bindings. A button in neither table
// gives an empty name, which Press rejects and Release never finds in held_.
std::string PadButtonName(int button) {
    for (int i = 0; i < static_cast<int>(std::size(kPadButtons)); ++i)
        if (kPadButtons[i] == button) return "joystick button " + std::to_string(i);
    for (const auto& [b, name] : kPadDirections)
        if (b == button) return name;
    return {};
}

// Maps an SDL button to its bit in InputFrame::buttons; -1 marks a button frames do not carry, and
// PressButton and ReleaseButton both skip it.
int MouseBit(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// An axis at rest gets no entry in frame.axes, so a missing name stands for 0.
void PutAxis(InputFrame& frame, const char* name, float value) {
    if (value != 0.0f) frame.axes[name] = value;
}

// The stronger of two inputs for one axis, so keys and stick never cancel into nothing.
float Stronger(float a, float b) {
    // On a tie the first argument wins: 0.5 against -0.5 gives 0.5, where a sum would give 0.
    return std::abs(a) >= std::abs(b) ? a : b;
}

}  // namespace

// ---- names ---------------------------------------------------------------------------------

std::string SdlInputSource::KeyName(int32_t keycode) {
    if (keycode == SDLK_AC_BACK) return "escape";
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
    // The cast to unsigned char matters because SDL names are UTF-8 and std::tolower is undefined
    // for negative char values.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

// ---- set-up --------------------------------------------------------------------------------

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
    // Touches are read as touches; SDL's copies of mouse clicks as touches would count twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        Debug::LogError(std::string("input: SDL events are not available: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        // SDL counts subsystem starts, so the destructor may only quit this one if it was really
        // started here.
        initialisedController_ = true;
        // Pads already plugged in announce themselves with device-added events as well; opening
        // them here makes them work from the first frame.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    } else {
        Debug::LogWarning(std::string("input: gamepads are not available: ") + SDL_GetError());
    }
}

SdlInputSource::~SdlInputSource() {
    // Pads are closed while their subsystem is still running; the handles mean nothing after it
    // quits.
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    controllers_.clear();
    if (initialisedController_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputSource::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Keyed by instance id, because device indices shift as pads come and go while the id stays
    // the same for as long as the pad is connected.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad opened by the constructor is announced again by its device-added event; opening it
    // twice would need a second close.
    if (controllers_.count(id)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        controllers_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        Debug::Log(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
    }
}

void SdlInputSource::CloseController(int32_t instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    controllers_.erase(it);
    // held_ does not record which pad pressed a key, so all pad keys are let go here and none
    // stays down after the pad is gone. Release ignores the ones that were not held.
    for (int i = 0; i < static_cast<int>(std::size(kPadButtons)); ++i) Release(PadButtonName(kPadButtons[i]));
    for (const auto& [b, name] : kPadDirections) Release(name);
}

// ---- events --------------------------------------------------------------------------------

Vector2 SdlInputSource::ToPixels(float x, float y) const {
    // Mouse events come in window units, which differ from drawable pixels on high-DPI screens,
    // with Y growing downward. In an 800x600 window with a 1600x1200 drawable, (10, 0) becomes
    // (20, (600 - 1 - 0) * 2) = (20, 1198).
    int w = Screen::width, h = Screen::height, dw = 0, dh = 0;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
    }
    // With no window or an empty drawable the scale falls back to 1.
    if (dw <= 0 || dh <= 0) {
        dw = w;
        dh = h;
    }
    const float sx = w > 0 ? static_cast<float>(dw) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(dh) / h : 1.0f;
    return {x * sx, (static_cast<float>(h) - 1.0f - y) * sy};
}

Vector2 SdlInputSource::TouchToPixels(float nx, float ny) const {
    // SDL gives finger positions as 0..1 fractions of the window, so they scale straight to the
    // drawable: (0.25, 0.25) on 1600x1200 becomes (400, 900). The window size is used only when
    // the drawable is empty.
    int w = Screen::width, h = Screen::height;
    if (window_) {
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    }
    return {nx * static_cast<float>(w), (1.0f - ny) * static_cast<float>(h)};
}

void SdlInputSource::Press(const std::string& key) {
    if (key.empty()) return;
    // downSince_ records only a real change from up to down, so pressing a key already held does
    // not count as a new press.
    if (held_.insert(key).second) downSince_.insert(key);
}

void SdlInputSource::Release(const std::string& key) {
    if (!held_.erase(key)) return;
    // Down and up between two frames: the frame still sees the press.
    if (downSince_.count(key)) tapped_.insert(key);
}

void SdlInputSource::PressButton(int bit) {
    if (bit < 0) return;
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    // Same rule as Press, kept in bits: only a button that was up is marked as newly down.
    if (!(buttons_ & mask)) buttonsDownSince_ |= mask;
    buttons_ |= mask;
}

void SdlInputSource::ReleaseButton(int bit) {
    if (bit < 0) return;
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    // An up without a known down, such as the one following ReleaseAll, must not turn into a
    // click.
    if (!(buttons_ & mask)) return;
    buttons_ &= static_cast<uint8_t>(~mask);
    if (buttonsDownSince_ & mask) tappedButtons_ |= mask;
}

// Finished taps in tapped_, tappedButtons_ and tappedFingers_ survive, so the next frame still
// reports them. A press that is still down and that no frame has seen yet is dropped rather than
// turned into a tap.
void SdlInputSource::ReleaseAll() {
    held_.clear();
    downSince_.clear();
    buttons_ = 0;
    buttonsDownSince_ = 0;
    fingers_.clear();
}

// Can run several times between two Polls: motion, wheel steps and taps add up until Poll hands
// them out and resets them.
void SdlInputSource::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (onEvent) onEvent(event);
        HandleEvent(event);
    }
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Repeats are skipped because, after ReleaseAll, one would press a key again that was
            // just let go.
            if (!e.key.repeat) Press(KeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            Release(KeyName(e.key.keysym.sym));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            {
                const Vector2 p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // Both ends of the move go through ToPixels, so the scale and the Y flip apply to
                // the difference too: yrel -5 at scale 1 adds +5 to motion_.y.
                const Vector2 before = ToPixels(static_cast<float>(e.motion.x - e.motion.xrel),
                                                static_cast<float>(e.motion.y - e.motion.yrel));
                motion_ += p - before;
                pointer_ = p;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // A click also moves the pointer, so the frame that sees the button has the place of
            // the click even without a motion event.
            pointer_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                PressButton(MouseBit(e.button.button));
            else
                ReleaseButton(MouseBit(e.button.button));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL reports the opposite sign when the system flips scrolling; negating it keeps one
            // wheel direction on one sign.
            wheel_ +=
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            fingers_.push_back({{static_cast<int64_t>(e.tfinger.fingerId), TouchToPixels(e.tfinger.x, e.tfinger.y)}, true});
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
                return f.touch.id == static_cast<int64_t>(e.tfinger.fingerId);
            });
            // A finger that ReleaseAll dropped may still send events; they are ignored until it
            // comes down again.
            if (it == fingers_.end()) break;
            // The drag is measured against the finger's own old position, so it has to be added
            // before that position is overwritten. When the first finger lifts, the next one takes
            // over the drag without a jump.
            const Vector2 p = TouchToPixels(e.tfinger.x, e.tfinger.y);
            // The first finger also drags the view, as the mouse would.
            if (it == fingers_.begin()) motion_ += p - it->touch.position;
            it->touch.position = p;
            if (e.type == SDL_FINGERUP) {
                // Only a finger that no frame has listed yet counts as a tap. It is copied before
                // the erase, which invalidates `it`.
                if (it->downSinceFrame) tappedFingers_.push_back(it->touch);
                fingers_.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here but an instance id in the removed event, which is why
            // OpenController and CloseController take different numbers.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            Press(PadButtonName(e.cbutton.button));
            break;
        case SDL_CONTROLLERBUTTONUP:
            Release(PadButtonName(e.cbutton.button));
            break;
        case SDL_WINDOWEVENT:
            // Key and button releases may go to another window once focus is lost, so everything
            // is let go now.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            // quit_ is never reset, so every later frame asks to quit as well.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            break;
        case SDL_QUIT:
            quit_ = true;
            break;
        default:
            break;
    }
}

// ---- the frame -----------------------------------------------------------------------------

float SdlInputSource::StickAxis(int axis) const {
    float best = 0.0f;
    for (const auto& [id, pad] : controllers_) {
        const Sint16 raw = SDL_GameControllerGetAxis(static_cast<SDL_GameController*>(pad),
                                                     static_cast<SDL_GameControllerAxis>(axis));
        // The raw range is -32768..32767, so the lowest value would land just below -1 without the
        // clamp.
        float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
        const bool trigger =
            axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // The upper limit of 0.95 keeps the divisor 1 - dead away from zero, whatever
        // stickDeadZone is set to.
        const float dead = trigger ? 0.05f : std::clamp(stickDeadZone, 0.0f, 0.95f);
        const float m = std::abs(v);
        // The travel beyond the dead zone is stretched back to 0..1, so the value grows from 0
        // instead of jumping: with a dead zone of 0.2, a deflection of 0.6 gives (0.6 - 0.2) / 0.8
        // = 0.5.
        v = m < dead ? 0.0f : std::copysign((m - dead) / (1.0f - dead), v);
        // With several pads the strongest deflection wins; with none the axis reads 0.
        best = Stronger(best, v);
    }
    return best;
}

bool SdlInputSource::Poll(int /*frameIndex*/, InputFrame& frame) {
    // Events are drained first so the frame includes everything up to this moment, and so SDL's
    // pad state is current when the sticks are read below.
    Pump();
    frame = InputFrame{};
    frame.keys = held_;
    // A key that went down and up since the last frame is in tapped_ but no longer in held_;
    // joining the two sets shows it for exactly this frame.
    frame.keys.insert(tapped_.begin(), tapped_.end());
    frame.buttons = static_cast<uint8_t>(buttons_ | tappedButtons_);
    frame.pointer = pointer_;
    for (Finger& f : fingers_) {
        frame.touches.push_back(f.touch);
        // Once listed, a finger that lifts later must not be listed again as a tap.
        f.downSinceFrame = false;
    }
    // Finished taps come after the fingers still down, even if they touched first.
    frame.touches.insert(frame.touches.end(), tappedFingers_.begin(), tappedFingers_.end());
    tappedFingers_.clear();
    frame.quit = quit_;

    const float leftX = StickAxis(SDL_CONTROLLER_AXIS_LEFTX);
    const float leftY = -StickAxis(SDL_CONTROLLER_AXIS_LEFTY);  // SDL's Y grows downward
    const float rightX = StickAxis(SDL_CONTROLLER_AXIS_RIGHTX);
    const float rightY = -StickAxis(SDL_CONTROLLER_AXIS_RIGHTY);

    PutAxis(frame, "Horizontal", leftX);
    PutAxis(frame, "Vertical", leftY);
    // Mouse and stick add up: 20 pixels plus a half-deflected right stick at the default 0.5 give
    // 2.0 + 0.25 = 2.25. The stick's share is per frame and not scaled by frame time.
    PutAxis(frame, "Mouse X", motion_.x * kMouseAxisPerPixel + rightX * stickToMouseAxis);
    PutAxis(frame, "Mouse Y", motion_.y * kMouseAxisPerPixel + rightY * stickToMouseAxis);
    PutAxis(frame, "Mouse ScrollWheel", wheel_ * kWheelAxisPerStep);
    PutAxis(frame, "Left Stick X", leftX);
    PutAxis(frame, "Left Stick Y", leftY);
    PutAxis(frame, "Right Stick X", rightX);
    PutAxis(frame, "Right Stick Y", rightY);
    PutAxis(frame, "Throttle", StickAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    PutAxis(frame, "Brake", StickAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));

    // Only what happened since the last frame is reset, and only after it has been copied into
    // `frame`. Held keys, buttons, fingers and the pointer carry over to the next Poll.
    tapped_.clear();
    downSince_.clear();
    tappedButtons_ = 0;
    buttonsDownSince_ = 0;
    motion_ = Vector2(0.0f);
    wheel_ = 0.0f;
    return true;
}

}  // namespace platform
