#pragma once
// Turns its object from pointer movement while the primary button is held and the pointer is not
// over the user interface: yaw with clamped pitch, yaw alone, or pitch alone.
#include "platform/core/Component.h"

namespace platform {
class Transform;
}

namespace railsite {

class MouseLook2 final : public platform::Behaviour {
public:
    enum RotationAxes : int { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = MouseXAndY;
    /// Degrees per unit of "Mouse X" / "Mouse Y".
    float sensitivityX = 5.0f;
    float sensitivityY = 5.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    /// Bounds of `rotationY`, degrees.
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    /// Accumulated pitch in degrees; applied with its sign inverted, so a positive value looks up.
    float rotationY = 0.0f;

    static void Reflect(platform::TypeBuilder<MouseLook2>& b);
    void Start() override;
    void Update() override;

    /// Turns `t` from this frame's pointer movement by `axes` (a RotationAxes value); the
    /// free-fly screenshot camera turns the same way.
    static void Look(platform::Transform& t, int axes, float sensitivityX, float sensitivityY, float& rotationY,
                     float minimumY, float maximumY);
};

}  // namespace railsite
