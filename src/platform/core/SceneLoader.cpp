// Sections: names and paths | JSON values | building objects | references | reading files |
// entry points.
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "platform/core/Application.h"
#include "platform/core/DataFile.h"
#include "platform/core/Debug.h"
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

// Hostile files must cost time in proportion to their size and bounded stack: lists and objects
// nested deeper than kMaxJsonDepth are refused before parsing, scene objects deeper than
// kMaxObjectDepth while building.
constexpr int kMaxJsonDepth = 1024;
// Levels are counted within one file, from 1 for a top object, so level 257 is refused. A prefab's
// own tree starts again at 1 in its own load. Each object level takes two JSON levels, the object
// and its 'children' list, so 256 objects still fit under kMaxJsonDepth.
constexpr int kMaxObjectDepth = 256;
constexpr size_t kMaxFileBytes = size_t{32} << 20;

// Thrown by Context::Fail with the finished message and caught in BuildFile and LoadRecordFile. It
// lets a check deep inside nested objects and records give up the whole load without handing a
// failure back through each caller.
struct LoadFailure {
    std::string message;
};

// Walks from the object up to its root and puts each name in front, so a wheel under a body under
// a car gives '/Car/Body/Wheel'. A null object gives an empty string.
std::string ObjectPath(const GameObject* go) {
    std::string path;
    for (const GameObject* g = go; g; g = g->parentObject()) path = "/" + g->name + path;
    return path;
}

struct PendingRef;

/// A place in the file. Its text is made only for an error: spelling out every object's path as
/// it is built would cost the square of the tree's depth. The default place is the file itself.
struct Place {
    explicit Place(const GameObject* object = nullptr, const Component* component = nullptr,
                   std::string_view field = {}, int child = -1)
        : object(object), component(component), field(field), child(child) {}
    /// A place inside the record (or list of records) held at `outer`: a field, or an item.
    static Place Inside(const Place& outer, std::string_view field, int item = -1) {
        Place p(nullptr, nullptr, field, item);
        p.outer = &outer;
        return p;
    }
    static Place PrefabRoot() {
        Place p;
        p.prefabRoot = true;
        return p;
    }
    /// The field of a reference waiting to be resolved.
    static Place Of(const PendingRef& ref) {
        Place p;
        p.ref = &ref;
        return p;
    }

    // Nothing here is owned: the object, the component, the text behind `field`, and the outer
    // Place or PendingRef must outlive this Place. That holds for the temporaries passed down the
    // calls below, which last until the call returns; a stored Place would need more care.
    const GameObject* object;  // the object; for one not built yet, its parent
    const Component* component;
    std::string_view field;  // a field of the component or record, or a key of the object
    int child;               // an object not built yet: its number among its parent's children (or the
                             // roots); inside a record list, the item's number
    const Place* outer = nullptr;
    const PendingRef* ref = nullptr;
    bool prefabRoot = false;

    std::string Text() const;
};

/// One step from a component down to a record that holds a reference: the record field, and the
/// item for a record list.
struct RecordStep {
    const FieldInfo* field;
    size_t index;
};

/// A reference field, resolved once the whole file is built so that it can point anywhere in it.
struct PendingRef {
    // The field is kept as a route from the component, not as an address, because a later override
    // may refill a record list and so replace its records. Holder walks the route again when the
    // reference is resolved.
    Component* component;
    std::vector<RecordStep> path;  // empty: the field is the component's own
    const FieldInfo* field;
    const json* value;  // inside the parsed document, which outlives the build
    // Relative paths start at this object. For an override it is the overridden object, not the
    // root of the prefab instance.
    GameObject* owner;

    Place where() const { return Place::Of(*this); }
};

// The forms are tried in a fixed order: a pending reference, a place inside another, an object, a
// numbered top object, the prefab root. The first two come first because they leave `object` null
// and find it through their link. A default Place matches none and gives an empty string, which
// Fail reads as the file itself.
std::string Place::Text() const {
    std::string w;
    auto add = [&w](const std::string& part) { w += (w.empty() ? "" : ", ") + part; };
    if (ref) {
        // The component's field, then each record on the way down (with its item in a list).
        const auto& steps = ref->path;
        // For a field 'target' in item 2 of the component's record list 'wheels', `steps` holds
        // one entry and the text ends in "field 'wheels', item 2, field 'target'". This line names
        // the component's own field; each pass of the loop then names the field one level further
        // down, the last being the reference itself.
        w = Place(ref->owner, ref->component, steps.empty() ? ref->field->name : steps.front().field->name).Text();
        for (size_t k = 0; k < steps.size(); ++k) {
            if (steps[k].field->kind == FieldKind::RecordList) add("item " + std::to_string(steps[k].index));
            add("field '" + (k + 1 < steps.size() ? steps[k + 1].field->name : ref->field->name) + "'");
        }
    } else if (outer) {
        w = outer->Text();
        if (child >= 0) add("item " + std::to_string(child));
        if (!field.empty()) add("field '" + std::string(field) + "'");
    } else if (object) {
        add("object '" + ObjectPath(object) + "'");
        if (component && component->GetTypeInfo()) add("component '" + component->GetTypeInfo()->name + "'");
        if (!field.empty()) add(component ? "field '" + std::string(field) + "'" : "'" + std::string(field) + "'");
        if (child >= 0) add("child " + std::to_string(child));
    } else if (child >= 0) {
        add("object " + std::to_string(child));
    } else if (prefabRoot) {
        add("prefab root");
    }
    return w;
}

