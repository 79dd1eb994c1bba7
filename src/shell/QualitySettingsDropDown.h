#pragma once
// The graphics quality drop-down: keeps the chosen level under "QualityLevel" and applies it to
// the engine at once. With no options of its own it lists the engine's levels.
#include "platform/core/Component.h"

namespace platform {
class Dropdown;
}

namespace railsite {

class QualitySettingsDropDown final : public platform::Behaviour {
public:
    /// The drop-down of its own object, found when it starts.
    platform::Ref<platform::Dropdown> Quality;

    static void Reflect(platform::TypeBuilder<QualitySettingsDropDown>& b);
    void Start() override;

    /// Drop-down to the stored level (a level outside the list is brought into it, with one
    /// warning), then SetValue.
    void SetInitialValue();
    /// Stores the drop-down's choice and switches the engine to it.
    void SetValue();
    /// Back to level 1 (a fresh installation starts at 0).
    void ResetToDefault();
};

}  // namespace railsite
