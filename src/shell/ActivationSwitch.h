#pragma once
// Switching a list of objects on or off, skipping entries that are unset or already destroyed.
#include <vector>

#include "platform/core/GameObject.h"

namespace railsite {

class ActivationSwitch {
public:
    static void SetAll(const std::vector<platform::Ref<platform::GameObject>>& objects, bool active);
    /// True when every set entry is active itself (unset entries count as active).
    static bool AllActive(const std::vector<platform::Ref<platform::GameObject>>& objects);
};

}  // namespace railsite
