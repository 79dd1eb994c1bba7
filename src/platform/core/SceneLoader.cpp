// Sections: names and paths | JSON values | building objects | references | entry points.
#include "platform/core/SceneLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace platform {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// ---- names and paths -----------------------------------------------------------------------

const char* kLayerNames[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
                               "Vehicle", "Terrain", "Rock", "Character", "Tool", "Trigger", "Marker", ""};

struct LoadFailure {
    std::string message;
};

std::string ObjectPath(const GameObject* go) {
    std::string path;
    for (const GameObject* g = go; g; g = g->parentObject()) path = "/" + g->name + path;
    return path;
}

/// Everything one file load needs to report errors and resolve references.
struct Context {
    std::string file;
    std::vector<GameObject*> roots;  // the file's top objects
    std::vector<std::unique_ptr<GameObject>>* objects;
    /// One step from a component down to a record that holds a reference: the record field,
    /// and the item for a record list.
    struct RecordStep {
        const FieldInfo* field;
        size_t index;
    };
    struct PendingRef {
        Component* component;
        std::vector<RecordStep> path;  // empty: the field is the component's own
        const FieldInfo* field;
        json value;
        GameObject* owner;
        std::string where;
    };
    std::vector<PendingRef> refs;
    std::vector<std::string>* prefabStack;

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw LoadFailure{"file '" + file + "'" + (where.empty() ? "" : ", " + where) + ": " + what};
    }
};

std::string Where(const GameObject* go, const Component* c = nullptr, const std::string& field = {}) {
    std::string w = "object '" + ObjectPath(go) + "'";
    if (c && c->GetTypeInfo()) w += ", component '" + c->GetTypeInfo()->name + "'";
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

// ---- JSON values ---------------------------------------------------------------------------

const char* TypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

float AsFloat(const Context& ctx, const std::string& where, const json& v) {
    if (!v.is_number()) ctx.Fail(where, std::string("wants a number, got ") + TypeName(v));
    double d = v.get<double>();
    if (!std::isfinite(d)) ctx.Fail(where, "wants a finite number");
    return static_cast<float>(d);
}

int AsInt(const Context& ctx, const std::string& where, const json& v) {
    if (!v.is_number_integer() && !(v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()))
        ctx.Fail(where, std::string("wants an integer, got ") + TypeName(v));
    return static_cast<int>(v.get<double>());
}

Vector3 AsVec3(const Context& ctx, const std::string& where, const json& v) {
    if (!v.is_array() || v.size() != 3) ctx.Fail(where, std::string("wants a list of 3 numbers, got ") + TypeName(v));
    return {AsFloat(ctx, where, v[0]), AsFloat(ctx, where, v[1]), AsFloat(ctx, where, v[2])};
}

Quaternion AsRotation(const Context& ctx, const std::string& where, const json& v) {
    if (v.is_array() && v.size() == 4) {
        Quaternion q(AsFloat(ctx, where, v[3]), AsFloat(ctx, where, v[0]), AsFloat(ctx, where, v[1]),
                     AsFloat(ctx, where, v[2]));
        return Quat::Normalize(q);
    }
    return Quat::Euler(AsVec3(ctx, where, v));
}

Color AsColor(const Context& ctx, const std::string& where, const json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                unsigned value = 0;
                std::stringstream ss;
                ss << std::hex << s.substr(1);
                ss >> value;
                if (!ss.fail()) {
                    if (s.size() == 7) value = (value << 8) | 0xff;
                    return {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f,
                            ((value >> 8) & 0xff) / 255.0f, (value & 0xff) / 255.0f};
                }
            }
        }
        ctx.Fail(where, "wants a colour '#rrggbb', '#rrggbbaa' or [r, g, b(, a)], got '" + s + "'");
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        ctx.Fail(where, std::string("wants a colour [r, g, b(, a)], got ") + TypeName(v));
    return {AsFloat(ctx, where, v[0]), AsFloat(ctx, where, v[1]), AsFloat(ctx, where, v[2]),
            v.size() == 4 ? AsFloat(ctx, where, v[3]) : 1.0f};
}

