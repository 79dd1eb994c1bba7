#pragma once
// Tweening: rotate an object to local Euler angles over a time, with an ease and a loop kind,
// arguments given as a table of names and values.
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Value.h"

namespace platform {

class GameObject;

/// Arguments by name: "rotation" or "x"/"y"/"z" (degrees, local Euler angles), "time" (seconds),
/// "delay" (seconds), "easetype" ("easeInOutCubic", "linear", ...), "looptype" ("none",
/// "pingPong", "loop"), "islocal" (bool, default true).
/// "rotation" is an object (a GameObject or Transform whose angles to match) or a text of three
/// numbers ("0 90 0"); "x", "y", "z" override single angles, and an angle not given keeps its
/// start value. Each angle turns the short way (270 from 0 is -90). Defaults: time 1, delay 0,
/// easetype "easeOutExpo", looptype "none". Ease names: linear, and easeIn / easeOut / easeInOut
/// of Quad, Cubic, Quart, Quint, Sine, Expo, Circ.
using TweenArgs = std::map<std::string, Value>;

class Tween {
public:
    /// Starts turning `target` towards the angles; replaces a rotation tween already running on it.
    static void RotateTo(GameObject* target, const TweenArgs& args);
    /// Stops every tween on `target`.
    static void Stop(GameObject* target);
    /// Builds an argument table from alternating names and values.
    template <class... A>
    static TweenArgs Hash(A&&... a) {
        TweenArgs t;
        Fill(t, std::forward<A>(a)...);
        return t;
    }

private:
    static void Fill(TweenArgs&) {}
    template <class V, class... A>
    static void Fill(TweenArgs& t, const char* name, V&& v, A&&... rest) {
        t[name] = ToValue(std::forward<V>(v));
        Fill(t, std::forward<A>(rest)...);
    }
    static Value ToValue(bool v) { return v; }
    static Value ToValue(int v) { return v; }
    static Value ToValue(float v) { return v; }
    static Value ToValue(double v) { return static_cast<float>(v); }
    static Value ToValue(const char* v) { return std::string(v); }
    static Value ToValue(const std::string& v) { return v; }
    template <class T>
    requires std::is_base_of_v<Object, T>
    static Value ToValue(T* v) { return Ref<Object>(v); }
};

}  // namespace platform
