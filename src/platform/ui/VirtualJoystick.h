#pragma once
// The on-screen joystick: a ring with a thumb that follows the finger inside it. Its axes are the
// thumb's offset, -1..1, exactly 0 while nobody touches it.
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class VirtualJoystick final : public Graphic {
public:
    /// "Horizontal" or "Vertical": -1..1; 0 at rest. Any other name reads 0.
    float GetAxis(const std::string& axis) const;
    Vector2 Direction() const { return value_; }

    /// The thumb object moved inside the ring (optional).
    Ref<GameObject> handle;
    /// Thumb travel as a fraction of the ring's radius.
    float handleRange = 1.0f;
    /// Deflections below this read 0.
    float deadZone = 0.0f;
    /// Gamepad stick feeding this joystick when no finger is on it: "Left", "Right" or "".
    std::string gamepadStick;

    static void Reflect(TypeBuilder<VirtualJoystick>& b);
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;
    void Update() override;

    /// Sets the deflection directly (tests, gamepad).
    void SetValue(const Vector2& v);
    /// True while a finger is on the stick.
    bool isTouched() const { return touched_; }
    /// The ring is drawn as a disc in `color`.
    void Draw(const UIDrawContext& ctx, std::vector<UiItem>& out) const override;

private:
    void Follow(const Vector2& screenPoint);
    Vector2 value_{0, 0};
    bool touched_ = false;
    int owner_ = 0;  // the pointer that touched it
};

}  // namespace platform
