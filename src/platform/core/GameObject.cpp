/*
 * Builds game objects, keeps their active state in step down the tree, and finds components and
 * objects. SetActive records an object's own flag, and UpdateActiveInHierarchy combines it with
 * the parent's and tells the engine about each change before going on to the children. Until an
 * object is live, flag changes and new components are only stored. The static searches scan the
 * engine's object list and see active objects only.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace platform {

// The Transform is wired by hand rather than through Attach, and comes first in the component
// list. The raw pointer stays good after the move because only ownership changes hands.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto t = std::unique_ptr<Component>(new Transform());
    t->gameObject_ = this;
    t->type_ = &TypeOf<Transform>();
    transform_ = static_cast<Transform*>(t.get());
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (!live_) return;
    GameObject* parent = parentObject();
    // A root counts as having an active parent, so its own flag decides alone.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now) {
            Engine::Get().ObjectActivated(*this);
        } else {
            Engine::Get().ObjectDeactivated(*this);
        }
    }
    // Children may re-parent from inside a hook: walk a copy.
    std::vector<Transform*> children;
    for (int i = 0; i < transform_->childCount(); ++i) children.push_back(transform_->GetChild(i));
    for (Transform* c : children) {
        // A child that a hook moved elsewhere is skipped. The member is read again rather than
        // `now`, since a hook may have switched this object meanwhile.
        if (c->parent() == transform_) c->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Debug::LogError("AddComponent: type '" + type.name + "' cannot be created (abstract)");
        return nullptr;
    }
    return Attach(type.create());
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    if (!c->type_) {
        // Looks up the runtime type, not Component. An unregistered type keeps a null type and no
        // hooks.
        const TypeInfo* info = TypeRegistry::Find(typeid(*c));
        c->type_ = info;
        c->hooks_ = info ? info->hooks : 0;
    }
    components_.push_back(std::move(component));
    if (live_) Engine::Get().ComponentAdded(*c);
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_) {
        if (type.isInstance(*c)) return c.get();
    }
    return nullptr;
}

void GameObject::SendMessage(std::string_view method, const Value& arg) {
    // Copy the list: a method may add or remove components.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    // A component destroyed by an earlier call gives null here, and one added meanwhile is not
    // called.
    for (auto& r : targets) {
        Component* c = r.Get();
        if (!c || !c->GetTypeInfo()) continue;
        if (const MethodInfo* m = c->GetTypeInfo()->FindMethod(method)) m->call(*c, arg);
    }
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(Component*)>& fn) const {
    // Objects that are not live have never had their active flag worked out, so they are visited
    // regardless.
    if (!includeInactive && live_ && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (fn(c.get())) return;
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
        bool stop = false;
        // The inner visit returns nothing, so the wrapper records the stop to end the outer walk
        // too.
        transform_->GetChild(i)->gameObject()->VisitHierarchy(includeInactive, [&](Component* c) {
            stop = fn(c);
            return stop;
        });
        if (stop) return;
    }
}

// Compares from the last part upwards. For "/A/B" the object must be "B", its parent "A", and that
// parent a root; plain "A/B" also matches below other objects.
static bool MatchesPath(const GameObject& go, std::string_view path) {
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    const GameObject* current = &go;
    while (true) {
        size_t slash = path.rfind('/');
        std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!current || current->name != part) return false;
        if (slash == std::string_view::npos) return !anchored || current->parentObject() == nullptr;
        path = path.substr(0, slash);
        current = current->parentObject();
    }
}

GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    // The last part, "B" in "A/B", rejects most objects before the walk up the parents.
    std::string_view last = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    for (auto& go : Engine::Get().Objects()) {
        if (!go->activeInHierarchy_ || go->name != last) continue;
        if (MatchesPath(*go, path)) return go.get();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (auto& go : Engine::Get().Objects()) {
        if (go->activeInHierarchy_ && go->tag == t) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (auto& go : Engine::Get().Objects()) {
        if (go->activeInHierarchy_ && go->tag == t) out.push_back(go.get());
    }
    return out;
}

}  // namespace platform
