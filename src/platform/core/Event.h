#pragma once
// An event wired in scene data (a button's onClick, a contact probe's callbacks): a list of calls,
// each an object, a method name and an optional argument, plus listeners added in code.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Value.h"

namespace platform {

class GameObject;

/// One wired call: `method` on `target` (on its component of type `component` when given,
/// otherwise on the first component that has the method). Without a component of its own that has
/// it, "SetActive" (bool argument) switches the target object itself, so a button can open a panel.
struct EventCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Value argument;

    /// True when `method` is one the target object answers itself ("SetActive").
    static bool IsObjectMethod(const std::string& method) { return method == "SetActive"; }
};

class SceneEvent {
public:
    std::vector<EventCall> calls;

    /// Runs the wired calls in order, then the code listeners. Calls whose target was destroyed
    /// are skipped; a method that no component has is reported once per call as an error.
    void Invoke() const;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool Empty() const { return calls.empty() && listeners_.empty(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
