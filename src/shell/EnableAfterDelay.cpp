/*
 * Start schedules Enable once, and Enable switches the listed objects on.
 */
#include "shell/EnableAfterDelay.h"

#include "platform/core/TypeInfo.h"
#include "shell/ActivationSwitch.h"

namespace railsite {

void EnableAfterDelay::Reflect(platform::TypeBuilder<EnableAfterDelay>& b) {
    b.Field("Objects", &EnableAfterDelay::Objects).Field("Delay", &EnableAfterDelay::Delay);
    b.Method("Enable", &EnableAfterDelay::Enable);
}

void EnableAfterDelay::Start() {
    // The string repeats the name registered in Reflect, so both must be renamed together.
    Invoke("Enable", Delay);
}

void EnableAfterDelay::Enable() {
    ActivationSwitch::SetAll(Objects, true);
}

}  // namespace railsite
