#pragma once
// Components: the behaviour attached to game objects. Every hook is optional; the engine learns at
// creation which ones a class overrides and calls only those, so idle components cost nothing per
// frame.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEventData;
struct TypeInfo;
template <class T>
class TypeBuilder;

/// Hooks a class overrides, found at compile time.
enum HookBits : uint32_t {
    kHookAwake = 1u << 0,
    kHookOnEnable = 1u << 1,
    kHookStart = 1u << 2,
    kHookFixedUpdate = 1u << 3,
    kHookUpdate = 1u << 4,
    kHookLateUpdate = 1u << 5,
    kHookOnDisable = 1u << 6,
    kHookOnDestroy = 1u << 7,
    kHookTrigger = 1u << 8,
    kHookCollision = 1u << 9,
    // Pointer handlers: the UI sends an event to the nearest object up the hierarchy that has one.
    kHookPointerDown = 1u << 10,
    kHookPointerUp = 1u << 11,
    kHookPointerClick = 1u << 12,
    kHookDrag = 1u << 13,
};

class Component : public Object {
public:
    Component() = default;
    /// A copy belongs to no object until it is attached (Instantiate does that).
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    /// The object's name and tag.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;

    /// Enabled and on an object that is active in the hierarchy. Plain components count as enabled.
    bool isActiveAndEnabled() const;
    /// Plain components are always enabled; Behaviour overrides this.
    virtual bool IsEnabledSelf() const { return true; }

    const TypeInfo* GetTypeInfo() const { return type_; }

    // Hooks. Public so the engine can find which ones a class overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    /// The object's parent, or an ancestor's, changed.
    virtual void OnTransformParentChanged() {}

    // Invocation by name, in game time.
    /// Runs the method `method` of this component after `delay` seconds of game time.
    void Invoke(std::string_view method, float delay);
    /// Runs `method` after `delay` seconds, then every `period` seconds.
    void InvokeRepeating(std::string_view method, float delay, float period);
    /// Cancels every pending invocation of `method` on this component.
    void CancelInvoke(std::string_view method);
    /// Cancels every pending invocation on this component.
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    /// Starts a coroutine owned by this component; it runs at once up to its first wait. It stops
    /// when this component or its object is destroyed or deactivated.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    /// Calls `method` on every component of this object that has it; nothing when none has.
    void SendMessage(std::string_view method, const Value& arg = {}) const;

    uint32_t Hooks() const { return hooks_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentFactory;
    friend class SceneLoader;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t hooks_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;     // OnDestroy ran (or is about to)
    bool startQueued_ = false;
};

/// A component that can be switched on and off (`enabled`).
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    /// Switching calls OnEnable / OnDisable when the object is active.
    void SetEnabled(bool value);
    bool IsEnabledSelf() const override { return enabled_; }

private:
    friend class ComponentFactory;
    friend class SceneLoader;
    bool enabled_ = true;
};

/// Lets a class say which hooks it overrides without virtual calls at frame time.
template <class T>
constexpr uint32_t HooksOf() {
    uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>) h |= kHookAwake;
    if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>) h |= kHookOnEnable;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) h |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>) h |= kHookOnDisable;
    if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>) h |= kHookOnDestroy;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) h |= kHookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) h |= kHookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) h |= kHookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collision&)>)
        h |= kHookCollision;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(Collision&)>)
        h |= kHookCollision;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(Collision&)>)
        h |= kHookCollision;
    using PointerHook = void (Component::*)(PointerEventData&);
    if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), PointerHook>) h |= kHookPointerDown;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerUp), PointerHook>) h |= kHookPointerUp;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerClick), PointerHook>) h |= kHookPointerClick;
    if constexpr (!std::is_same_v<decltype(&T::OnDrag), PointerHook>) h |= kHookDrag;
    return h;
}

/// dynamic_cast<T*>(c), remembered per class of component. A failing dynamic_cast compares the
/// names of the classes it passes (the C++ library tells types apart by name), and the frame's
/// walks over the interface and the scene ask the same few classes the same questions many times
/// a frame. The answer, a pointer adjustment or none, depends only on the class of the complete
/// object.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
    const std::type_info* type = &typeid(*c);
    auto [at, added] = known.try_emplace(type, kNotA);
    if (added) {
        if (T* t = dynamic_cast<T*>(c)) at->second = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
    }
    return at->second == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at->second);
}

}  // namespace platform

#include "platform/core/GameObject.h"