/// Everything one file load needs to report errors and resolve references.
struct Context {
    std::string file;
    std::vector<GameObject*> roots;  // the file's top objects
    // Points at the caller's list, which owns everything built so far, clones of prefabs included.
    // `roots`, `refs` and the indexes only point to objects held there.
    std::vector<std::unique_ptr<GameObject>>* objects;
    std::vector<PendingRef> refs;
    std::vector<std::string>* prefabStack;
    // Children by name, built on the first reference (see FindBelow).
    std::unordered_map<const GameObject*, std::unordered_map<std::string_view, GameObject*>> childIndex;
    // Top objects that share a name are all kept, in file order, since FindInFile may have to try
    // more than one. The string_view keys here and above look into GameObject::name, so names must
    // not change once the index is built.
    std::unordered_map<std::string_view, std::vector<GameObject*>> rootIndex;
    bool indexed = false;

    [[noreturn]] void Fail(const std::string& what) const {
        throw LoadFailure{"file '" + file + "': " + what};
    }
    [[noreturn]] void Fail(const Place& where, const std::string& what) const {
        const std::string w = where.Text();
        throw LoadFailure{"file '" + file + "'" + (w.empty() ? "" : ", " + w) + ": " + what};
    }
};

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

// Takes whole numbers as well as fractions. 1e39 is a valid double but lies above the float
// maximum of about 3.4e38, so it is refused.
float AsFloat(const Context& ctx, const Place& where, const json& v) {
    if (!v.is_number()) ctx.Fail(where, std::string("wants a number, got ") + TypeName(v));
    const double d = v.get<double>();
    // Converting a double beyond the float range is undefined, not infinity.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        ctx.Fail(where, "wants a number within the float range, got " + v.dump());
    return static_cast<float>(d);
}

// An int, or a float without a fraction (2.0, 1e3). Anything outside the int range (1e10) is an
// error: converting it would be undefined.
int AsInt(const Context& ctx, const Place& where, const json& v) {
    // Unsigned must be tested first: is_number_integer is also true for unsigned values, and
    // reading one above the int64 range as int64_t would change it. 3000000000 enters here, fails
    // the INT_MAX comparison and drops to the range error at the end.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::floor(d) != d) ctx.Fail(where, std::string("wants an integer, got ") + TypeName(v));
        if (d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    } else {
        ctx.Fail(where, std::string("wants an integer, got ") + TypeName(v));
    }
    ctx.Fail(where, "wants an integer within " + std::to_string(INT_MIN) + ".." + std::to_string(INT_MAX) +
                        ", got " + v.dump());
}

Vector3 AsVec3(const Context& ctx, const Place& where, const json& v) {
    if (!v.is_array() || v.size() != 3) ctx.Fail(where, std::string("wants a list of 3 numbers, got ") + TypeName(v));
    return {AsFloat(ctx, where, v[0]), AsFloat(ctx, where, v[1]), AsFloat(ctx, where, v[2])};
}

Quaternion AsRotation(const Context& ctx, const Place& where, const json& v) {
    if (v.is_array() && v.size() == 4) {
        // The fourth number of the file's list goes to the constructor first, followed by the
        // other three in order. Normalize then brings the result to unit length, so values rounded
        // in the file are accepted.
        Quaternion q(AsFloat(ctx, where, v[3]), AsFloat(ctx, where, v[0]), AsFloat(ctx, where, v[1]),
                     AsFloat(ctx, where, v[2]));
        return Quat::Normalize(q);
    }
    return Quat::Euler(AsVec3(ctx, where, v));
}

