#pragma once
// A button that acts while it is held: onDown when a pointer presses it, onUp when that pointer's
// press ends (wherever it is then; other fingers on it change nothing). A driving-panel button also reports its state to DrivingInput
// every frame.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

enum class DrivingPanelButton { None, Throttle, Reverse, Left, Right, Brake };

class HoldButton final : public Selectable {
public:
    SceneEvent onDown;
    SceneEvent onUp;
    /// The driving control this button holds (None: only the events).
    DrivingPanelButton drivingButton = DrivingPanelButton::None;

    static void Reflect(TypeBuilder<HoldButton>& b);
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;
    void Update() override;

    bool isHeld() const { return held_; }

private:
    void Release();
    void Report() const;
    bool held_ = false;
    int owner_ = 0;  // the pointer that holds it
};

}  // namespace platform