int AsLayer(const Context& ctx, const std::string& where, const json& v) {
    if (v.is_string()) {
        int l = SceneLoader::NameToLayer(v.get<std::string>());
        if (l < 0) ctx.Fail(where, "unknown layer '" + v.get<std::string>() + "'");
        return l;
    }
    int l = AsInt(ctx, where, v);
    if (l < 0 || l > 31) ctx.Fail(where, "layer " + std::to_string(l) + " is outside 0..31");
    return l;
}

Value AsValue(const Context& ctx, const std::string& where, const json& v) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return static_cast<int>(v.get<long long>());
    if (v.is_number_float()) return AsFloat(ctx, where, v);
    if (v.is_string()) return v.get<std::string>();
    ctx.Fail(where, std::string("an event argument must be a bool, number or string, got ") + TypeName(v));
}

/// Where a field being filled sits: the component (null in a resource file, which holds no
/// references), its object, and the records on the way down to the field.
struct FieldSite {
    Component* component = nullptr;
    GameObject* owner = nullptr;
    std::vector<Context::RecordStep> path;

    FieldSite Into(const FieldInfo& record, size_t index) const {
        FieldSite s = *this;
        s.path.push_back({&record, index});
        return s;
    }
};

void FillRecord(Context& ctx, const FieldSite& site, const TypeInfo& type, void* record, const json& v,
                const std::string& where);

/// Sets the plain (non-reference) field `f` whose storage is at `p`.
void SetPlainField(Context& ctx, const FieldSite& site, void* p, const FieldInfo& f, const json& v,
                   const std::string& where) {
    switch (f.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) ctx.Fail(where, std::string("wants a bool, got ") + TypeName(v));
            *static_cast<bool*>(p) = v.get<bool>();
            break;
        case FieldKind::Int: *static_cast<int*>(p) = AsInt(ctx, where, v); break;
        case FieldKind::Float: *static_cast<float*>(p) = AsFloat(ctx, where, v); break;
        case FieldKind::String:
            if (!v.is_string()) ctx.Fail(where, std::string("wants a string, got ") + TypeName(v));
            *static_cast<std::string*>(p) = v.get<std::string>();
            break;
        case FieldKind::Vector2:
            if (!v.is_array() || v.size() != 2) ctx.Fail(where, std::string("wants a list of 2 numbers, got ") + TypeName(v));
            *static_cast<Vector2*>(p) = {AsFloat(ctx, where, v[0]), AsFloat(ctx, where, v[1])};
            break;
        case FieldKind::Vector3: *static_cast<Vector3*>(p) = AsVec3(ctx, where, v); break;
        case FieldKind::Quaternion: *static_cast<Quaternion*>(p) = AsRotation(ctx, where, v); break;
        case FieldKind::Color: *static_cast<Color*>(p) = AsColor(ctx, where, v); break;
        case FieldKind::Enum: {
            int value = -1;
            if (v.is_string()) {
                for (size_t i = 0; i < f.enumNames.size(); ++i) {
                    if (f.enumNames[i] == v.get<std::string>()) value = static_cast<int>(i);
                }
                if (value < 0) ctx.Fail(where, "unknown value '" + v.get<std::string>() + "'");
            } else {
                value = AsInt(ctx, where, v);
                if (!f.enumNames.empty() && (value < 0 || value >= static_cast<int>(f.enumNames.size())))
                    ctx.Fail(where, "value " + std::to_string(value) + " is out of range");
            }
            *static_cast<int*>(p) = value;
            break;
        }
        case FieldKind::LayerMask: {
            int mask = 0;
            if (v.is_array()) {
                for (auto& e : v) mask |= 1 << AsLayer(ctx, where, e);
            } else {
                mask = AsInt(ctx, where, v);
            }
            static_cast<LayerMask*>(p)->value = mask;
            break;
        }
        case FieldKind::StringList: {
            if (!v.is_array()) ctx.Fail(where, std::string("wants a list of strings, got ") + TypeName(v));
            auto& out = *static_cast<std::vector<std::string>*>(p);
            out.clear();
            for (auto& e : v) {
                if (!e.is_string()) ctx.Fail(where, std::string("wants a list of strings, got ") + TypeName(e));
                out.push_back(e.get<std::string>());
            }
            break;
        }
        case FieldKind::FloatList: {
            if (!v.is_array()) ctx.Fail(where, std::string("wants a list of numbers, got ") + TypeName(v));
            auto& out = *static_cast<std::vector<float>*>(p);
            out.clear();
            for (auto& e : v) out.push_back(AsFloat(ctx, where, e));
            break;
        }
        case FieldKind::IntList: {
            if (!v.is_array()) ctx.Fail(where, std::string("wants a list of integers, got ") + TypeName(v));
            auto& out = *static_cast<std::vector<int>*>(p);
            out.clear();
            for (auto& e : v) out.push_back(AsInt(ctx, where, e));
            break;
        }
        case FieldKind::Vector3List: {
            if (!v.is_array()) ctx.Fail(where, std::string("wants a list of [x, y, z], got ") + TypeName(v));
            auto& out = *static_cast<std::vector<Vector3>*>(p);
            out.clear();
            for (auto& e : v) out.push_back(AsVec3(ctx, where, e));
            break;
        }
        case FieldKind::Record: FillRecord(ctx, site.Into(f, 0), *f.recordType, p, v, where); break;
        case FieldKind::RecordList: {
            if (!v.is_array()) ctx.Fail(where, std::string("wants a list of records, got ") + TypeName(v));
            // The list replaces what the class or the prefab had, item by item from fresh records.
            f.resetRecords(p, v.size());
            for (size_t i = 0; i < v.size(); ++i)
                FillRecord(ctx, site.Into(f, i), *f.recordType, f.recordAt(p, i), v[i], where + ", item " + std::to_string(i));
            break;
        }
        default: break;
    }
}