Color AsColor(const Context& ctx, const Place& where, const json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                unsigned value = 0;
                std::stringstream ss;
                ss << std::hex << s.substr(1);
                ss >> value;
                if (!ss.fail()) {
                    // '#ff8000' reads as 0xff8000, and adding 0xff as alpha gives 0xff8000ff, so
                    // both lengths unpack alike: red 255 / 255 = 1, green 128 / 255 = about 0.5,
                    // blue 0, alpha 1.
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
    // List values are taken as they are, with no division by 255 and no clamping. A missing fourth
    // number means opaque.
    return {AsFloat(ctx, where, v[0]), AsFloat(ctx, where, v[1]), AsFloat(ctx, where, v[2]),
            v.size() == 4 ? AsFloat(ctx, where, v[3]) : 1.0f};
}

// Takes a name or a number, and both end in 0..31: 'Vehicle' gives 8. The LayerMask case depends
// on that range, because it shifts by the result.
int AsLayer(const Context& ctx, const Place& where, const json& v) {
    if (v.is_string()) {
        int l = SceneLoader::NameToLayer(v.get<std::string>());
        if (l < 0) ctx.Fail(where, "unknown layer '" + v.get<std::string>() + "'");
        return l;
    }
    int l = AsInt(ctx, where, v);
    if (l < 0 || l > 31) ctx.Fail(where, "layer " + std::to_string(l) + " is outside 0..31");
    return l;
}

// Integers are tested before floats, so 2 is passed on as an int and 2.0 as a float. Lists and
// objects are refused.
Value AsValue(const Context& ctx, const Place& where, const json& v) {
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return AsInt(ctx, where, v);
    if (v.is_number_float()) return AsFloat(ctx, where, v);
    if (v.is_string()) return v.get<std::string>();
    ctx.Fail(where, std::string("an event argument must be a bool, number or string, got ") + TypeName(v));
}

/// Where a field being filled sits: the component (null in a resource file, which holds no
/// references), its object, and the records on the way down to the field.
struct FieldSite {
    Component* component = nullptr;
    GameObject* owner = nullptr;
    std::vector<RecordStep> path;

    FieldSite Into(const FieldInfo& record, size_t index) const {
        FieldSite s = *this;
        s.path.push_back({&record, index});
        return s;
    }
};

void FillRecord(Context& ctx, const FieldSite& site, const TypeInfo& type, void* record, const json& v,
                const Place& where);

/// Sets the plain (non-reference) field `f` whose storage is at `p`.
void SetPlainField(Context& ctx, const FieldSite& site, void* p, const FieldInfo& f, const json& v,
                   const Place& where) {
    // Each case casts `p` to the C++ type that goes with the kind, so a field table entry with the
    // wrong kind would write over memory of another type. Nothing is rolled back: when one field
    // fails, those set before it stay set.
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
            // An enum is stored as an int, its value being the position in enumNames: for the
            // names A, B, C the text 'C' gives 2. -1 marks a name not found. A number is checked
            // against the list only when the field has names; without them any int is taken.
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
                // Each item sets one bit: ['Default', 'Vehicle'] gives 1 | 256 = 257, and an empty
                // list gives 0. The shifted 1 is unsigned so that layer 31 does not overflow a
                // signed int.
                for (auto& e : v) mask |= static_cast<int>(1u << AsLayer(ctx, where, e));
            } else {
                // A plain number is the mask itself, not a layer: 8 selects layer 3 alone.
                mask = AsInt(ctx, where, v);
            }
            static_cast<LayerMask*>(p)->value = mask;
            break;
        }
        case FieldKind::StringList: {
            if (!v.is_array()) ctx.Fail(where, std::string("wants a list of strings, got ") + TypeName(v));
            auto& out = *static_cast<std::vector<std::string>*>(p);
            // Without the clear, the file's items would be added behind those set by the class or
            // the prefab. The other list kinds below do the same.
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
                FillRecord(ctx, site.Into(f, i), *f.recordType, f.recordAt(p, i), v[i],
                           Place::Inside(where, {}, static_cast<int>(i)));
            break;
        }
        default: break;
    }
}

// Kinds whose JSON names other objects, so they cannot be set until those exist. Events belong
// here because each call has a target path. A kind added here also needs a case in ResolveRefs,
// whose default case passes over it.
bool IsReferenceKind(FieldKind k) {
    return k == FieldKind::ObjectRef || k == FieldKind::ComponentRef || k == FieldKind::ObjectRefList ||
           k == FieldKind::ComponentRefList || k == FieldKind::Event;
}

