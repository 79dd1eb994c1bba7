#include "worksite/RemovePatch.h"

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "worksite/WorksiteLinks.h"

namespace railsite {

void RemovePatch::Reflect(platform::TypeBuilder<RemovePatch>&) {}

void RemovePatch::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject() || !other.gameObject()->CompareTag("RoadRoller")) return;
    GameplayScreensHandler::countMarkers += 1;
    // The marker must still be shown while the controller counts, so it hides only afterwards.
    if (auto* controller = WorksiteLinks::Controller(*this, "RemovePatch")) controller->TaskChecker();
    gameObject()->SetActive(false);
}

}  // namespace railsite
