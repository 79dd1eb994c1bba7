#pragma once
// The player's driving input, merged from the keys of the input bindings' driving actions
// ("Throttle", "Reverse", "Left", "Right", "Brake": WASD, arrows and space by default), the gamepad's
// stick and triggers, and the on-screen driving panel's held buttons. It sits below both the panel (a UI widget) and the driving
// controller (the kit), which meet only here.

namespace platform {

class DrivingInput {
public:
    enum class PanelButton { Throttle, Reverse, Left, Right, Brake, Count };
    /// The on-screen panel reports its held buttons every frame.
    static void SetPanelHeld(PanelButton button, bool held);
    /// -1 (full reverse) .. 1 (full throttle).
    static float Throttle();
    /// -1 (left) .. 1 (right).
    static float Steer();
    /// 0 .. 1.
    static float Brake();
    /// Clears the panel state (a scene load).
    static void Reset();
};

}  // namespace platform
