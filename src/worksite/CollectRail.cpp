/*
 * Turns the excavator tool's trigger contacts into carried loads and task reports. Rails and
 * patches are hung under the tool and remembered in rail and patch, from where a GroundActivator
 * lays them and raises the counts. For gravel, OnTriggerEnter shows a scoop and later marks a
 * delivery, Update starts FillDumper while loadGravel is up, and FillDumper empties the tool and
 * makes it ready for the next scoop. Reports are sent from Update, driven by flags that it lowers
 * again.
 */
#include "worksite/CollectRail.h"

#include <string>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "worksite/WorksiteLinks.h"

namespace railsite {

using platform::Debug;
using platform::GameObject;

namespace {
constexpr const char* kType = "CollectRail";
}

void CollectRail::Reflect(platform::TypeBuilder<CollectRail>& b) {
    b.Field("tracks", &CollectRail::tracks)
        .Field("patches", &CollectRail::patches)
        .Field("rail", &CollectRail::rail)
        .Field("patch", &CollectRail::patch)
        .Field("railsHasSet", &CollectRail::railsHasSet)
        .Field("railsPatchHasSet", &CollectRail::railsPatchHasSet)
        .Field("railCount", &CollectRail::railCount)
        .Field("railPatchCount", &CollectRail::railPatchCount)
        .Field("once", &CollectRail::once)
        .Field("gravelFillCount", &CollectRail::gravelFillCount)
        .Field("loadGravel", &CollectRail::loadGravel)
        .Field("gravelFillObj", &CollectRail::gravelFillObj)
        .Field("particleForGravel", &CollectRail::particleForGravel)
        .Field("gravelStones", &CollectRail::gravelStones)
        .Field("updateTaskOnce", &CollectRail::updateTaskOnce);
}

void CollectRail::OnTriggerEnter(platform::Collider& other) {
    GameObject* go = other.gameObject();
    if (!go) return;
    if (go->CompareTag("Rail")) {
        // The hook carries one rail at a time: anything already under the tool blocks the pick-up.
        if (transform()->childCount() == 0) {
            go->transform()->SetParent(transform(), true);
            rail = go;
        }
    } else if (go->CompareTag("RailPatch")) {
        // The patch is made kinematic so that physics forces stop moving it while it hangs from
        // the tool. One without a Rigidbody is logged but still picked up, and unlike a rail a
        // patch is taken even when the tool already has a child.
        if (auto* body = go->GetComponent<platform::Rigidbody>()) {
            body->SetIsKinematic(true);
        } else {
            Debug::LogError(WorksiteLinks::Who(*this, kType) + ": rail patch '" + go->name +
                            "' has no Rigidbody to make kinematic");
        }
        go->transform()->SetParent(transform(), true);
        patch = go;
    } else if (go->CompareTag("GravelStones")) {
        if (GameObject* fill = gravelFillObj.Get()) {
            if (!fill->activeSelf()) fill->SetActive(true);
        } else {
            Debug::LogError(WorksiteLinks::Who(*this, kType) + ": gravelFillObj is unset; no scoop is shown");
        }
        Debug::Log("gravel stones" + std::to_string(gravelFillCount));
    } else if (go->CompareTag("DumperBack")) {
        GameObject* fill = gravelFillObj.Get();
        if (!fill) {
            Debug::LogError(WorksiteLinks::Who(*this, kType) + ": gravelFillObj is unset; nothing is tipped");
            return;
        }
        // A hidden scoop means the tool is empty, so touching the bed then counts nothing.
        if (!fill->activeSelf()) return;
        // Counts a scoop a single time: touching the bed again while the gravel is still falling
        // leaves gravelFillCount alone, because once stays down until FillDumper ends.
        if (once) {
            once = false;
            gravelFillCount += 1;
        }
        loadGravel = true;
        Debug::Log("Dumper Back");
    }
}

void CollectRail::Update() {
    Debug::Log("gravel stones on update" + std::to_string(gravelFillCount));
    if (railsPatchHasSet) {
        // Lowering the flag right after the report keeps one raising from being reported again in
        // the next frame.
        Report();
        railsPatchHasSet = false;
    }
    if (railsHasSet) {
        Report();
        railsHasSet = false;
    }
    // Deliberately one routine per frame while the flag stays up, not one per delivery: the later
    // routines repeat the emptying step when they end.
    if (loadGravel) StartCoroutine(FillDumper());
    // Stands before the updateTaskOnce check so that the fourth delivery is reported in this same
    // Update.
    if (gravelFillCount == 4) {
        updateTaskOnce = true;
        // Moving past 4 makes the equality test fire once; later deliveries count on silently.
        gravelFillCount = 5;
    }
    if (updateTaskOnce) {
        Report();
        updateTaskOnce = false;
    }
}

platform::Coroutine CollectRail::FillDumper() {
    const std::string who = WorksiteLinks::Who(*this, kType);
    WorksiteLinks::SetActive(particleForGravel, true, "particleForGravel", who);
    co_await platform::WaitForSeconds{3.5f};
    WorksiteLinks::SetActive(gravelFillObj, false, "gravelFillObj", who);
    // The count is read now, not when the delivery began: the fourth delivery sees 5 here.
    if (static_cast<int>(gravelStones.size()) >= gravelFillCount) {
        if (GameObject* pile = WorksiteLinks::At(gravelStones, gravelFillCount - 1, "gravelStones", who)) {
            pile->SetActive(true);
        }
    }
    WorksiteLinks::SetActive(particleForGravel, false, "particleForGravel", who);
    // From here the next scoop can be counted, and with loadGravel down Update starts no more
    // routines.
    once = true;
    loadGravel = false;
}

void CollectRail::Report() {
    // Update lowers its flags whether or not a controller was found, so without one the report is
    // dropped and not retried.
    if (auto* controller = WorksiteLinks::Controller(*this, kType)) controller->TaskHandler();
}

}  // namespace railsite
