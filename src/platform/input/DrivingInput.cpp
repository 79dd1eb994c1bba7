#include "platform/input/DrivingInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "platform/core/Engine.h"
#include "platform/core/InputState.h"

namespace platform {

namespace {

std::array<bool, static_cast<size_t>(DrivingInput::PanelButton::Count)> g_panel{};

bool Panel(DrivingInput::PanelButton b) {
    return g_panel[static_cast<size_t>(b)];
}

bool AnyKey(std::initializer_list<const char*> names) {
    if (!Engine::Current()) return false;
    for (const char* n : names) {
        if (Input::GetKey(n)) return true;
    }
    return false;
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
    if (AnyKey({"w", "up"}) || Panel(PanelButton::Throttle)) v += 1.0f;
    if (AnyKey({"s", "down"}) || Panel(PanelButton::Reverse)) v -= 1.0f;
    return Clamp1(v);
}

float DrivingInput::Steer() {
    float v = Axis("Horizontal");
    if (AnyKey({"d", "right"}) || Panel(PanelButton::Right)) v += 1.0f;
    if (AnyKey({"a", "left"}) || Panel(PanelButton::Left)) v -= 1.0f;
    return Clamp1(v);
}

float DrivingInput::Brake() {
    if (AnyKey({"space"}) || Panel(PanelButton::Brake)) return 1.0f;
    return std::clamp(Axis("Brake"), 0.0f, 1.0f);  // the gamepad's left trigger
}

void DrivingInput::Reset() {
    g_panel.fill(false);
}

}  // namespace platform