bool IsReferenceKind(FieldKind k) {
    return k == FieldKind::ObjectRef || k == FieldKind::ComponentRef || k == FieldKind::ObjectRefList ||
           k == FieldKind::ComponentRefList || k == FieldKind::Event;
}

/// Sets the fields of a record from a JSON object; fields it leaves out keep their values. Its
/// references resolve with the component's, once the whole file is built.
void FillRecord(Context& ctx, const FieldSite& site, const TypeInfo& type, void* record, const json& v,
                const std::string& where) {
    if (!v.is_object()) ctx.Fail(where, "wants a '" + type.name + "' record (an object), got " + TypeName(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        if (!f) ctx.Fail(where, "'" + type.name + "' has no field '" + it.key() + "'");
        const std::string at = (where.empty() ? "" : where + ", ") + "field '" + f->name + "'";
        if (IsReferenceKind(f->kind)) {
            if (!site.component) ctx.Fail(at, "references to objects belong in scenes and prefabs");
            ctx.refs.push_back({site.component, site.path, f, it.value(), site.owner, at});
        } else {
            SetPlainField(ctx, site, f->address(record), *f, it.value(), at);
        }
    }
}

// ---- building objects ----------------------------------------------------------------------

const GameObject* LoadPrefabTemplate(const std::string& name, std::vector<std::string>& stack, std::string& error);

GameObject* NewObject(Context& ctx, const std::string& name) {
    return SceneLoader::Build::NewObject(name, *ctx.objects);
}

void ApplyObjectKeys(Context& ctx, GameObject* go, const json& j, bool isPrefabInstance);
void BuildComponents(Context& ctx, GameObject* go, const json& list);

GameObject* BuildObject(Context& ctx, const json& j, GameObject* parent, const std::string& where) {
    if (!j.is_object()) ctx.Fail(where, std::string("an object must be a JSON object, got ") + TypeName(j));
    GameObject* go = nullptr;
    if (j.contains("prefab")) {
        if (!j["prefab"].is_string()) ctx.Fail(where, "'prefab' wants a prefab name");
        std::string prefabName = j["prefab"].get<std::string>();
        std::string err;
        const GameObject* tpl = LoadPrefabTemplate(prefabName, *ctx.prefabStack, err);
        if (!tpl) ctx.Fail(where, err);
        std::vector<std::unique_ptr<GameObject>> clones;
        go = Engine::CloneTree(*tpl, clones);
        for (auto& c : clones) ctx.objects->push_back(std::move(c));
    } else {
        if (!j.contains("name") || !j["name"].is_string()) ctx.Fail(where, "an object needs a 'name' string");
        go = NewObject(ctx, j["name"].get<std::string>());
    }
    if (parent) go->transform()->SetParent(parent->transform(), false);
    ApplyObjectKeys(ctx, go, j, j.contains("prefab"));
    return go;
}

void ApplyObjectKeys(Context& ctx, GameObject* go, const json& j, bool isPrefabInstance) {
    static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                  "components", "children", "prefab", "overrides"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok |= it.key() == k;
        if (!ok) ctx.Fail(Where(go), "unknown key '" + it.key() + "'");
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) ctx.Fail(Where(go), "'name' wants a string");
        go->name = j["name"].get<std::string>();
    }
    std::string w = Where(go);
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) ctx.Fail(w, "'tag' wants a string");
        go->tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) go->layer = AsLayer(ctx, w + ", 'layer'", j["layer"]);
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) ctx.Fail(w, "'active' wants a bool");
        go->SetActive(j["active"].get<bool>());
    }
    Transform* t = go->transform();
    if (j.contains("position")) t->SetLocalPosition(AsVec3(ctx, w + ", 'position'", j["position"]));
    if (j.contains("rotation")) t->SetLocalRotation(AsRotation(ctx, w + ", 'rotation'", j["rotation"]));
    if (j.contains("scale")) t->SetLocalScale(AsVec3(ctx, w + ", 'scale'", j["scale"]));
    if (j.contains("components")) BuildComponents(ctx, go, j["components"]);
    if (j.contains("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) ctx.Fail(w, "'children' wants a list");
        for (size_t i = 0; i < kids.size(); ++i)
            BuildObject(ctx, kids[i], go, w + ", child " + std::to_string(i));
    }
    if (j.contains("overrides")) {
        if (!isPrefabInstance) ctx.Fail(w, "'overrides' is only for prefab instances");
        const json& ov = j["overrides"];
        if (!ov.is_array()) ctx.Fail(w, "'overrides' wants a list");
        for (auto& o : ov) {
            if (!o.is_object() || !o.contains("type") || !o["type"].is_string())
                ctx.Fail(w, "an override needs 'type' (and optionally 'object', a path inside the instance)");
            GameObject* target = go;
            if (o.contains("object")) {
                if (!o["object"].is_string()) ctx.Fail(w, "an override's 'object' wants a path");
                std::string p = o["object"].get<std::string>();
                Transform* found = p.empty() ? go->transform() : go->transform()->Find(p);
                if (!found) ctx.Fail(w, "override: no object '" + p + "' inside the instance");
                target = found->gameObject();
            }
            const TypeInfo* type = TypeRegistry::Find(o["type"].get<std::string>());
            if (!type) ctx.Fail(Where(target), "unknown component type '" + o["type"].get<std::string>() + "'");
            Component* c = target->GetComponent(*type);
            if (!c) ctx.Fail(Where(target), "override: no component '" + type->name + "' to override");
            json fields = o;
            fields.erase("type");
            fields.erase("object");
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                if (it.key() == "enabled") {
                    auto* b = dynamic_cast<Behaviour*>(c);
                    if (!b || !it.value().is_boolean()) ctx.Fail(Where(target, c), "'enabled' wants a bool on a behaviour");
                    b->SetEnabled(it.value().get<bool>());
                    continue;
                }
                const FieldInfo* f = type->FindField(it.key());
                if (!f) ctx.Fail(Where(target, c), "unknown field '" + it.key() + "'");
                if (IsReferenceKind(f->kind)) {
                    ctx.refs.push_back({c, {}, f, it.value(), target, Where(target, c, f->name)});
                } else {
                    SetPlainField(ctx, {c, target, {}}, f->address(c), *f, it.value(), Where(target, c, f->name));
                }
            }
        }
    }
}

