#include "platform/core/InputState.h"

#include "platform/core/Engine.h"

namespace platform {

void InputState::Apply(const InputFrame& frame) {
    down_.clear();
    up_.clear();
    for (auto& k : frame.keys) {
        if (!current_.keys.count(k)) down_.insert(k);
    }
    for (auto& k : current_.keys) {
        if (!frame.keys.count(k)) up_.insert(k);
    }
    buttonsDown_ = static_cast<uint8_t>(frame.buttons & ~previousButtons_);
    buttonsUp_ = static_cast<uint8_t>(~frame.buttons & previousButtons_);
    previousButtons_ = frame.buttons;
    current_ = frame;
}

void InputState::OverridePointer(const Vector2& p, uint8_t buttons) {
    current_.pointer = p;
    // Recompute the button edges against the previous frame with the overridden buttons.
    uint8_t prev = static_cast<uint8_t>((current_.buttons & ~buttonsDown_) | buttonsUp_);
    buttonsDown_ = static_cast<uint8_t>(buttons & ~prev);
    buttonsUp_ = static_cast<uint8_t>(~buttons & prev);
    current_.buttons = buttons;
    previousButtons_ = buttons;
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
Vector3 Input::mousePosition() {
    Vector2 p = Engine::Get().Input().pointer();
    return {p.x, p.y, 0.0f};
}

}  // namespace platform
