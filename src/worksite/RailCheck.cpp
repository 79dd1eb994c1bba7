/*
 * Each trigger entry by an object tagged Rail raises railCount and detaches that object; from a
 * count of six on, each further entry schedules the controller's TaskHandler by name.
 */
#include "worksite/RailCheck.h"

#include <string>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "worksite/WorksiteLinks.h"

namespace railsite {

void RailCheck::Reflect(platform::TypeBuilder<RailCheck>& b) {
    b.Field("railCount", &RailCheck::railCount);
}

void RailCheck::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject* go = other.gameObject();
    if (!go || !go->CompareTag("Rail")) return;
    railCount += 1;
    go->transform()->SetParent(nullptr, true);
    // The count is not reset here, so a seventh rail schedules the call again.
    if (railCount >= 6) {
        platform::Debug::Log(std::to_string(railCount));
        // Scheduled on the controller, so the report survives this area going away.
        if (auto* controller = WorksiteLinks::Controller(*this, "RailCheck"))
            controller->Invoke("TaskHandler", 2.0f);
    }
}

}  // namespace railsite
