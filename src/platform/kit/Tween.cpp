/*
 * Turns a table of loosely typed named arguments into one TweenRunner::Rotation and hands it to
 * the target's runner, adding that component on first use. The helpers convert single values and
 * report failure, so that RotateTo can choose between logging with a fallback and giving up. When
 * it gives up, it returns before touching the runner, so a rotation already playing carries on.
 */
#include "platform/kit/Tween.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/TweenRunner.h"

namespace platform {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Writes out only on success, so a caller can pass in a default and keep it. A bool or a numeric
// text does not count as a number.
bool AsNumber(const Value& v, float& out) {
    if (auto* f = std::get_if<float>(&v)) {
        out = *f;
        return true;
    }
    if (auto* i = std::get_if<int>(&v)) {
        out = static_cast<float>(*i);
        return true;
    }
    return false;
}

bool AsBool(const Value& v, bool& out) {
    if (auto* b = std::get_if<bool>(&v)) {
        out = *b;
        return true;
    }
    if (auto* i = std::get_if<int>(&v)) {
        out = *i != 0;
        return true;
    }
    return false;
}

// "x y z" or "x, y, z".
bool ParseAngles(const std::string& text, Vector3& out) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 3; ++i) {
        while (p < end && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        // from_chars skips no leading space itself, hence the loop above.
        auto [next, ec] = std::from_chars(p, end, out[i]);
        if (ec != std::errc()) return false;
        p = next;
    }
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    // Leftover text fails the parse: "0 90 0 5" is refused, and so is a comma after the third
    // number.
    return p == end;
}

const Transform* TransformOf(const Value& v) {
    auto* ref = std::get_if<Ref<Object>>(&v);
    if (!ref) return nullptr;
    Object* o = ref->Get();
    // Both casts turn a null object into null, so an empty reference and a value of another type
    // look alike to the caller.
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->transform();
    return dynamic_cast<Transform*>(o);
}

}  // namespace

void Tween::RotateTo(GameObject* target, const TweenArgs& args) {
    if (!target) {
        Debug::LogError("Tween.RotateTo: no target object; nothing turns");
        return;
    }
    const std::string who = "Tween.RotateTo on '" + target->name + "'";
    TweenRunner::Rotation r;
    // Rotation turns all three axes by default; they are cleared so that only the angles given
    // here move.
    r.axes[0] = r.axes[1] = r.axes[2] = false;

    std::map<std::string, const Value*> named;
    // The pointers lead into args, which outlives this call. Names that differ only in case
    // collapse to the last in map order, so "time" beats "Time".
    for (const auto& [key, value] : args) named[Lower(key)] = &value;
    auto get = [&](const char* key) -> const Value* {
        auto it = named.find(key);
        return it == named.end() ? nullptr : it->second;
    };
    auto number = [&](const char* key, float& field) {
        const Value* v = get(key);
        if (v && !AsNumber(*v, field)) {
            Debug::LogError(who + ": argument '" + key + "' is not a number; using " + FormatFloat(field));
        }
    };

    // Read before 'rotation', because it decides which angles are taken from an object given
    // there.
    if (const Value* v = get("islocal"); v && !AsBool(*v, r.local)) {
        Debug::LogError(who + ": argument 'islocal' is not a bool; using true");
    }
    if (const Value* v = get("rotation")) {
        const Transform* pose = TransformOf(*v);
        const std::string* text = std::get_if<std::string>(v);
        Vector3 angles(0.0f);
        if (pose) {
            // The angles are copied as they are now; the tween does not follow the object if it
            // moves later.
            angles = r.local ? pose->localEulerAngles() : pose->eulerAngles();
        } else if (!text || !ParseAngles(*text, angles)) {
            Debug::LogError(who + ": argument 'rotation' is neither a live object nor three angles");
            return;
        }
        r.goal = angles;
        r.axes[0] = r.axes[1] = r.axes[2] = true;
    }
    const char* axisNames[3] = {"x", "y", "z"};
    bool anyAngle = r.axes[0];
    for (int i = 0; i < 3; ++i) {
        const Value* v = get(axisNames[i]);
        if (!v) continue;
        anyAngle = true;
        // A bad value leaves goal and axes as they were: the angle from 'rotation' if there is
        // one, otherwise the start angle. A good one overrides: "0 90 0" with y = 45 makes the
        // goal (0, 45, 0).
        if (!AsNumber(*v, r.goal[i])) {
            Debug::LogError(who + ": argument '" + axisNames[i] + "' is not a number; that angle stays");
            continue;
        }
        r.axes[i] = true;
    }
    if (!anyAngle) {
        Debug::LogError(who + ": none of 'rotation', 'x', 'y', 'z' given; nothing turns");
        return;
    }
    // Angles were named but none was usable, and each has already been logged.
    if (!r.axes[0] && !r.axes[1] && !r.axes[2]) return;

    number("time", r.time);
    number("delay", r.delay);
    if (const Value* v = get("easetype")) {
        const std::string* name = std::get_if<std::string>(v);
        r.ease = name ? TweenRunner::FindEase(*name) : nullptr;
        if (!r.ease) {
            Debug::LogError(who + ": unknown easetype '" + (name ? *name : std::string("?")) +
                            "'; using linear");
            // Only a bad value ends up linear; with no easetype the field stays null and
            // PlayRotation fills in its own default.
            r.ease = TweenRunner::FindEase("linear");
        }
    }
    if (const Value* v = get("looptype")) {
        const std::string* name = std::get_if<std::string>(v);
        const std::string kind = name ? Lower(*name) : std::string();
        if (kind == "none") {
            r.loop = TweenRunner::Loop::None;
        } else if (kind == "pingpong") {
            r.loop = TweenRunner::Loop::PingPong;
        } else if (kind == "loop") {
            r.loop = TweenRunner::Loop::Restart;
        } else {
            Debug::LogError(who + ": unknown looptype '" + (name ? *name : std::string("?")) +
                            "'; playing once");
        }
    }
    // With a time of zero or less, Update goes straight to the end angles and stops, so no loop
    // could run.
    if (r.loop != TweenRunner::Loop::None && r.time <= 0.0f) {
        Debug::LogWarning(who + ": a looping tween needs a positive 'time'; playing once");
        r.loop = TweenRunner::Loop::None;
    }
    for (const auto& entry : named) {
        // A plain name, not a structured binding: clang 14 cannot capture those in the lambda.
        const auto& key = entry.first;
        static const char* known[] = {"rotation", "x",        "y",        "z",      "time",
                                      "delay",    "easetype", "looptype", "islocal"};
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) ==
            std::end(known)) {
            Debug::LogWarning(who + ": argument '" + key + "' is not used");
        }
    }

    auto* runner = target->GetComponent<TweenRunner>();
    if (!runner) runner = target->AddComponent<TweenRunner>();
    runner->PlayRotation(r);
}

void Tween::Stop(GameObject* target) {
    if (!target) return;
    // Adds no runner, since without one there is nothing to stop.
    if (auto* runner = target->GetComponent<TweenRunner>()) runner->StopAll();
}

}  // namespace platform
