#pragma once
// An on/off switch: a click flips it (in a group, only to on unless the group allows none), and
// its check graphic is shown while it is on.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class ToggleGroup;

class Toggle final : public Selectable {
public:
    bool isOn = true;
    /// Runs after every change of isOn (the new state is in isOn).
    SceneEvent onValueChanged;
    /// Shown while on (its fade alpha is 1 on, 0 off).
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;

    static void Reflect(TypeBuilder<Toggle>& b);
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

    /// Sets the state; onValueChanged runs when it changed.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

private:
    void Apply(bool value, bool notify);
    void ShowGraphic();
    Ref<ToggleGroup> registeredGroup_;
};

}  // namespace platform