void BuildComponents(Context& ctx, GameObject* go, const json& list) {
    if (!list.is_array()) ctx.Fail(Where(go), "'components' wants a list");
    for (auto& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            ctx.Fail(Where(go), "a component needs a 'type' string");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) ctx.Fail(Where(go), "unknown component type '" + typeName + "'");
        if (!type->create) ctx.Fail(Where(go), "component type '" + typeName + "' cannot be created");
        Component* c = type->name == "Transform" ? go->transform() : SceneLoader::Build::AddComponent(*go, *type);
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                auto* b = dynamic_cast<Behaviour*>(c);
                if (!b) ctx.Fail(Where(go, c), "'enabled' is only for behaviours");
                if (!it.value().is_boolean()) ctx.Fail(Where(go, c, "enabled"), "wants a bool");
                SceneLoader::Build::SetEnabled(*b, it.value().get<bool>());
                continue;
            }
            const FieldInfo* f = type->FindField(it.key());
            if (!f) ctx.Fail(Where(go, c), "unknown field '" + it.key() + "'");
            if (IsReferenceKind(f->kind)) {
                ctx.refs.push_back({c, {}, f, it.value(), go, Where(go, c, f->name)});
            } else {
                SetPlainField(ctx, {c, go, {}}, f->address(c), *f, it.value(), Where(go, c, f->name));
            }
        }
    }
}

