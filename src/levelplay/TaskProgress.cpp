/*
 * Answers questions about the running task by reading the controller and the components on its
 * scene objects. Nothing is stored or changed here, so an answer is as current as the call.
 * Callers fetch the controller first and pass it to the other methods, which build on one another:
 * the component lookups feed the yes-or-no readings. A missing object or component comes back as
 * null, false or 0.
 */
#include "levelplay/TaskProgress.h"

#include <algorithm>

#include "cameras/DragMouseConfig.h"
#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/RayCharacter.h"
#include "platform/core/Transform.h"
#include "worksite/CollectRail.h"

namespace railsite {

using platform::GameObject;

GameplayScreensHandler* TaskProgress::Controller() {
    return GameplayScreensHandler::Instance.Get();
}

bool TaskProgress::ScreenShown(const GameplayScreensHandler& c) {
    // The list holds pointers to the references, so none is copied. A screen under a hidden parent
    // does not count as shown.
    for (const auto* screen : {&c.PauseScreen, &c.GCScreen, &c.GFScreen, &c.RandomCardScreen})
        if (GameObject* s = screen->Get(); s && s->activeInHierarchy()) return true;
    return false;
}

CollectRail* TaskProgress::Bucket(const GameplayScreensHandler& c) {
    return c.ExcavatorHand ? c.ExcavatorHand->GetComponent<CollectRail>() : nullptr;
}

CollectRail* TaskProgress::Hook(const GameplayScreensHandler& c) {
    return c.ExcavatorHook ? c.ExcavatorHook->GetComponent<CollectRail>() : nullptr;
}

DragMouseConfig* TaskProgress::Config(const GameplayScreensHandler& c, int index) {
    // A negative index, one past the end and an empty slot all give null, as does a machine
    // without the component.
    if (index < 0 || index >= static_cast<int>(c.Vehicles.size()) || !c.Vehicles[index]) return nullptr;
    return c.Vehicles[index]->GetComponent<DragMouseConfig>();
}

bool TaskProgress::WorkerCarries(const GameplayScreensHandler& c) {
    const RayCharacter* ray = c.Character ? c.Character->GetComponent<RayCharacter>() : nullptr;
    return ray && ray->currentMarker;
}

bool TaskProgress::BucketFull(const GameplayScreensHandler& c) {
    const CollectRail* bucket = Bucket(c);
    return bucket && bucket->gravelFillObj && bucket->gravelFillObj->activeSelf();
}

bool TaskProgress::HookHolds(const GameplayScreensHandler& c, bool patch) {
    const CollectRail* hook = Hook(c);
    if (!hook) return false;
    const GameObject* held = (patch ? hook->patch : hook->rail).Get();
    // A laid load is hidden and let go of; only one still under the hook counts.
    return held && held->activeSelf() && held->transform()->parent() == hook->transform();
}

// Hidden children are counted too, so the total does not shrink as markers are switched off.
int TaskProgress::Markers(const GameplayScreensHandler& c) {
    return c.RoughAreaObj ? c.RoughAreaObj->transform()->childCount() : 0;
}

int TaskProgress::MarkersFlattened(const GameplayScreensHandler& c) {
    // The counter is static and not tied to this area, so it is held within the total: 7 counted
    // with 5 markers reads as 5, and without an area it reads 0.
    return std::clamp(GameplayScreensHandler::countMarkers, 0, Markers(c));
}

GameObject* TaskProgress::LevelRoot(const GameplayScreensHandler& c) {
    if (c.LevelCheck < 0 || c.LevelCheck >= static_cast<int>(c.Levels.size())) return nullptr;
    return c.Levels[c.LevelCheck].Get();
}

}  // namespace railsite
