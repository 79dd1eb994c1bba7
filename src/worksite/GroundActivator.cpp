/*
 * Handles whatever enters one ground spot, with the tag of the entering object deciding the work:
 * covering the spot, tipping the dumper's bed, rolling the ground, or laying a rail or patch from
 * the excavator's hook. trackIndex picks this spot's entry in its own lists and in those of the
 * hook's CollectRail. Some entries schedule ActivePatch for a moment later, while Update waits for
 * the bed to empty and then lowers it.
 */
#include "worksite/GroundActivator.h"

#include "cameras/DragMouseConfig.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "worksite/CollectRail.h"
#include "worksite/WorksiteLinks.h"

namespace railsite {

using platform::Debug;
using platform::GameObject;

namespace {
constexpr const char* kType = "GroundActivator";
// The sixth bed pile: once it is gone the bed is empty and every visited spot lowers it.
constexpr int kLastBedPile = 5;
}  // namespace

void GroundActivator::Reflect(platform::TypeBuilder<GroundActivator>& b) {
    b.Field("railTrack", &GroundActivator::railTrack)
        .Field("railPatch", &GroundActivator::railPatch)
        .Field("trackIndex", &GroundActivator::trackIndex)
        .Field("excavatorHook", &GroundActivator::excavatorHook)
        .Field("woodPatch", &GroundActivator::woodPatch)
        .Field("dumperBackRotation", &GroundActivator::dumperBackRotation)
        .Field("dumperBackLowerRotation", &GroundActivator::dumperBackLowerRotation)
        .Field("dumperGravelPatches", &GroundActivator::dumperGravelPatches)
        .Field("onceRotate", &GroundActivator::onceRotate)
        .Field("particleForGravel", &GroundActivator::particleForGravel)
        .Field("LeveledGroundPatches", &GroundActivator::LeveledGroundPatches);
    // OnTriggerEnter passes this name to Invoke in two places, so renaming it means changing those
    // strings as well.
    b.Method("ActivePatch", &GroundActivator::ActivePatch);
    b.Method("ActiveTrack", &GroundActivator::ActiveTrack);
}

void GroundActivator::OnTriggerEnter(platform::Collider& other) {
    GameObject* go = other.gameObject();
    if (!go) return;
    const std::string who = WorksiteLinks::Who(*this, kType);
    if (go->CompareTag("Truck")) {
        // The spot is covered 1.5 s after the truck enters, but the pass is counted at once, and
        // again on each new entry.
        Invoke("ActivePatch", 1.5f);
        CountPass(*go);
    } else if (go->CompareTag("Dumper")) {
        Debug::Log("dumper");
        CountPass(*go);
    } else if (go->CompareTag("DumperBack")) {
        Debug::Log("dumper back");
        // While onceRotate is up, an entry tips the bed and starts the gravel effect; later
        // entries only schedule ActivePatch again.
        if (onceRotate) {
            // Remembers the bed for Update, which lowers whatever woodPatch refers to. The Hook
            // branch uses the same field for an object it shows when a patch is laid.
            woodPatch = go;
            if (GameObject* tipped = dumperBackRotation.Get()) {
                go->transform()->SetRotation(tipped->transform()->rotation());
            } else {
                Debug::LogError(who + ": dumperBackRotation is unset; the bed is not tipped");
            }
            // Lowered even when no tipped pose is set, so that error is not repeated on the next
            // entry.
            onceRotate = false;
            WorksiteLinks::SetActive(particleForGravel, true, "particleForGravel", who);
        }
        Invoke("ActivePatch", 1.0f);
    } else if (go->CompareTag("RoadRoller")) {
        if (GameObject* level =
                WorksiteLinks::At(LeveledGroundPatches, trackIndex, "LeveledGroundPatches", who)) {
            level->SetActive(true);
        }
        // The levelled patch takes the place of the spot's own mesh. The mesh is hidden and the
        // pass counted even if no patch was found at trackIndex.
        WorksiteLinks::SetMeshRendererEnabled(*gameObject(), false, who);
        CountPass(*go);
    } else if (go->CompareTag("Hook")) {
        excavatorHook = go->GetComponent<CollectRail>();
        CollectRail* hook = excavatorHook.Get();
        if (!hook) {
            Debug::LogError(who + ": hook '" + go->name + "' has no CollectRail; nothing is laid");
            return;
        }
        GameObject* track = railTrack.Get();
        // A spot whose track already shows takes no second rail. LayRail activates the hook's
        // tracks entry and not railTrack, so both must refer to the same object for this check to
        // hold.
        if (track && !track->activeSelf() && hook->rail) {
            hook->railCount += 1;
            LayRail(*hook);
        }
        GameObject* patchSpot = railPatch.Get();
        if (patchSpot && !patchSpot->activeSelf() && hook->patch) {
            WorksiteLinks::SetActive(woodPatch, true, "woodPatch", who);
            // Counted before laying, so the count rises even if the hook's patches have no entry
            // at trackIndex. The rail and patch checks are independent, and one visit can lay
            // both.
            hook->railPatchCount += 1;
            LayPatch(*hook);
        }
    }
}

void GroundActivator::LayRail(CollectRail& hook) {
    const std::string who = WorksiteLinks::Who(*this, kType);
    if (GameObject* laid = WorksiteLinks::At(hook.tracks, trackIndex, "the hook's tracks", who))
        laid->SetActive(true);
    if (GameObject* held = hook.rail.Get()) {
        // Hiding takes effect at once, so CarrySounds, which counts only shown children, notices
        // the drop without waiting for the destruction. CollectRail tests childCount, hidden
        // children included, so the hook can take its next rail only once this one is gone.
        held->SetActive(false);
        platform::Destroy(held, 0.1f);
    }
}

void GroundActivator::LayPatch(CollectRail& hook) {
    const std::string who = WorksiteLinks::Who(*this, kType);
    if (GameObject* laid = WorksiteLinks::At(hook.patches, trackIndex, "the hook's patches", who)) {
        laid->SetActive(true);
    }
    if (GameObject* held = hook.patch.Get()) {
        held->SetActive(false);
        platform::Destroy(held, 0.1f);
    }
}

void GroundActivator::CountPass(GameObject& vehicle) {
    // Vehicles without the orbit configuration are simply not counted.
    if (auto* config = vehicle.GetComponent<DragMouseConfig>()) config->groundCount += 1;
}

// Shows this spot's mesh and hides the bed pile of the same index, so the bed empties as spots are
// covered: the spot with trackIndex 2 removes the third pile. An empty list is accepted silently,
// for spots that have no bed to empty.
void GroundActivator::ActivePatch() {
    const std::string who = WorksiteLinks::Who(*this, kType);
    WorksiteLinks::SetMeshRendererEnabled(*gameObject(), true, who);
    if (!dumperGravelPatches.empty()) {
        if (GameObject* pile =
                WorksiteLinks::At(dumperGravelPatches, trackIndex, "dumperGravelPatches", who)) {
            pile->SetActive(false);
        }
    }
}

// Lays the track through the hook remembered in excavatorHook. Unlike the Hook branch it neither
// checks whether the track already shows nor raises railCount.
void GroundActivator::ActiveTrack() {
    CollectRail* hook = excavatorHook.Get();
    if (!hook) {
        Debug::LogError(WorksiteLinks::Who(*this, kType) + ": no hook has entered yet; no track is laid");
        return;
    }
    LayRail(*hook);
}

void GroundActivator::Update() {
    if (dumperGravelPatches.empty()) return;
    // Index 5 needs at least six entries; a list of five would be read past its end. The check
    // runs each frame, so the flag keeps the error from filling the log.
    if (static_cast<int>(dumperGravelPatches.size()) <= kLastBedPile) {
        if (!reportedBedProblem_) {
            reportedBedProblem_ = true;
            Debug::LogError(WorksiteLinks::Who(*this, kType) + ": dumperGravelPatches has " +
                            std::to_string(dumperGravelPatches.size()) +
                            " entries, fewer than six; the bed is never lowered");
        }
        return;
    }
    GameObject* lastPile = dumperGravelPatches[kLastBedPile].Get();
    if (!lastPile || lastPile->activeSelf()) return;
    GameObject* bed = woodPatch.Get();
    if (!bed) return;
    if (GameObject* lowered = dumperBackLowerRotation.Get()) {
        // Repeated each frame once the last pile is hidden, so a rotation given to the bed
        // elsewhere is overwritten at the next Update.
        bed->transform()->SetRotation(lowered->transform()->rotation());
    } else if (!reportedBedProblem_) {
        reportedBedProblem_ = true;
        Debug::LogError(WorksiteLinks::Who(*this, kType) +
                        ": dumperBackLowerRotation is unset; the bed is not lowered");
    }
    if (GameObject* particle = particleForGravel.Get()) particle->SetActive(false);
}

}  // namespace railsite
