/*
 * Runs an event's wired calls against the components of their targets, looking each method up by
 * name, then runs the code listeners. Both lists are copied up front, so changes made by a call
 * take effect at the next Invoke.
 */
#include "platform/core/Event.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace platform {

void SceneEvent::Invoke() const {
    // Copy: a call may rewire this event (or destroy its owner).
    auto callsCopy = calls;
    auto listenersCopy = listeners_;
    for (auto& call : callsCopy) {
        GameObject* go = call.target.Get();
        if (!go) continue;
        bool called = false;
        for (auto& c : go->Components()) {
            const TypeInfo* type = c->GetTypeInfo();
            if (!type) continue;
            if (!call.component.empty() && type->name != call.component) continue;
            if (const MethodInfo* m = type->FindMethod(call.method)) {
                m->call(*c, call.argument);
                called = true;
                break;
            }
        }
        // Reached only when no component took the call and the wiring named none.
        if (!called && call.component.empty() && EventCall::IsObjectMethod(call.method)) {
            const bool* on = std::get_if<bool>(&call.argument);
            const int* n = std::get_if<int>(&call.argument);
            // An int counts as true when non-zero; a missing argument or one of another type
            // switches the object off.
            go->SetActive(on ? *on : (n && *n != 0));
            called = true;
        }
        if (!called) Debug::LogError("event: object '" + go->name + "' has no method '" + call.method + "'");
    }
    for (auto& l : listenersCopy) l();
}

}  // namespace platform
