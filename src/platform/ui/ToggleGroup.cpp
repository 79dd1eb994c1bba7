/*
 * Holds the registered toggles of a group and, when one comes on, switches off the rest through
 * SetIsOn, so their listeners run.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/core/TypeInfo.h"
#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& b) {
    b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Register(Toggle& toggle) {
    // A repeated call leaves a single entry.
    for (auto& t : toggles_) {
        if (t == &toggle) return;
    }
    toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t == &toggle; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Works on a copy because SetIsOn runs listeners, which may enable or disable toggles and so
    // change toggles_ during the loop.
    std::vector<Ref<Toggle>> others = toggles_;
    for (auto& t : others) {
        Toggle* other = t.Get();
        if (other && other != &toggle && other->isOn) other->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn; });
}

}  // namespace platform
