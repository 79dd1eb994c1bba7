/*
 * Hands a vehicle's orbit distance to the orbit camera and turns an armed checkGrounds into a
 * single report to the level controller. The two jobs share no state: DragMouseOrbit calls
 * SetDistance when it is enabled, while Update waits for the flag.
 */
#include "cameras/DragMouseConfig.h"

#include <string>

#include "cameras/DragMouseOrbit.h"
#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace railsite {

using namespace platform;

void DragMouseConfig::Reflect(TypeBuilder<DragMouseConfig>& b) {
    b.Field("Distance", &DragMouseConfig::Distance)
        .Field("checkGrounds", &DragMouseConfig::checkGrounds)
        .Field("groundCount", &DragMouseConfig::groundCount);
    b.Method("SetDistance", &DragMouseConfig::SetDistance);
}

// Writes into whichever orbit camera the search finds, and does nothing when there is none. The
// value is not checked here; the camera bounds it in its own LateUpdate.
void DragMouseConfig::SetDistance() {
    if (auto* orbit = FindObjectOfType<DragMouseOrbit>()) orbit->distance = Distance;
}

void DragMouseConfig::Update() {
    if (!checkGrounds) return;
    Debug::Log("ground count: " + std::to_string(groundCount));
    // The search by name runs only in a frame where the flag is armed, so idle frames cost one
    // test.
    GameObject* handler = GameObject::Find("GamePlaySceneHandler");
    auto* controller = handler ? handler->GetComponent<GameplayScreensHandler>() : nullptr;
    if (controller) {
        controller->TaskHandler();
    } else {
        Debug::LogError(std::string("DragMouseConfig on '") + name() +
                        "': no active object 'GamePlaySceneHandler' with a GameplayScreensHandler; "
                        "ground report skipped");
    }
    // Cleared either way: a missing controller must not repeat the report every frame.
    checkGrounds = false;
}

}  // namespace railsite
