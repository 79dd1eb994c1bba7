/*
 * Chains two timed calls: Start schedules Perform, and Perform schedules TurnOff, so Duration
 * counts from the moment the parameter is set, not from the start.
 */
#include "shell/SetState.h"

#include "platform/core/TypeInfo.h"
#include "platform/ui/Animator.h"

namespace railsite {

void SetState::Reflect(platform::TypeBuilder<SetState>& b) {
    b.Field("Anim", &SetState::Anim)
        .Field("Duration", &SetState::Duration)
        .Field("boolStateName", &SetState::boolStateName)
        .Field("value", &SetState::value)
        .Field("Delay", &SetState::Delay);
    b.Method("Perform", &SetState::Perform);
    b.Method("TurnOff", &SetState::TurnOff);
}

void SetState::Start() {
    Invoke("Perform", Delay);
}

void SetState::Perform() {
    if (platform::Animator* anim = Anim.Get()) anim->SetBool(boolStateName, value);
    // A Duration of 0 still schedules TurnOff.
    if (Duration >= 0.0f) Invoke("TurnOff", Duration);
}

void SetState::TurnOff() {
    // Writes the opposite of value, not what the parameter held before Perform.
    if (platform::Animator* anim = Anim.Get()) anim->SetBool(boolStateName, !value);
}

}  // namespace railsite
