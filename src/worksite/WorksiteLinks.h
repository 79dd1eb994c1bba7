#pragma once
// What the work-site components share: reaching the level play controller, switching a spot's own
// mesh renderer, and reading scene-filled arrays with an index the scene is trusted to keep in range.
// Each lookup that fails writes one error line naming the component and its object, so a scene that
// lacks an object costs a skipped step, never a crash.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace railsite {

class GameplayScreensHandler;

class WorksiteLinks {
public:
    /// "Type on 'object'" for the start of an error line.
    static std::string Who(const platform::Component& self, std::string_view type);

    /// The controller on the active object named "GamePlaySceneHandler", or null after an error line.
    static GameplayScreensHandler* Controller(const platform::Component& self, std::string_view type);

    /// Switches the first mesh renderer on `object`; false after an error line when it has none.
    static bool SetMeshRendererEnabled(platform::GameObject& object, bool on, const std::string& who);

    /// The object at `index` of `list`, or null after an error line when the index is outside the list
    /// or the entry is unset. `what` names the list in the error line.
    static platform::GameObject* At(const std::vector<platform::Ref<platform::GameObject>>& list, int index,
                                    std::string_view what, const std::string& who);

    /// Activates or deactivates `object`; an unset reference is one error line naming `what`.
    static void SetActive(const platform::Ref<platform::GameObject>& object, bool on, std::string_view what,
                          const std::string& who);
};

}  // namespace railsite