/// Sets the fields of a record from a JSON object; fields it leaves out keep their values. Its
/// references resolve with the component's, once the whole file is built.
void FillRecord(Context& ctx, const FieldSite& site, const TypeInfo& type, void* record, const json& v,
                const Place& where) {
    if (!v.is_object()) ctx.Fail(where, "wants a '" + type.name + "' record (an object), got " + TypeName(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
        // A key without a field is an error, so a misspelt name cannot leave a default in place
        // unnoticed.
        const FieldInfo* f = type.FindField(it.key());
        if (!f) ctx.Fail(where, "'" + type.name + "' has no field '" + it.key() + "'");
        if (IsReferenceKind(f->kind)) {
            if (!site.component)
                ctx.Fail(Place::Inside(where, f->name), "references to objects belong in scenes and prefabs");
            // The value is kept by address, so `v` must belong to a document that stays alive
            // until ResolveRefs. The site's path is copied and outlasts this call.
            ctx.refs.push_back({site.component, site.path, f, &it.value(), site.owner});
        } else {
            SetPlainField(ctx, site, f->address(record), *f, it.value(), Place::Inside(where, f->name));
        }
    }
}

// ---- building objects ----------------------------------------------------------------------

const GameObject* LoadPrefabTemplate(const std::string& name, std::vector<std::string>& stack, std::string& error);

GameObject* NewObject(Context& ctx, const std::string& name) {
    return SceneLoader::Build::NewObject(name, *ctx.objects);
}

void ApplyObjectKeys(Context& ctx, GameObject* go, const json& j, bool isPrefabInstance, int depth);
void BuildComponents(Context& ctx, GameObject* go, const json& list);
void ApplyOverrides(Context& ctx, GameObject* go, const json& list);
void SetComponentField(Context& ctx, GameObject* go, Component* c, const TypeInfo& type,
                       const std::string& key, const json& value);

// `where` names the place for errors before the object exists; `depth` is 1 for the file's top
// objects.
GameObject* BuildObject(Context& ctx, const json& j, GameObject* parent, const Place& where, int depth) {
    if (depth > kMaxObjectDepth)
        ctx.Fail(where, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    if (!j.is_object()) ctx.Fail(where, std::string("an object must be a JSON object, got ") + TypeName(j));
    GameObject* go = nullptr;
    const bool isPrefabInstance = j.contains("prefab");
    if (isPrefabInstance) {
        if (!j["prefab"].is_string()) ctx.Fail(where, "'prefab' wants a prefab name");
        std::string err;
        // This can run a whole nested load: LoadPrefabTemplate calls BuildFile, which comes back
        // to BuildObject with its own Context but the same prefab stack. The template stays in the
        // cache, and the instance is a clone of it.
        const GameObject* tpl = LoadPrefabTemplate(j["prefab"].get<std::string>(), *ctx.prefabStack, err);
        if (!tpl) ctx.Fail(where, err);
        std::vector<std::unique_ptr<GameObject>> clones;
        go = Engine::CloneTree(*tpl, clones);
        // The clones join the file's objects. They are then owned, and on failure dropped,
        // together with the rest, and IndexNames sees them, so paths can lead into an instance.
        for (auto& c : clones) ctx.objects->push_back(std::move(c));
    } else {
        if (!j.contains("name") || !j["name"].is_string()) ctx.Fail(where, "an object needs a 'name' string");
        go = NewObject(ctx, j["name"].get<std::string>());
    }
    // Parenting comes before the keys are applied, so errors from here on can print the object's
    // full path.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    ApplyObjectKeys(ctx, go, j, isPrefabInstance, depth);
    return go;
}

// Lays the JSON keys over an object that already exists, new or cloned. A key left out keeps the
// present value, which for an instance is the prefab's. The order matters at the end: overrides
// run after components and children, so they can reach what this same entry added.
void ApplyObjectKeys(Context& ctx, GameObject* go, const json& j, bool isPrefabInstance, int depth) {
    static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                  "components", "children", "prefab", "overrides"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok |= it.key() == k;
        if (!ok) ctx.Fail(Place(go), "unknown key '" + it.key() + "'");
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) ctx.Fail(Place(go), "'name' wants a string");
        go->name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) ctx.Fail(Place(go), "'tag' wants a string");
        go->tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) go->layer = AsLayer(ctx, Place(go, nullptr, "layer"), j["layer"]);
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) ctx.Fail(Place(go), "'active' wants a bool");
        go->SetActive(j["active"].get<bool>());
    }
    Transform* t = go->transform();
    if (j.contains("position"))
        t->SetLocalPosition(AsVec3(ctx, Place(go, nullptr, "position"), j["position"]));
    if (j.contains("rotation"))
        t->SetLocalRotation(AsRotation(ctx, Place(go, nullptr, "rotation"), j["rotation"]));
    if (j.contains("scale")) t->SetLocalScale(AsVec3(ctx, Place(go, nullptr, "scale"), j["scale"]));
    // On a prefab instance this adds to the cloned components and does not replace them; changing
    // one that the prefab has is the job of 'overrides'. A Transform entry is the exception, as
    // BuildComponents reuses the one in place.
    if (j.contains("components")) BuildComponents(ctx, go, j["components"]);
    if (j.contains("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) ctx.Fail(Place(go), "'children' wants a list");
        for (size_t i = 0; i < kids.size(); ++i)
            BuildObject(ctx, kids[i], go, Place(go, nullptr, {}, static_cast<int>(i)), depth + 1);
    }
    if (j.contains("overrides")) {
        if (!isPrefabInstance) ctx.Fail(Place(go), "'overrides' is only for prefab instances");
        ApplyOverrides(ctx, go, j["overrides"]);
    }
}

// Changes components that the instance already has and never creates one. Each entry picks an
// object, by a path from the instance's root or that root itself when 'object' is absent or empty,
// then a component by type. The remaining keys are 'enabled' or fields.
void ApplyOverrides(Context& ctx, GameObject* go, const json& list) {
    if (!list.is_array()) ctx.Fail(Place(go), "'overrides' wants a list");
    for (auto& o : list) {
        if (!o.is_object() || !o.contains("type") || !o["type"].is_string())
            ctx.Fail(Place(go),
                     "an override needs 'type' (and optionally 'object', a path inside the instance)");
        GameObject* target = go;
        if (o.contains("object")) {
            if (!o["object"].is_string()) ctx.Fail(Place(go), "an override's 'object' wants a path");
            const std::string& p = o["object"].get_ref<const std::string&>();
            Transform* found = p.empty() ? go->transform() : go->transform()->Find(p);
            if (!found) ctx.Fail(Place(go), "override: no object '" + p + "' inside the instance");
            target = found->gameObject();
        }
        const TypeInfo* type = TypeRegistry::Find(o["type"].get<std::string>());
        if (!type) ctx.Fail(Place(target), "unknown component type '" + o["type"].get<std::string>() + "'");
        Component* c = target->GetComponent(*type);
        if (!c) ctx.Fail(Place(target), "override: no component '" + type->name + "' to override");
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == "type" || it.key() == "object") continue;
            if (it.key() == "enabled") {
                auto* b = dynamic_cast<Behaviour*>(c);
                if (!b || !it.value().is_boolean())
                    ctx.Fail(Place(target, c), "'enabled' wants a bool on a behaviour");
                b->SetEnabled(it.value().get<bool>());
                continue;
            }
            // A reference set here is queued behind those from the entry's 'components'.
            // ResolveRefs works in queue order, so the override has the last word.
            SetComponentField(ctx, target, c, *type, it.key(), it.value());
        }
    }
}

