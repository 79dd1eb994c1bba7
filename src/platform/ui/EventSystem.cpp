/*
 * Keeps a registry of enabled event systems and answers which UI lies under a screen point.
 * OnEnable appends to the registry, so current walks it backwards to find the latest one still
 * usable. Both queries go to UIGraph::Raycast, one with the event's position, the other with the
 * mouse position.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/InputState.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UIGraph.h"

namespace platform {

namespace {
std::vector<Ref<EventSystem>>& Registry() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Registry();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Entries can be dead or sit on an inactive object; they are skipped here, and an earlier
        // system takes over.
        if (EventSystem* e = it->Get(); e && e->isActiveAndEnabled()) return e;
    }
    return nullptr;
}

void EventSystem::Reflect(TypeBuilder<EventSystem>&) {}

void EventSystem::OnEnable() {
    auto& list = Registry();
    // Sweeping dead references here keeps them from piling up.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<EventSystem>& e) { return !e; }),
               list.end());
    list.push_back(this);
}

void EventSystem::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<EventSystem>& e) { return !e || e == this; }),
               list.end());
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    UIGraph::Raycast(data.position, results);
}

bool EventSystem::IsPointerOverGameObject() const {
    std::vector<RaycastResult> results;
    const Vector3 p = Input::mousePosition();
    UIGraph::Raycast(Vector2(p.x, p.y), results);
    return !results.empty();
}

}  // namespace platform
