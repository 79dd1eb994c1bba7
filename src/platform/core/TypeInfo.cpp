/*
 * Holds the process-wide tables of registered type information and answers lookups by name or C++
 * type. Insert enters a new TypeInfo in the tables and hands over its ownership; the finders then
 * give out plain pointers to it. No TypeInfo is destroyed before the tables are, so those pointers
 * stay valid until then.
 */
#include "platform/core/TypeInfo.h"

#include <map>

#include "platform/core/Transform.h"

namespace platform {
namespace {

struct Tables {
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::vector<const TypeInfo*> all;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

// Built on the first call, so lookups and registrations work in whatever order static objects
// start up.
Tables& T() {
    static Tables tables;
    return tables;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    // Later entries are the derived class's own: they win over inherited ones of the same name.
    for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
        if (it->name == method) return &*it;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = T().byName.find(name);
    return it == T().byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = T().byType.find(type);
    return it == T().byType.end() ? nullptr : it->second;
}

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto it = T().byType.find(type);
    return it == T().byType.end() ? nullptr : it->second;
}

void TypeRegistry::Rename(TypeInfo& info, std::string name) {
    // The map is keyed by name, so the old key must go while info.name still holds it.
    T().byName.erase(info.name);
    info.name = std::move(name);
    info.provisionalName = false;
    T().byName[info.name] = &info;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() { return T().all; }

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    // Taken before the move empties info; growing the vectors moves pointers, not the TypeInfo
    // itself.
    TypeInfo* raw = info.get();
    T().byType[raw->cppType] = raw;
    T().byName[raw->name] = raw;
    T().all.push_back(raw);
    T().owned.push_back(std::move(info));
    return *raw;
}

}  // namespace platform
