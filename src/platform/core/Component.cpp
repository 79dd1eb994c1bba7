/*
 * Forwards a component's calls to the two objects that do the work. Questions about name, tag,
 * transform or activity go to the owning GameObject and give an empty, null or false answer while
 * there is none. Timed calls and coroutines go to the Engine.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace platform {

// The owner and the life cycle flags are not copied and keep their defaults, so the copy begins as
// unattached and not yet awoken.
Component::Component(const Component& other) : Object(other), type_(other.type_), hooks_(other.hooks_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const {
    return gameObject_ && gameObject_->activeInHierarchy() && IsEnabledSelf();
}

// The period of -1 marks a single call; InvokeRepeating passes a real one.
void Component::Invoke(std::string_view method, float delay) { Engine::Get().Invoke(*this, method, delay, -1.0f); }

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    Engine::Get().Invoke(*this, method, delay, period);
}

void Component::CancelInvoke(std::string_view method) {
    // An empty name means every method to the engine, as the overload below uses it, so it must
    // not get through here.
    if (method.empty()) return;
    Engine::Get().CancelInvoke(*this, method);
}

void Component::CancelInvoke() { Engine::Get().CancelInvoke(*this, {}); }

bool Component::IsInvoking(std::string_view method) const { return Engine::Get().IsInvoking(*this, method); }
bool Component::IsInvoking() const { return Engine::Get().IsInvoking(*this, {}); }

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
    return Engine::Get().StartCoroutine(*this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineHandle handle) { Engine::Get().StopCoroutine(handle); }
void Component::StopAllCoroutines() { Engine::Get().StopCoroutines(*this); }

void Component::SendMessage(std::string_view method, const Value& arg) const {
    if (gameObject_) gameObject_->SendMessage(method, arg);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an owner or a current engine only the flag changes, and no hook is triggered from
    // here.
    if (gameObject() && Engine::Current()) Engine::Get().BehaviourEnabledChanged(*this);
}

}  // namespace platform
