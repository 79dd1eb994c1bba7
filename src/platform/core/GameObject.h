#pragma once
// A game object: name, tag, layer, active flag, a Transform and an ordered list of components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace platform {

class Component;
class Transform;
struct TypeInfo;

/// The type information of T (registered on first use).
template <class T>
const TypeInfo& TypeOf();

class GameObject final : public Object {
public:
    /// Creates an active object in the active scene (under `parent` when given).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    std::string name;
    /// "Untagged" unless set.
    std::string tag = "Untagged";
    /// Layer 0..31; layer 2 is "Ignore Raycast".
    int layer = 0;

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every parent's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes components not yet awake (Awake, OnEnable; Start before their next Update).
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    /// True while its destroy takes effect (OnDisable and OnDestroy of its components see it set).
    bool isBeingDestroyed() const { return pendingDestroy_; }

    /// Adds a component of type T (Awake and OnEnable run at once when the object is active).
    template <class T>
    T* AddComponent();
    /// Adds a component of a registered type by its type information.
    Component* AddComponent(const TypeInfo& type);

    /// First component that is a T (derived classes count), or null.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// First T on this object or a descendant (active ones unless includeInactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// First T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const;

    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Calls `method` on every component that has it; silently nothing when none has.
    void SendMessage(std::string_view method, const Value& arg = {});

    /// An active object by name, or by a path "A/B" (a leading "/" anchors at a root). Inactive
    /// objects are skipped.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// Calls `fn` on the components of this object and its descendants, depth first, until it
    /// returns true. Inactive branches are skipped unless includeInactive.
    void VisitHierarchy(bool includeInactive, const std::function<bool(Component*)>& fn) const;
    /// The parent's object, or null for a root.
    GameObject* parentObject() const;

    /// Scene this object belongs to (-1 for objects kept across loads).
    int sceneHandle() const { return scene_; }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneLoader;
    friend class ComponentFactory;
    explicit GameObject(std::string objectName);

    Component* Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once the object is live in an active branch
    bool live_ = false;               // handed to the engine (not a staging copy of the loader)
    bool pendingDestroy_ = false;
    int scene_ = 0;
};

}  // namespace platform

#include "platform/core/TypeInfo.h"

namespace platform {

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](Component* c) {
        found = ComponentCast<T>(c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](Component* c) {
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parentObject()) {
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->template GetComponent<T>() : nullptr;
}

}  // namespace platform
