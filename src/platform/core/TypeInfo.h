#pragma once
// Run-time type information of component classes: a factory, a copy function (Instantiate), a
// field table (scene data sets fields by name) and a method table (invocation, messages and scene
// wiring reach methods by name). Every game type is registered in one place, src/app.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Maths.h"
#include "platform/core/Value.h"

namespace platform {

class GameObject;
class Transform;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Quaternion,  // written as Euler angles in scene data
    Color,
    Enum,       // an int with names
    LayerMask,  // an int of layer bits; scene data may give layer numbers or names
    ObjectRef,
    ComponentRef,  // Ref<T> to a component; refType says which class (Transform included)
    ObjectRefList,
    ComponentRefList,
    StringList,
    FloatList,
    IntList,
    Vector3List,
    Event,
    Record,      // a plain record with its own field table (recordType)
    RecordList,  // a std::vector of such records
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    /// The field inside one object: pass a component as its Component*, a record as itself.
    std::function<void*(void*)> address;
    const TypeInfo* refType = nullptr;      // ComponentRef(List): the referenced class
    const TypeInfo* recordType = nullptr;   // Record(List): the record's class
    /// RecordList, on the list's address: makes it `count` fresh records / the record at `index` /
    /// the number of records.
    std::function<void(void*, size_t)> resetRecords;
    std::function<void*(void*, size_t)> recordAt;
    std::function<size_t(void*)> recordCount;
    std::vector<std::string> enumNames;     // Enum: the names of 0, 1, 2, ...
    // The reference functions take the object holding the field as `address` does: a component as
    // its Component*, a record as itself.
    /// ObjectRef / ComponentRef: sets the reference (null when the object is of the wrong type).
    std::function<void(void*, Object*)> assignRef;
    /// ObjectRefList / ComponentRefList: appends a reference, or empties the list.
    std::function<void(void*, Object*)> appendRef;
    std::function<void(void*)> clearList;
    /// Every object id the field holds (references, lists, event targets, the references inside
    /// records), for remapping clones.
    std::function<void(void*, const std::function<void(ObjectId&)>&)> visitRefs;
};

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::function<bool(const Component&)> isInstance;
    uint32_t hooks = 0;
    bool abstract = false;
    /// A plain record, not a component: it lives inside a component's field or a resource file and
    /// has fields only (no references, methods or hooks).
    bool record = false;
    /// Registered on first use under its C++ name; a later Register gives it its real name.
    bool provisionalName = false;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
};

template <class M>
struct FieldKindOf;
template <> struct FieldKindOf<bool> { static constexpr FieldKind value = FieldKind::Bool; };
template <> struct FieldKindOf<int> { static constexpr FieldKind value = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind value = FieldKind::Float; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind value = FieldKind::String; };
template <> struct FieldKindOf<Vector2> { static constexpr FieldKind value = FieldKind::Vector2; };
template <> struct FieldKindOf<Vector3> { static constexpr FieldKind value = FieldKind::Vector3; };
template <> struct FieldKindOf<Quaternion> { static constexpr FieldKind value = FieldKind::Quaternion; };
template <> struct FieldKindOf<Color> { static constexpr FieldKind value = FieldKind::Color; };
template <> struct FieldKindOf<std::vector<std::string>> { static constexpr FieldKind value = FieldKind::StringList; };
template <> struct FieldKindOf<std::vector<float>> { static constexpr FieldKind value = FieldKind::FloatList; };
template <> struct FieldKindOf<std::vector<int>> { static constexpr FieldKind value = FieldKind::IntList; };
template <> struct FieldKindOf<std::vector<Vector3>> { static constexpr FieldKind value = FieldKind::Vector3List; };

/// A layer mask field (bit i set: layer i takes part).
struct LayerMask {
    int value = 0;
    bool Contains(int layer) const { return (value >> layer) & 1; }
};
template <> struct FieldKindOf<LayerMask> { static constexpr FieldKind value = FieldKind::LayerMask; };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {
    using Target = T;
};

class TypeRegistry {
public:
    /// The type information of `name`, or null.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const std::vector<const TypeInfo*>& All();

    /// Registers T under `name` (its Reflect, if any, fills the tables). Registering again returns
    /// the existing entry.
    template <class T>
    static TypeInfo& Register(std::string name);

