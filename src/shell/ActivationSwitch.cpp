/*
 * Shared helpers for lists of object handles.
 */
#include "shell/ActivationSwitch.h"

#include <algorithm>

namespace railsite {

void ActivationSwitch::SetAll(const std::vector<platform::Ref<platform::GameObject>>& objects, bool active) {
    for (const auto& ref : objects) {
        if (platform::GameObject* go = ref.Get()) go->SetActive(active);
    }
}

bool ActivationSwitch::AllActive(const std::vector<platform::Ref<platform::GameObject>>& objects) {
    // An empty list gives true, as does one with only unset entries, so a caller waiting on this
    // goes ahead at once.
    return std::all_of(objects.begin(), objects.end(),
                       [](const auto& ref) { return !ref || ref->activeSelf(); });
}

}  // namespace railsite
