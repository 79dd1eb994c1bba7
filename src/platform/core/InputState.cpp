/*
 * Turns raw input frames into the state the game and the UI read. Apply notes the device, lets the
 * bindings add to a copy of the frame, compares its keys with the frame before for the down and up
 * flags, then merges the first finger into the mouse. OverridePointer may then replace the mouse
 * within the same frame. The Input functions read the engine's InputState, most of them through
 * ForGame, which hides it while input is blocked.
 */
#include "platform/core/InputState.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/InputBindings.h"

namespace platform {

namespace {

bool IsPadKey(const std::string& key) {
    return key.rfind("joystick button ", 0) == 0;
}

// A stick or trigger pushed this far counts as using the pad (below it may be a resting stick's noise).
constexpr float kPadAxisInUse = 0.3f;
constexpr const char* kPadAxes[] = {"Left Stick X", "Left Stick Y", "Right Stick X",
                                    "Right Stick Y", "Throttle",     "Brake"};

}  // namespace

// Needs current_ to still hold the frame before, because keys and buttons count only when newly
// pressed. Later checks win: a stick held past the threshold beats a new key, and a finger on the
// screen beats both.
void InputState::NoteDevice(const InputFrame& frame) {
    const bool mouseDown = (frame.buttons & ~current_.buttons) != 0;
    const bool mouseMoved = frame.pointer != previousRawPointer_;
    if (mouseDown || mouseMoved || !frame.clickPath.empty() || !frame.holdPath.empty())
        device_ = InputDevice::Mouse;
    for (const std::string& key : frame.keys) {
        if (current_.keys.count(key)) continue;
        device_ = IsPadKey(key) ? InputDevice::Gamepad : InputDevice::Keyboard;
    }
    for (const char* axis : kPadAxes) {
        auto it = frame.axes.find(axis);
        if (it != frame.axes.end() && std::abs(it->second) >= kPadAxisInUse) device_ = InputDevice::Gamepad;
    }
    if (!frame.touches.empty()) device_ = InputDevice::Touch;
}

void InputState::Apply(const InputFrame& raw) {
    NoteDevice(raw);
    // Kept apart from current_.pointer, which OverridePointer may change; comparing with that
    // would read as mouse movement.
    previousRawPointer_ = raw.pointer;
    InputFrame frame = raw;
    InputBindings::Current().Derive(frame);
    down_.clear();
    up_.clear();
    for (auto& k : frame.keys) {
        if (!current_.keys.count(k)) down_.insert(k);
    }
    for (auto& k : current_.keys) {
        if (!frame.keys.count(k)) up_.insert(k);
    }
    // Comes after both loops, which need the old and the new key sets.
    current_ = std::move(frame);
    MergeMouse();
}

// A finger sets bit 0: with no button before, touching gives buttonsDown_ 1, and lifting it next
// frame gives buttonsUp_ 1. Each call moves previousButtons_ on, so repeating it alone would erase
// the edges.
void InputState::MergeMouse() {
    mouseButtons_ = static_cast<uint8_t>(current_.buttons | (current_.touches.empty() ? 0u : 1u));
    const bool mouseHeld = (current_.buttons & 1u) != 0;
    mousePointer_ = mouseHeld || current_.touches.empty() ? current_.pointer : current_.touches.front().position;
    buttonsDown_ = static_cast<uint8_t>(mouseButtons_ & ~previousButtons_);
    buttonsUp_ = static_cast<uint8_t>(~mouseButtons_ & previousButtons_);
    previousButtons_ = mouseButtons_;
}

// Undoes this frame's edges to recover the earlier buttons: held 1 with down 1 gives 0, held 0
// with up 1 gives 1. Fingers still merge in afterwards.
void InputState::OverridePointer(const Vector2& p, uint8_t buttons) {
    // The edges are measured against the frame before, as if the source had delivered these buttons.
    const uint8_t before = static_cast<uint8_t>((mouseButtons_ & ~buttonsDown_) | buttonsUp_);
    current_.pointer = p;
    current_.buttons = buttons;
    previousButtons_ = before;
    MergeMouse();
}

float InputState::GetAxis(const std::string& name) const {
    auto it = current_.axes.find(name);
    return it == current_.axes.end() ? 0.0f : it->second;
}

namespace {
/// The state game code reads, or null while it is blocked.
const InputState* ForGame() {
    const InputState& state = Engine::Get().Input();
    return state.IsBlocked() ? nullptr : &state;
}
}  // namespace

bool Input::GetKey(const std::string& name) { return ForGame() && ForGame()->GetKey(name); }
bool Input::GetKeyDown(const std::string& name) { return ForGame() && ForGame()->GetKeyDown(name); }
bool Input::GetKeyUp(const std::string& name) { return ForGame() && ForGame()->GetKeyUp(name); }
bool Input::GetMouseButton(int b) { return ForGame() && ForGame()->GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return ForGame() && ForGame()->GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return ForGame() && ForGame()->GetMouseButtonUp(b); }
float Input::GetAxis(const std::string& name) { return ForGame() ? ForGame()->GetAxis(name) : 0.0f; }
// Does not go through ForGame, so the pointer stays readable while input is blocked.
Vector3 Input::mousePosition() {
    Vector2 p = Engine::Get().Input().pointer();
    return {p.x, p.y, 0.0f};
}
int Input::touchCount() {
    const InputState* input = ForGame();
    if (!input) return 0;
    if (!input->touches().empty()) return static_cast<int>(input->touches().size());
    return input->GetMouseButton(0) ? 1 : 0;
}
InputDevice Input::lastDevice() { return Engine::Get().Input().lastDevice(); }

}  // namespace platform
