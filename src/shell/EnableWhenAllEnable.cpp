/*
 * Tests the watched objects in each LateUpdate and switches the others on while all are active.
 */
#include "shell/EnableWhenAllEnable.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "shell/ActivationSwitch.h"

namespace railsite {

void EnableWhenAllEnable::Reflect(platform::TypeBuilder<EnableWhenAllEnable>& b) {
    b.Field("ToCheck", &EnableWhenAllEnable::ToCheck)
        .Field("ToEnable", &EnableWhenAllEnable::ToEnable)
        .Field("SelfDestructAfter", &EnableWhenAllEnable::SelfDestructAfter);
}

void EnableWhenAllEnable::LateUpdate() {
    if (!ActivationSwitch::AllActive(ToCheck)) return;
    // Unless the object destroys itself below, this repeats every frame the test passes, so
    // entries switched off elsewhere come back on.
    ActivationSwitch::SetAll(ToEnable, true);
    if (SelfDestructAfter) platform::Destroy(gameObject());
}

}  // namespace railsite