void BuildComponents(Context& ctx, GameObject* go, const json& list) {
    if (!list.is_array()) ctx.Fail(Place(go), "'components' wants a list");
    for (auto& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            ctx.Fail(Place(go), "a component needs a 'type' string");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) ctx.Fail(Place(go), "unknown component type '" + typeName + "'");
        if (!type->create) ctx.Fail(Place(go), "component type '" + typeName + "' cannot be created");
        // The object already has its Transform, so a 'Transform' entry sets fields on that one;
        // adding another would leave it with two. Other types get a new component for each entry,
        // even when a type appears twice.
        Component* c = type->name == "Transform" ? go->transform() : SceneLoader::Build::AddComponent(*go, *type);
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                auto* b = dynamic_cast<Behaviour*>(c);
                if (!b) ctx.Fail(Place(go, c), "'enabled' is only for behaviours");
                if (!it.value().is_boolean()) ctx.Fail(Place(go, c, "enabled"), "wants a bool");
                SceneLoader::Build::SetEnabled(*b, it.value().get<bool>());
                continue;
            }
            SetComponentField(ctx, go, c, *type, it.key(), it.value());
        }
    }
}

// References wait until the whole file is built, so that they can point anywhere in it.
void SetComponentField(Context& ctx, GameObject* go, Component* c, const TypeInfo& type,
                       const std::string& key, const json& value) {
    const FieldInfo* f = type.FindField(key);
    if (!f) ctx.Fail(Place(go, c), "unknown field '" + key + "'");
    if (IsReferenceKind(f->kind)) {
        // The empty path says that the field belongs to the component itself, so Holder returns
        // the component unchanged. `value` is kept by address and must be an element of the parsed
        // document, not a copy.
        ctx.refs.push_back({c, {}, f, &value, go});
    } else {
        SetPlainField(ctx, FieldSite{c, go, {}}, f->address(c), *f, value, Place(go, c, f->name));
    }
}

// ---- references ----------------------------------------------------------------------------

// The first child of each name under each object, and the top objects by name, indexed on the
// first reference: resolving then costs the length of a path, not the width of the tree.
void IndexNames(Context& ctx) {
    // The first lookup comes while ResolveRefs is running, when all objects have their final names
    // and parents. An index made earlier would lack the objects built after it.
    if (ctx.indexed) return;
    ctx.indexed = true;
    for (auto& owned : *ctx.objects) {
        const Transform* t = owned->transform();
        if (t->childCount() == 0) continue;
        auto& byName = ctx.childIndex[owned.get()];
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject* child = t->GetChild(i)->gameObject();
            // emplace leaves an existing key alone, so the first child of a name wins.
            byName.emplace(child->name, child);
        }
    }
    for (GameObject* root : ctx.roots) ctx.rootIndex[root->name].push_back(root);
}