    /// T's information, registering it under its C++ name when nobody registered it yet.
    template <class T>
    static const TypeInfo& Of();

private:
    static TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    static TypeInfo* FindMutable(std::type_index type);
    static void Rename(TypeInfo& info, std::string name);
};

/// A plain record: a class with a field table that is not a component.
template <class T>
concept IsRecord = std::is_class_v<T> && !std::is_base_of_v<Component, T> &&
                   requires(TypeBuilder<T>& b) { T::Reflect(b); };
template <class T>
struct IsRecordList : std::false_type {};
template <IsRecord R>
struct IsRecordList<std::vector<R>> : std::true_type {
    using Record = R;
};

/// Fills one class's tables; used from its `static void Reflect(TypeBuilder<T>&)`.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Inherits the fields and methods of the registered base class B.
    template <class B>
    TypeBuilder& Base() {
        const TypeInfo& b = TypeRegistry::Of<B>();
        info_.base = &b;
        info_.fields.insert(info_.fields.begin(), b.fields.begin(), b.fields.end());
        info_.methods.insert(info_.methods.begin(), b.methods.begin(), b.methods.end());
        return *this;
    }

    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.address = [member](void* self) -> void* { return &(Self(self).*member); };
        static_assert(std::is_base_of_v<Component, T> || !std::is_same_v<M, SceneEvent>,
                      "events belong to components, not to records");
        if constexpr (std::is_enum_v<M>) {
            static_assert(sizeof(M) == sizeof(int));
            f.kind = FieldKind::Enum;
        } else if constexpr (IsRef<M>::value) {
            using Target = typename IsRef<M>::Target;
            if constexpr (std::is_same_v<M, Ref<GameObject>>) {
                f.kind = FieldKind::ObjectRef;
            } else {
                f.kind = FieldKind::ComponentRef;
                f.refType = &TypeRegistry::Of<Target>();
            }
            f.assignRef = [member](void* self, Object* o) {
                (Self(self).*member) = Ref<Target>(dynamic_cast<Target*>(o));
            };
            f.visitRefs = [member](void* self, const std::function<void(ObjectId&)>& fn) {
                fn((Self(self).*member).MutableId());
            };
        } else if constexpr (IsRefList<M>::value) {
            using Target = typename IsRefList<M>::Target;
            if constexpr (std::is_same_v<M, std::vector<Ref<GameObject>>>) {
                f.kind = FieldKind::ObjectRefList;
            } else {
                f.kind = FieldKind::ComponentRefList;
                f.refType = &TypeRegistry::Of<Target>();
            }
            f.appendRef = [member](void* self, Object* o) {
                (Self(self).*member).push_back(Ref<Target>(dynamic_cast<Target*>(o)));
            };
            f.clearList = [member](void* self) { (Self(self).*member).clear(); };
            f.visitRefs = [member](void* self, const std::function<void(ObjectId&)>& fn) {
                for (auto& r : Self(self).*member) fn(r.MutableId());
            };
        } else if constexpr (std::is_same_v<M, SceneEvent>) {
            f.kind = FieldKind::Event;
            f.visitRefs = [member](void* self, const std::function<void(ObjectId&)>& fn) {
                for (auto& call : (Self(self).*member).calls) fn(call.target.MutableId());
            };
        } else if constexpr (IsRecord<M>) {
            f.kind = FieldKind::Record;
            f.recordType = &TypeRegistry::Of<M>();
            f.visitRefs = [member, type = f.recordType](void* self, const std::function<void(ObjectId&)>& fn) {
                VisitRecordRefs(*type, &(Self(self).*member), fn);
            };
        } else if constexpr (IsRecordList<M>::value) {
            using R = typename IsRecordList<M>::Record;
            f.kind = FieldKind::RecordList;
            f.recordType = &TypeRegistry::Of<R>();
            f.resetRecords = [](void* list, size_t count) {
                auto& v = *static_cast<std::vector<R>*>(list);
                v.clear();
                v.resize(count);
            };
            f.recordAt = [](void* list, size_t index) -> void* { return &(*static_cast<std::vector<R>*>(list))[index]; };
            f.recordCount = [](void* list) { return static_cast<std::vector<R>*>(list)->size(); };
            f.visitRefs = [member, type = f.recordType](void* self, const std::function<void(ObjectId&)>& fn) {
                for (R& record : Self(self).*member) VisitRecordRefs(*type, &record, fn);
            };
        } else {
            f.kind = FieldKindOf<M>::value;
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// An enum field with the names of its values 0, 1, 2, ...
    template <class C, class M>
    TypeBuilder& Enum(std::string name, M C::*member, std::vector<std::string> names) {
        Field(std::move(name), member);
        info_.fields.back().enumNames = std::move(names);
        return *this;
    }

    /// A method reachable by name, without argument or with one bool, int, float, string or
    /// object argument.
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        info_.methods.push_back(
            {std::move(name), ArgKind::None, [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Method(std::string name, void (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        MethodInfo m;
        m.name = std::move(name);
        if constexpr (std::is_same_v<Arg, bool>) m.arg = ArgKind::Bool;
        else if constexpr (std::is_same_v<Arg, int>) m.arg = ArgKind::Int;
        else if constexpr (std::is_same_v<Arg, float>) m.arg = ArgKind::Float;
        else if constexpr (std::is_same_v<Arg, std::string>) m.arg = ArgKind::String;
        else m.arg = ArgKind::Object;
        m.call = [method](Component& c, const Value& v) {
            (static_cast<T&>(c).*method)(ValueAs<Arg>(v));
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    /// Any callable taking (T&) reachable by name.
    TypeBuilder& Action(std::string name, std::function<void(T&)> fn) {
        info_.methods.push_back(
            {std::move(name), ArgKind::None, [fn](Component& c, const Value&) { fn(static_cast<T&>(c)); }});
        return *this;
    }

    template <class Arg>
    static Arg ValueAs(const Value& v) {
        if constexpr (std::is_same_v<Arg, bool>) {
            if (auto* b = std::get_if<bool>(&v)) return *b;
            if (auto* i = std::get_if<int>(&v)) return *i != 0;
            return false;
        } else if constexpr (std::is_same_v<Arg, int>) {
            if (auto* i = std::get_if<int>(&v)) return *i;
            if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
            if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
            return 0;
        } else if constexpr (std::is_same_v<Arg, float>) {
            if (auto* f = std::get_if<float>(&v)) return *f;
            if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
            return 0.0f;
        } else if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::get_if<std::string>(&v)) return *s;
            return std::string();
        } else if constexpr (std::is_pointer_v<Arg>) {
            using P = std::remove_pointer_t<Arg>;
            if (auto* r = std::get_if<Ref<Object>>(&v)) return dynamic_cast<P*>(r->Get());
            return nullptr;
        } else {
            static_assert(sizeof(Arg) == 0, "unsupported method argument type");
        }
    }

private:
    /// The object behind a field table's `self` pointer (see FieldInfo::address).
    static void VisitRecordRefs(const TypeInfo& type, void* record, const std::function<void(ObjectId&)>& fn) {
        for (const FieldInfo& sub : type.fields) {
            if (sub.visitRefs) sub.visitRefs(record, fn);
        }
    }
    static T& Self(void* self) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T&>(*static_cast<Component*>(self));
        } else {
            return *static_cast<T*>(self);
        }
    }

    TypeInfo& info_;
};

template <class T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::Reflect(b); };

template <class T>
TypeInfo& TypeRegistry::Register(std::string name) {
    if (TypeInfo* existing = FindMutable(typeid(T))) {
        if (existing->provisionalName) Rename(*existing, std::move(name));
        return *existing;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(new T()); };
        } else {
            info->abstract = true;
        }
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
            info->clone = [](const Component& c) {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
        }
        info->hooks = HooksOf<T>();
    } else {
        info->record = true;
        info->abstract = true;
        info->isInstance = [](const Component&) { return false; };
    }
    TypeInfo& ref = Insert(std::move(info));
    if constexpr (HasReflect<T>) {
        TypeBuilder<T> builder(ref);
        T::Reflect(builder);
    }
    return ref;
}

template <class T>
const TypeInfo& TypeRegistry::Of() {
    if (const TypeInfo* t = Find(typeid(T))) return *t;
    TypeInfo& info = Register<T>(typeid(T).name());
    info.provisionalName = true;
    return info;
}

template <class T>
const TypeInfo& TypeOf() {
    return TypeRegistry::Of<T>();
}

}  // namespace platform
