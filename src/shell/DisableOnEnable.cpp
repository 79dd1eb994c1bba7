/*
 * Switches its listed objects off each time it is enabled; nothing here switches them on again
 * when it is disabled.
 */
#include "shell/DisableOnEnable.h"

#include "platform/core/TypeInfo.h"
#include "shell/ActivationSwitch.h"

namespace railsite {

void DisableOnEnable::Reflect(platform::TypeBuilder<DisableOnEnable>& b) {
    b.Field("ToDisable", &DisableOnEnable::ToDisable);
}

void DisableOnEnable::OnEnable() {
    ActivationSwitch::SetAll(ToDisable, false);
}

}  // namespace railsite