// As Transform::Find: each step takes the first child of that name.
GameObject* FindBelow(Context& ctx, GameObject* from, std::string_view path) {
    IndexNames(ctx);
    GameObject* current = from;
    while (!path.empty()) {
        // For 'Body/Wheel' the first pass takes 'Body' and cuts the path to 'Wheel'; the second
        // finds no slash, takes the rest and ends the loop. An empty path returns `from` itself.
        // There is no going back: if the first 'Body' has no 'Wheel', a second 'Body' is not
        // tried.
        const size_t slash = path.find('/');
        auto byName = ctx.childIndex.find(current);
        if (byName == ctx.childIndex.end()) return nullptr;
        auto next = byName->second.find(path.substr(0, slash));
        if (next == byName->second.end()) return nullptr;
        current = next->second;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current;
}

// A path starts at one of three points: '.' or './' at the owner, '../' at its parent, anything
// else at the file's top objects, with or without a leading slash. Only one '../' is understood; a
// second is looked up as a child named '..'. Null means not found, and the caller makes the error.
GameObject* FindInFile(Context& ctx, GameObject* owner, std::string_view path) {
    if (path == ".") return owner;
    if (path.starts_with("./")) return FindBelow(ctx, owner, path.substr(2));
    if (path.starts_with("../")) {
        GameObject* parent = owner->parentObject();
        if (!parent) return nullptr;
        return FindBelow(ctx, parent, path.substr(3));
    }
    if (path.starts_with('/')) path.remove_prefix(1);
    IndexNames(ctx);
    const size_t slash = path.find('/');
    auto roots = ctx.rootIndex.find(path.substr(0, slash));
    if (roots == ctx.rootIndex.end()) return nullptr;
    // Top objects may share a name: the first one that has the rest of the path wins.
    for (GameObject* root : roots->second) {
        // With two top objects named 'Car' of which only the second has a 'Wheel', 'Car' gives the
        // first and 'Car/Wheel' leads into the second.
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = FindBelow(ctx, root, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Turns one JSON value into the pointer for a field. null clears it, an object with 'prefab' gives
// a prefab template, and a string is a path to an object of this file or, for a component field,
// to a component on that object.
Object* ResolveOne(Context& ctx, const PendingRef& r, const json& v) {
    if (v.is_null()) return nullptr;
    const FieldInfo& f = *r.field;
    if (v.is_object() && v.contains("prefab")) {
        if (f.kind != FieldKind::ObjectRef && f.kind != FieldKind::ObjectRefList)
            ctx.Fail(r.where(), "a prefab can only be given to an object reference");
        if (!v["prefab"].is_string()) ctx.Fail(r.where(), "'prefab' wants a prefab name");
        std::string err;
        // The field gets the cached template itself, not a clone. While a prefab is being built
        // its name is still on the stack, so a prefab holding a reference to itself fails here
        // with 'contains itself'.
        const GameObject* tpl = LoadPrefabTemplate(v["prefab"].get<std::string>(), *ctx.prefabStack, err);
        if (!tpl) ctx.Fail(r.where(), err);
        return const_cast<GameObject*>(tpl);
    }
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        ctx.Fail(r.where(), std::string("wants an object path, got ") + TypeName(v));
    const std::string& path = v.get_ref<const std::string&>();
    GameObject* target = FindInFile(ctx, r.owner, path);
    if (!target) ctx.Fail(r.where(), "no object at '" + path + "'");
    if (f.kind == FieldKind::ObjectRef || f.kind == FieldKind::ObjectRefList) return target;
    if (f.refType && f.refType->name == "Transform") return target->transform();
    Component* c = f.refType ? target->GetComponent(*f.refType) : nullptr;
    if (!c)
        ctx.Fail(r.where(),
                 "object '" + path + "' has no component '" + (f.refType ? f.refType->name : "?") + "'");
    return c;
}

void ResolveEvent(Context& ctx, const PendingRef& r, void* holder) {
    const json& calls = *r.value;
    if (!calls.is_array()) ctx.Fail(r.where(), "an event wants a list of {target, method, arg}");
    auto* ev = static_cast<SceneEvent*>(r.field->address(holder));
    // The file's calls replace those set by the class or the prefab. Each call is checked against
    // its target now, so a misspelt method stops the load and does not wait until the event fires.
    ev->calls.clear();
    for (auto& e : calls) {
        if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["method"].is_string())
            ctx.Fail(r.where(), "an event call needs 'target' and 'method'");
        if (!e["target"].is_string()) ctx.Fail(r.where(), "an event call's 'target' wants a path");
        const std::string& path = e["target"].get_ref<const std::string&>();
        GameObject* target = FindInFile(ctx, r.owner, path);
        if (!target) ctx.Fail(r.where(), "no object at '" + path + "'");
        EventCall call;
        call.target = Ref<GameObject>(target);
        call.method = e["method"].get<std::string>();
        if (e.contains("component")) {
            if (!e["component"].is_string()) ctx.Fail(r.where(), "'component' wants a type name");
            call.component = e["component"].get<std::string>();
        }
        if (e.contains("arg")) call.argument = AsValue(ctx, r.where(), e["arg"]);
        bool found = false;
        for (auto& c : target->Components()) {
            const TypeInfo* t = c->GetTypeInfo();
            if (!t || (!call.component.empty() && t->name != call.component)) continue;
            if (t->FindMethod(call.method)) {
                found = true;
                break;
            }
        }
        // Methods of the object itself count only when no component was named: naming one says
        // that the method must belong to it.
        if (!found && call.component.empty() && EventCall::IsObjectMethod(call.method)) found = true;
        if (!found) ctx.Fail(r.where(), "no component of '" + path + "' has a method '" + call.method + "'");
        ev->calls.push_back(std::move(call));
    }
}

/// The object holding the reference: the component, or the record reached along the path. Null
/// when the record list was filled again since (a later override), which brought its own references.
void* Holder(const PendingRef& r) {
    void* holder = static_cast<void*>(r.component);
    for (const RecordStep& step : r.path) {
        void* field = step.field->address(holder);
        if (step.field->kind == FieldKind::RecordList) {
            // If the list had three items and an override left one, a waiting reference in item 2
            // is past the end and is dropped.
            if (step.index >= step.field->recordCount(field)) return nullptr;
            holder = step.field->recordAt(field, step.index);
        } else {
            holder = field;
        }
    }
    return holder;
}

// Runs after the last object is built, in the order the fields were met, so of two values for one
// field the later wins. `refs` must not grow here: `r` and the Place made from it point into the
// vector.
void ResolveRefs(Context& ctx) {
    for (auto& r : ctx.refs) {
        const FieldInfo& f = *r.field;
        void* holder = Holder(r);
        if (!holder) continue;
        switch (f.kind) {
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: f.assignRef(holder, ResolveOne(ctx, r, *r.value)); break;
            case FieldKind::ObjectRefList:
            case FieldKind::ComponentRefList: {
                if (!r.value->is_array())
                    ctx.Fail(r.where(), std::string("wants a list of paths, got ") + TypeName(*r.value));
                // The list replaces what the class or the prefab had.
                f.clearList(holder);
                for (auto& e : *r.value) f.appendRef(holder, ResolveOne(ctx, r, e));
                break;
            }
            case FieldKind::Event: ResolveEvent(ctx, r, holder); break;
            default: break;
        }
    }
}

// ---- reading files -------------------------------------------------------------------------

// The line where lists and objects first nest deeper than kMaxJsonDepth, or 0. Strings and
// comments are skipped as the parser skips them; the syntax is the parser's to judge. (The
// parser's own callback could count depth too, but it makes wide lists cost the square of their
// length.)
int LineNestedTooDeep(std::string_view text) {
    // Each opening bracket adds one, so the one that makes 1025 is reported with its line. Surplus
    // closing brackets only take the count below zero; the parser rejects such text later.
    int depth = 0;
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the character after a backslash, so an escaped quote does not end the
                // string and brackets behind it are not counted.
                if (text[i] == '\\') ++i;
            }
        } else if (c == '/' && text.substr(i, 2) == "//") {
            i = text.find('\n', i);
            if (i == std::string_view::npos) break;
            ++line;
        } else if (c == '/' && text.substr(i, 2) == "/*") {
            // min turns a comment with no end into one that runs to the end of the text, since
            // npos is the largest size_t. Otherwise `end + 1` is the closing slash, which the
            // loop's own ++i then passes.
            const size_t end = std::min(text.find("*/", i + 2), text.size());
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
            i = end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return line;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

// Reads, checks the nesting and parses, in that order. Each failure gives a message naming the
// file and returns false; `out` holds the document only after true.
bool ReadJson(const std::string& path, json& out, std::string& error) {
    std::string text;
    if (!DataFile::Read(path, {.maxBytes = kMaxFileBytes}, text, error)) {
        error = "file '" + path + "' " + error;
        return false;
    }
    // Refused before parsing, so no code that walks the values recursively ever meets it.
    if (int line = LineNestedTooDeep(text)) {
        error = "file '" + path + "', line " + std::to_string(line) +
                ": lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        out = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers no double holds (1e400).
        error = "file '" + path + "' is not valid JSON: " + e.what();
        return false;
    }
    return true;
}

// Works in two passes, first all objects with their plain fields, then the references between
// them. `out` should arrive empty, since any failure clears it so that no half-built tree gets
// out. `doc` must live through the call because the waiting references point into it. Load
// failures and JSON exceptions end here and become `error`.
bool BuildFile(const std::string& path, const json& doc, bool isPrefab, std::vector<std::unique_ptr<GameObject>>& out,
               std::vector<std::string>& prefabStack, std::string& error) {
    Context ctx;
    ctx.file = path;
    ctx.objects = &out;
    ctx.prefabStack = &prefabStack;
    try {
        if (isPrefab) {
            ctx.roots.push_back(BuildObject(ctx, doc, nullptr, Place::PrefabRoot(), 1));
        } else {
            if (!doc.is_object()) ctx.Fail("a scene must be a JSON object with 'objects'");
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                if (it.key() != "objects" && it.key() != "scene")
                    ctx.Fail("unknown key '" + it.key() + "' (a scene has 'scene' and 'objects')");
            }
            if (!doc.contains("objects") || !doc["objects"].is_array())
                ctx.Fail("a scene needs an 'objects' list");
            const json& objs = doc["objects"];
            for (size_t i = 0; i < objs.size(); ++i)
                ctx.roots.push_back(
                    BuildObject(ctx, objs[i], nullptr, Place(nullptr, nullptr, {}, static_cast<int>(i)), 1));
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

// Never destroyed: the templates are objects, and at exit the registry of live objects (another
// static, made when the first object is) may already be gone when this cache would go.
std::map<std::string, std::vector<std::unique_ptr<GameObject>>>& PrefabCache() {
    static auto* cache = new std::map<std::string, std::vector<std::unique_ptr<GameObject>>>();
    return *cache;
}

// The pointer stays valid until ClearPrefabCache. A name found in the cache skips the checks,
// having passed them when it was loaded. A failed load is not cached, so the next request reads
// the file again.
const GameObject* LoadPrefabTemplate(const std::string& name, std::vector<std::string>& stack, std::string& error) {
    auto& cache = PrefabCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.front().get();
    if (!DataFile::IsPlainName(name)) {
        error = "prefab name '" + Debug::Printable(name) + "' is not a plain file name in the prefabs folder";
        return nullptr;
    }
    // If A contains B and B contains A, the stack holds A and B when A is asked for again, and the
    // load stops where it would otherwise recurse without end.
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
    // The name stays on the stack while the file is built, references included, and comes off
    // whether or not that worked. Left there, it would make a later use of the same prefab look
    // like a cycle.
    stack.push_back(name);
    std::vector<std::unique_ptr<GameObject>> objects;
    bool ok = BuildFile(path, doc, true, objects, stack, error);
    stack.pop_back();
    if (!ok) return nullptr;
    // The root is first: BuildObject creates it before its children.
    auto& slot = cache[name];
    // Only a complete tree enters the cache. Moving the vector leaves the objects at their
    // addresses, so the references just resolved between them stay valid.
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

// Ties a new component to its object by hand: owner, type and hooks are set before any field is
// filled, and no hook is called here. The object owns the component from now on; the returned
// pointer is for filling it.
Component* SceneLoader::Build::AddComponent(GameObject& go, const TypeInfo& type) {
    auto owned = type.create();
    Component* c = owned.get();
    c->gameObject_ = &go;
    c->type_ = &type;
    c->hooks_ = type.hooks;
    go.components_.push_back(std::move(owned));
    return c;
}

// Writes the flag directly, without going through Behaviour::SetEnabled, which ApplyOverrides
// uses.
void SceneLoader::Build::SetEnabled(Behaviour& b, bool enabled) { b.enabled_ = enabled; }

std::string SceneLoader::ScenePath(const std::string& nameOrFile) {
    // 'Level1' becomes scenes/Level1.json under the data path, while text that ends in '.json' or
    // holds a slash is returned as it is. NamedScenePath is the strict form, which takes only
    // plain names.
    if (nameOrFile.ends_with(".json") || nameOrFile.find('/') != std::string::npos) return nameOrFile;
    return Application::dataPath + "/scenes/" + nameOrFile + ".json";
}

bool SceneLoader::NamedScenePath(const std::string& name, std::string& path, std::string& error) {
    if (!DataFile::IsPlainName(name)) {
        error = "scene name '" + Debug::Printable(name) + "' is not a plain name of a file in '" +
                Application::dataPath + "/scenes'";
        return false;
    }
    path = Application::dataPath + "/scenes/" + name + ".json";
    return true;
}

bool SceneLoader::LoadSceneFile(const std::string& path, std::vector<std::unique_ptr<GameObject>>& objects,
                                std::string& sceneName, std::string& error) {
    json doc;
    if (!ReadJson(path, doc, error)) return false;
    std::vector<std::string> stack;
    if (!BuildFile(path, doc, false, objects, stack, error)) return false;
    // A 'scene' key that is absent or not a string falls back on the file name without folder and
    // extension: 'scenes/Level1.json' gives 'Level1'. On failure sceneName is left alone.
    sceneName = doc.contains("scene") && doc["scene"].is_string() ? doc["scene"].get<std::string>()
                                                                  : fs::path(path).stem().string();
    return true;
}

const GameObject* SceneLoader::GetPrefab(const std::string& name, std::string& error) {
    std::vector<std::string> stack;
    return LoadPrefabTemplate(name, stack, error);
}

// Runs the same build as a real load and then drops the objects, so it meets the same errors.
// Prefabs that the file uses stay in the cache afterwards.
bool SceneLoader::Validate(const std::string& path, std::string& error) {
    json doc;
    if (!ReadJson(path, doc, error)) return false;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::string> stack;
    // A file with 'objects' is taken for a scene and any other for a prefab, so a scene lacking
    // that key is judged by the rules for a single object.
    bool isPrefab = !(doc.is_object() && doc.contains("objects"));
    return BuildFile(path, doc, isPrefab, objects, stack, error);
}

int SceneLoader::NameToLayer(const std::string& name) {
    for (int i = 0; i < 32; ++i) {
        // Unnamed layers are empty strings or, past the listed entries, null. The null test must
        // come before the comparison, and without the last test an empty name would match layer 3.
        if (kLayerNames[i] && name == kLayerNames[i] && !name.empty()) return i;
    }
    return -1;
}

std::string SceneLoader::LayerToName(int layer) {
    if (layer < 0 || layer > 31 || !kLayerNames[layer]) return {};
    return kLayerNames[layer];
}

// Destroys the templates, so pointers from GetPrefab are no longer valid. Later requests read the
// files again.
void SceneLoader::ClearPrefabCache() { PrefabCache().clear(); }

SceneLoader::RecordResult SceneLoader::LoadRecordFile(const std::string& path, const TypeInfo& type, void* record,
                                                      std::string& error) {
    std::error_code ec;
    // The error_code form does not throw; a check that fails gives false and so counts as Missing.
    if (!fs::exists(path, ec)) return RecordResult::Missing;
    json doc;
    if (!ReadJson(path, doc, error)) return RecordResult::Broken;
    Context ctx;
    ctx.file = path;
    try {
        if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
            ctx.Fail("a resource is a JSON object with a 'type' string naming its class");
        const std::string held = doc["type"].get<std::string>();
        if (held != type.name) {
            error = "file '" + path + "' holds a '" + held + "', not a '" + type.name + "'";
            return RecordResult::OtherType;
        }
        // FillRecord rejects a key that is not a field, so 'type' has to go first. It is erased
        // from a copy, which leaves `doc` whole.
        json fields = doc;
        fields.erase("type");
        // The default site has a null component, which makes FillRecord refuse references, so
        // ctx.refs stays empty and no ResolveRefs is needed. A failure part way leaves the earlier
        // fields written.
        FillRecord(ctx, FieldSite{}, type, record, fields, Place());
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
