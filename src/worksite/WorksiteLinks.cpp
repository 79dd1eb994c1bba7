/*
 * Stateless helpers that turn a missing scene object into an error line and a null, false or
 * skipped result. Callers build the line's opening with Who() and pass it in, except for
 * Controller(), which builds it itself from the component; they must still test the returned
 * pointer before using it.
 */
#include "worksite/WorksiteLinks.h"

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

namespace railsite {

using platform::Debug;
using platform::GameObject;

std::string WorksiteLinks::Who(const platform::Component& self, std::string_view type) {
    // A component without an object is shown as '?', so that name() is not called then.
    return std::string(type) + " on '" + (self.gameObject() ? self.name() : std::string("?")) + "'";
}

// Looks the object up anew on each call and keeps no pointer, so a controller replaced by a scene
// load is found again.
GameplayScreensHandler* WorksiteLinks::Controller(const platform::Component& self, std::string_view type) {
    GameObject* go = GameObject::Find("GamePlaySceneHandler");
    if (!go) {
        Debug::LogError(Who(self, type) +
                        ": no active object named \"GamePlaySceneHandler\"; the report is skipped");
        return nullptr;
    }
    auto* controller = go->GetComponent<GameplayScreensHandler>();
    if (!controller) {
        Debug::LogError(Who(self, type) +
                        ": \"GamePlaySceneHandler\" has no GameplayScreensHandler; the report is skipped");
    }
    return controller;
}

bool WorksiteLinks::SetMeshRendererEnabled(GameObject& object, bool on, const std::string& who) {
    if (auto* renderer = object.GetComponent<platform::MeshRenderer>()) {
        renderer->SetEnabled(on);
        return true;
    }
    Debug::LogError(who + ": the object has no MeshRenderer to " + (on ? "enable" : "disable"));
    return false;
}

GameObject* WorksiteLinks::At(const std::vector<platform::Ref<GameObject>>& list, int index,
                              std::string_view what, const std::string& who) {
    // The range is tested while the index is still signed: -1 turned into size_t first would be a
    // huge number. With six entries, 0 to 5 pass.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Debug::LogError(who + ": index " + std::to_string(index) + " is outside " + std::string(what) + " (" +
                        std::to_string(list.size()) + " entries); the step is skipped");
        return nullptr;
    }
    GameObject* go = list[static_cast<size_t>(index)].Get();
    if (!go) {
        Debug::LogError(who + ": " + std::string(what) + "[" + std::to_string(index) +
                        "] is unset; the step is skipped");
    }
    return go;
}

void WorksiteLinks::SetActive(const platform::Ref<GameObject>& object, bool on, std::string_view what,
                              const std::string& who) {
    if (GameObject* go = object.Get()) {
        go->SetActive(on);
        return;
    }
    Debug::LogError(who + ": " + std::string(what) + " is unset; it cannot be " + (on ? "shown" : "hidden"));
}

}  // namespace railsite
