/*
 * Sorts arrivals by tag and, when the work count matches, sets a flag on the arriving object's own
 * component. Nothing is reported from here: for vehicles, DragMouseConfig sees the flag in its
 * Update, reports and clears it. Other tags, and objects without the expected component, pass with
 * no effect beyond the log.
 */
#include "levelplay/CheckLevelCompletion.h"

#include <string>

#include "cameras/DragMouseConfig.h"
#include "platform/core/Debug.h"
#include "platform/physics/Collider.h"
#include "worksite/CollectRail.h"

namespace railsite {

using namespace platform;

namespace {

// Equality, not "at least": a count that overshoots never completes the task.
constexpr int kTarget = 6;

}  // namespace

void CheckLevelCompletion::OnTriggerEnter(Collider& other) {
    GameObject* arriving = other.gameObject();
    if (!arriving) return;
    const std::string& tag = arriving->tag;
    Debug::Log("check task completion on vehicle tag" + tag);

    if (tag == "Truck") {
        auto* config = arriving->GetComponent<DragMouseConfig>();
        // The count is left as it is, so a vehicle that comes back still at six arms the flag
        // again.
        if (config && config->groundCount == kTarget) config->checkGrounds = true;
    }
    if (tag == "Hook") {
        if (auto* carrier = arriving->GetComponent<CollectRail>()) {
            // Rails and patches are tested independently, so one arrival can arm both flags, or
            // just the one whose count is six.
            if (carrier->railCount == kTarget) carrier->railsHasSet = true;
            if (carrier->railPatchCount == kTarget) carrier->railsPatchHasSet = true;
        }
    }
    if (tag == "Dumper") {
        if (auto* config = arriving->GetComponent<DragMouseConfig>()) {
            Debug::Log("check task completion " + std::to_string(config->groundCount));
            if (config->groundCount == kTarget) config->checkGrounds = true;
        }
    }
    if (tag == "RoadRoller") {
        auto* config = arriving->GetComponent<DragMouseConfig>();
        if (config && config->groundCount == kTarget) config->checkGrounds = true;
    }
}

}  // namespace railsite
