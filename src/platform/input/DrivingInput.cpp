#include "platform/input/DrivingInput.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/InputBindings.h"
#include "platform/core/InputState.h"

namespace platform {

namespace {

std::array<bool, static_cast<size_t>(DrivingInput::PanelButton::Count)> g_panel{};

bool Panel(DrivingInput::PanelButton b) {
    return g_panel[static_cast<size_t>(b)];
}

// The keys of a driving action, as the input bindings name them (the pad drives through its axes);
// none while the game's input is blocked.
bool KeysHeld(const char* action) {
    if (!Engine::Current() || Engine::Get().Input().IsBlocked()) return false;
    return InputBindings::Current().Held(Engine::Get().Input(), action, false);
}

float Axis(const char* name) {
    return Engine::Current() ? Input::GetAxis(name) : 0.0f;
}

float Clamp1(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

void DrivingInput::SetPanelHeld(PanelButton button, bool held) {
    size_t i = static_cast<size_t>(button);
    if (i < g_panel.size()) g_panel[i] = held;
}

float DrivingInput::Throttle() {
    // The gamepad's right trigger arrives as the "Throttle" axis (0..1).
    float v = Axis("Vertical") + Axis("Throttle");
    if (KeysHeld("Throttle") || Panel(PanelButton::Throttle)) v += 1.0f;
    if (KeysHeld("Reverse") || Panel(PanelButton::Reverse)) v -= 1.0f;
    return Clamp1(v);
}

float DrivingInput::Steer() {
    float v = Axis("Horizontal");
    if (KeysHeld("Right") || Panel(PanelButton::Right)) v += 1.0f;
    if (KeysHeld("Left") || Panel(PanelButton::Left)) v -= 1.0f;
    return Clamp1(v);
}

float DrivingInput::Brake() {
    if (KeysHeld("Brake") || Panel(PanelButton::Brake)) return 1.0f;
    return std::clamp(Axis("Brake"), 0.0f, 1.0f);  // the gamepad's left trigger
}

void DrivingInput::Reset() {
    g_panel.fill(false);
}

}  // namespace platform
