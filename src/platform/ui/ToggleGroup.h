#pragma once
// Radio behaviour for toggles: switching one on switches the others of the group off.
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Toggle;

class ToggleGroup final : public Behaviour {
public:
    /// Clicking the toggle that is on may switch it off (leaving none on).
    bool allowSwitchOff = false;

    static void Reflect(TypeBuilder<ToggleGroup>& b);

    /// `toggle` came on: every other toggle of the group goes off.
    void NotifyToggleOn(Toggle& toggle);
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    bool AnyTogglesOn() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