// ---- references ----------------------------------------------------------------------------

GameObject* FindInFile(const Context& ctx, const GameObject* owner, const std::string& path) {
    if (path == ".") return const_cast<GameObject*>(owner);
    if (path.rfind("./", 0) == 0) {
        Transform* t = owner->transform()->Find(path.substr(2));
        return t ? t->gameObject() : nullptr;
    }
    if (path.rfind("../", 0) == 0) {
        GameObject* parent = owner->parentObject();
        if (!parent) return nullptr;
        std::string rest = path.substr(3);
        if (rest.empty()) return parent;
        return FindInFile(ctx, parent, "./" + rest);
    }
    std::string p = path[0] == '/' ? path.substr(1) : path;
    size_t slash = p.find('/');
    std::string first = p.substr(0, slash);
    for (GameObject* root : ctx.roots) {
        if (root->name != first) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(p.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

Object* ResolveOne(Context& ctx, const Context::PendingRef& r, const json& v) {
    if (v.is_null()) return nullptr;
    const FieldInfo& f = *r.field;
    if (v.is_object() && v.contains("prefab")) {
        if (f.kind != FieldKind::ObjectRef && f.kind != FieldKind::ObjectRefList)
            ctx.Fail(r.where, "a prefab can only be given to an object reference");
        std::string err;
        const GameObject* tpl = LoadPrefabTemplate(v["prefab"].get<std::string>(), *ctx.prefabStack, err);
        if (!tpl) ctx.Fail(r.where, err);
        return const_cast<GameObject*>(tpl);
    }
    if (!v.is_string() || v.get<std::string>().empty())
        ctx.Fail(r.where, std::string("wants an object path, got ") + TypeName(v));
    std::string path = v.get<std::string>();
    GameObject* target = FindInFile(ctx, r.owner, path);
    if (!target) ctx.Fail(r.where, "no object at '" + path + "'");
    if (f.kind == FieldKind::ObjectRef || f.kind == FieldKind::ObjectRefList) return target;
    if (f.refType && f.refType->name == "Transform") return target->transform();
    Component* c = f.refType ? target->GetComponent(*f.refType) : nullptr;
    if (!c) ctx.Fail(r.where, "object '" + path + "' has no component '" + (f.refType ? f.refType->name : "?") + "'");
    return c;
}

/// The object holding the reference: the component, or the record reached along the path. Null
/// when the record list was filled again since (a later override), which brought its own references.
void* Holder(const Context::PendingRef& r) {
    void* holder = static_cast<void*>(r.component);
    for (const Context::RecordStep& step : r.path) {
        void* field = step.field->address(holder);
        if (step.field->kind == FieldKind::RecordList) {
            if (step.index >= step.field->recordCount(field)) return nullptr;
            holder = step.field->recordAt(field, step.index);
        } else {
            holder = field;
        }
    }
    return holder;
}

void ResolveRefs(Context& ctx) {
    for (auto& r : ctx.refs) {
        const FieldInfo& f = *r.field;
        void* holder = Holder(r);
        if (!holder) continue;
        switch (f.kind) {
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: f.assignRef(holder, ResolveOne(ctx, r, r.value)); break;
            case FieldKind::ObjectRefList:
            case FieldKind::ComponentRefList: {
                if (!r.value.is_array()) ctx.Fail(r.where, std::string("wants a list of paths, got ") + TypeName(r.value));
                // The list replaces what the class or the prefab had.
                f.clearList(holder);
                for (auto& e : r.value) f.appendRef(holder, ResolveOne(ctx, r, e));
                break;
            }
            case FieldKind::Event: {
                if (!r.value.is_array()) ctx.Fail(r.where, "an event wants a list of {target, method, arg}");
                auto* ev = static_cast<SceneEvent*>(f.address(holder));
                ev->calls.clear();
                for (auto& e : r.value) {
                    if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["method"].is_string())
                        ctx.Fail(r.where, "an event call needs 'target' and 'method'");
                    if (!e["target"].is_string()) ctx.Fail(r.where, "an event call's 'target' wants a path");
                    std::string path = e["target"].get<std::string>();
                    GameObject* target = FindInFile(ctx, r.owner, path);
                    if (!target) ctx.Fail(r.where, "no object at '" + path + "'");
                    EventCall call;
                    call.target = Ref<GameObject>(target);
                    call.method = e["method"].get<std::string>();
                    if (e.contains("component")) {
                        if (!e["component"].is_string()) ctx.Fail(r.where, "'component' wants a type name");
                        call.component = e["component"].get<std::string>();
                    }
                    if (e.contains("arg")) call.argument = AsValue(ctx, r.where, e["arg"]);
                    bool found = false;
                    for (auto& c : target->Components()) {
                        const TypeInfo* t = c->GetTypeInfo();
                        if (!t || (!call.component.empty() && t->name != call.component)) continue;
                        if (t->FindMethod(call.method)) found = true;
                    }
                    if (!found && call.component.empty() && EventCall::IsObjectMethod(call.method)) found = true;
                    if (!found)
                        ctx.Fail(r.where, "no component of '" + path + "' has a method '" + call.method + "'");
                    ev->calls.push_back(std::move(call));
                }
                break;
            }
            default: break;
        }
    }
}

bool ReadJson(const std::string& path, json& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "file '" + path + "' cannot be read";
        return false;
    }
    try {
        out = json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        error = "file '" + path + "' is not valid JSON: " + e.what();
        return false;
    }
    return true;
}

bool BuildFile(const std::string& path, const json& doc, bool isPrefab, std::vector<std::unique_ptr<GameObject>>& out,
               std::vector<std::string>& prefabStack, std::string& error) {
    Context ctx;
    ctx.file = path;
    ctx.objects = &out;
    ctx.prefabStack = &prefabStack;
    try {
        if (isPrefab) {
            ctx.roots.push_back(BuildObject(ctx, doc, nullptr, "prefab root"));
        } else {
            if (!doc.is_object()) ctx.Fail("", "a scene must be a JSON object with 'objects'");
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                if (it.key() != "objects" && it.key() != "scene")
                    ctx.Fail("", "unknown key '" + it.key() + "' (a scene has 'scene' and 'objects')");
            }
            if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.Fail("", "a scene needs an 'objects' list");
            const json& objs = doc["objects"];
            for (size_t i = 0; i < objs.size(); ++i)
                ctx.roots.push_back(BuildObject(ctx, objs[i], nullptr, "object " + std::to_string(i)));
        }
        ResolveRefs(ctx);
    } catch (const LoadFailure& f) {
        error = f.message;
        out.clear();
        return false;
    } catch (const json::exception& e) {
        error = "file '" + path + "': " + e.what();
        out.clear();
        return false;
    }
    return true;
}

