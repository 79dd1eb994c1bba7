/*
 * Adds the offsets of the object's AnimatorState components to its resting pose. Update fades the
 * enabled states in or out according to their bools, sums the weighted offsets and writes the
 * result to the transform. The base pose is read only while nothing animates; otherwise the
 * offsets of one frame would become part of the base of the next.
 */
#include "platform/ui/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/AnimatorState.h"

namespace platform {

void Animator::Reflect(TypeBuilder<Animator>& b) {
    b.Field("speed", &Animator::speed).Field("unscaledTime", &Animator::unscaledTime);
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}

// A name that was never set reads as false, so a state that waits for false plays without any
// SetBool.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Update() {
    Transform* t = transform();
    std::vector<AnimatorState*> states = gameObject()->GetComponents<AnimatorState>();
    if (!animating_) {
        // At rest the pose belongs to whoever else moves the object; remember it as the base.
        basePosition_ = t->localPosition();
        baseRotation_ = t->localRotation();
        baseScale_ = t->localScale();
    }
    const float dt = (unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
    Vector3 position = basePosition_, euler(0, 0, 0), scale = baseScale_;
    bool any = false;
    for (AnimatorState* s : states) {
        if (!s->enabled()) continue;
        const bool playing = GetBool(s->parameter) == s->value;
        // With a duration of 0.5 and dt of 0.1 the step is 0.2, a full fade in five updates. A
        // duration of 0 switches in one.
        const float step = s->duration > 0.0f ? dt / s->duration : 1.0f;
        s->blend_ = Mathf::MoveTowards(s->blend_, playing ? 1.0f : 0.0f, step);
        if (playing && s->loop) s->phase_ += step;
        // The phase is kept during the fade-out and restarts once the state has faded completely.
        if (!playing && s->blend_ <= 0.0f) s->phase_ = 0.0f;
        const float w = s->Weight();
        if (s->blend_ > 0.0f) any = true;
        position += s->positionOffset * w;
        euler += s->rotationOffset * w;
        scale += s->scaleOffset * w;
    }
    // When the last blend reaches 0, animating_ is still true, so the pose is written one final
    // time before the object is left alone.
    if (!any && !animating_) return;
    t->SetLocalPosition(position);
    t->SetLocalRotation(baseRotation_ * Quat::Euler(euler));
    t->SetLocalScale(scale);
    animating_ = any;
}

void Animator::OnDisable() {
    if (!animating_) return;
    // Leave the object at rest, not stuck half-way through a state.
    Transform* t = transform();
    t->SetLocalPosition(basePosition_);
    t->SetLocalRotation(baseRotation_);
    t->SetLocalScale(baseScale_);
    animating_ = false;
    // With blend and phase at 0, the states fade in from the start when the animator is enabled
    // again.
    for (AnimatorState* s : gameObject()->GetComponents<AnimatorState>()) s->blend_ = s->phase_ = 0.0f;
}

}  // namespace platform
