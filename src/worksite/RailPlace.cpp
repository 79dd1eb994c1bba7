/*
 * Swaps rails that enter for laid tracks in two steps joined by the load flag: OnTriggerEnter()
 * hides and counts the rail and sets the flag, and the next Update() shows the track for the
 * current count and clears it. The sixth and later rails also call the controller directly.
 */
#include "worksite/RailPlace.h"

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "worksite/WorksiteLinks.h"

namespace railsite {

using platform::Debug;
using platform::GameObject;

namespace {
constexpr const char* kType = "RailPlace";
}

void RailPlace::Reflect(platform::TypeBuilder<RailPlace>& b) {
    b.Field("railCount", &RailPlace::railCount)
        .Field("railTracks", &RailPlace::railTracks)
        .Field("load", &RailPlace::load);
}

void RailPlace::OnTriggerEnter(platform::Collider& other) {
    GameObject* go = other.gameObject();
    if (!go || !go->CompareTag("Rail")) return;
    go->SetActive(false);
    // The delay keeps the object alive for the SetParent call further down.
    platform::Destroy(go, 0.1f);
    Debug::Log("Triggering");
    railCount += 1;
    // Set before the parent is looked up, so the laid track appears even when that lookup fails.
    load = true;
    GameObject* parent = GameObject::Find("RailParent2");
    if (!parent) {
        // The report comes after the move, so without the parent the rail is counted but not reported.
        Debug::LogError(WorksiteLinks::Who(*this, kType) +
                        ": no active object named \"RailParent2\"; the rail is not moved and not reported");
        return;
    }
    go->transform()->SetParent(parent->transform(), true);
    if (railCount > 5) {
        if (auto* controller = WorksiteLinks::Controller(*this, kType)) controller->TaskHandler();
    }
}

void RailPlace::Update() {
    if (!load) return;
    // The third rail shows railTracks[2]. A count beyond the list is passed over here, so At()
    // writes no error line for surplus rails.
    if (railCount <= static_cast<int>(railTracks.size())) {
        if (GameObject* track = WorksiteLinks::At(railTracks, railCount - 1, "railTracks",
                                                  WorksiteLinks::Who(*this, kType))) {
            track->SetActive(true);
        }
    }
    load = false;
}

}  // namespace railsite