std::map<std::string, std::vector<std::unique_ptr<GameObject>>>& PrefabCache() {
    static std::map<std::string, std::vector<std::unique_ptr<GameObject>>> cache;
    return cache;
}

const GameObject* LoadPrefabTemplate(const std::string& name, std::vector<std::string>& stack, std::string& error) {
    auto& cache = PrefabCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.front().get();
    if (name.find("..") != std::string::npos) {
        error = "prefab name '" + name + "' may not contain '..'";
        return nullptr;
    }
    for (auto& s : stack) {
        if (s == name) {
            error = "prefab '" + name + "' contains itself";
            return nullptr;
        }
    }
    std::string path = Application::dataPath + "/prefabs/" + name + ".json";
    json doc;
    if (!ReadJson(path, doc, error)) {
        error = "prefab '" + name + "': " + error;
        return nullptr;
    }
    stack.push_back(name);
    std::vector<std::unique_ptr<GameObject>> objects;
    bool ok = BuildFile(path, doc, true, objects, stack, error);
    stack.pop_back();
    if (!ok) return nullptr;
    // The root is first: BuildObject creates it before its children.
    auto& slot = cache[name];
    slot = std::move(objects);
    return slot.front().get();
}

}  // namespace

// ---- entry points --------------------------------------------------------------------------

