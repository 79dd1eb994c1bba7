/*
 * Switches its listed objects on each time it is enabled; nothing here switches them off when it
 * is disabled.
 */
#include "shell/EnableOnEnable.h"

#include "platform/core/TypeInfo.h"
#include "shell/ActivationSwitch.h"

namespace railsite {

void EnableOnEnable::Reflect(platform::TypeBuilder<EnableOnEnable>& b) {
    b.Field("ToEnable", &EnableOnEnable::ToEnable);
}

void EnableOnEnable::OnEnable() {
    ActivationSwitch::SetAll(ToEnable, true);
}

}  // namespace railsite
