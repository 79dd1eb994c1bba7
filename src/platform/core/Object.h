#pragma once
// Base of everything the scene holds (game objects and components), and the weak handles that
// refer to them. A handle carries the slot's generation, so once its object is destroyed it reads
// as none instead of dangling.
#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

/// Identity of a live object: a slot index and the generation the slot had when it was filled.
struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    /// A copy is a new object with its own identity.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }
    /// Unique number of this object for the run (never reused).
    uint64_t GetInstanceID() const { return serial_; }

    /// The live object of `id`, or null when it was destroyed.
    static Object* Resolve(ObjectId id);

private:
    void Register();
    ObjectId id_;
    uint64_t serial_ = 0;
};

/// Weak handle to a live object of type T (a GameObject or a component). Reads as none after the
/// object is destroyed. Cheap to copy: two integers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or null when unset or destroyed.
    T* Get() const {
        if (id_.index == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId Id() const { return id_; }
    /// For the engine's remapping of cloned references.
    ObjectId& MutableId() { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace platform