GameObject* SceneLoader::Build::NewObject(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out) {
    // Objects are created detached: the engine adopts them only when the whole file is good.
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* go = owned.get();
    out.push_back(std::move(owned));
    return go;
}

Component* SceneLoader::Build::AddComponent(GameObject& go, const TypeInfo& type) {
    auto owned = type.create();
    Component* c = owned.get();
    c->gameObject_ = &go;
    c->type_ = &type;
    c->hooks_ = type.hooks;
    go.components_.push_back(std::move(owned));
    return c;
}

void SceneLoader::Build::SetEnabled(Behaviour& b, bool enabled) { b.enabled_ = enabled; }

std::string SceneLoader::ScenePath(const std::string& nameOrFile) {
    if (nameOrFile.size() > 5 && nameOrFile.substr(nameOrFile.size() - 5) == ".json") return nameOrFile;
    return Application::dataPath + "/scenes/" + nameOrFile + ".json";
}

bool SceneLoader::LoadSceneFile(const std::string& path, std::vector<std::unique_ptr<GameObject>>& objects,
                                std::string& sceneName, std::string& error) {
    json doc;
    if (!ReadJson(path, doc, error)) return false;
    std::vector<std::string> stack;
    if (!BuildFile(path, doc, false, objects, stack, error)) return false;
    sceneName = doc.contains("scene") && doc["scene"].is_string() ? doc["scene"].get<std::string>()
                                                                  : fs::path(path).stem().string();
    return true;
}

const GameObject* SceneLoader::GetPrefab(const std::string& name, std::string& error) {
    std::vector<std::string> stack;
    return LoadPrefabTemplate(name, stack, error);
}

bool SceneLoader::Validate(const std::string& path, std::string& error) {
    json doc;
    if (!ReadJson(path, doc, error)) return false;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::string> stack;
    bool isPrefab = !(doc.is_object() && doc.contains("objects"));
    return BuildFile(path, doc, isPrefab, objects, stack, error);
}

int SceneLoader::NameToLayer(const std::string& name) {
    for (int i = 0; i < 32; ++i) {
        if (kLayerNames[i] && name == kLayerNames[i] && !name.empty()) return i;
    }
    return -1;
}

std::string SceneLoader::LayerToName(int layer) {
    if (layer < 0 || layer > 31 || !kLayerNames[layer]) return {};
    return kLayerNames[layer];
}

void SceneLoader::ClearPrefabCache() { PrefabCache().clear(); }

SceneLoader::RecordResult SceneLoader::LoadRecordFile(const std::string& path, const TypeInfo& type, void* record,
                                                      std::string& error) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return RecordResult::Missing;
    json doc;
    if (!ReadJson(path, doc, error)) return RecordResult::Broken;
    Context ctx;
    ctx.file = path;
    try {
        if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
            ctx.Fail("", "a resource is a JSON object with a 'type' string naming its class");
        const std::string held = doc["type"].get<std::string>();
        if (held != type.name) {
            error = "file '" + path + "' holds a '" + held + "', not a '" + type.name + "'";
            return RecordResult::OtherType;
        }
        json fields = doc;
        fields.erase("type");
        FillRecord(ctx, FieldSite{}, type, record, fields, "");
    } catch (const LoadFailure& f) {
        error = f.message;
        return RecordResult::Broken;
    } catch (const json::exception& e) {
        error = "file '" + path + "': " + e.what();
        return RecordResult::Broken;
    }
    return RecordResult::Loaded;
}

}  // namespace platform
