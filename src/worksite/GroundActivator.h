#pragma once
// One ground spot of the work site: a trigger volume with its own mesh that reacts to the machine
// over it. It spreads the dumper's gravel, levels ground behind the road roller, tips and lowers the
// dumper's bed, lays the rail or patch the excavator's hook holds, and counts the visiting vehicle's
// passes (its DragMouseConfig groundCount).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace railsite {

class CollectRail;

class GroundActivator final : public platform::Behaviour {
public:
    /// This spot's laid-track object; a rail is taken only while it is set and inactive.
    platform::Ref<platform::GameObject> railTrack;
    /// This spot's laid-patch object; a patch is taken only while it is set and inactive.
    platform::Ref<platform::GameObject> railPatch;
    /// Index into the hook's tracks and patches, LeveledGroundPatches and dumperGravelPatches.
    int trackIndex = 0;
    /// The hook's carrier, remembered from the last hook contact.
    platform::Ref<CollectRail> excavatorHook;
    /// Rail levels: the wooden patch shown with a laid rail patch. Gravel levels: the dumper's bed,
    /// remembered at its first contact.
    platform::Ref<platform::GameObject> woodPatch;
    /// Its world rotation is the tipped pose of the dumper's bed.
    platform::Ref<platform::GameObject> dumperBackRotation;
    /// Its world rotation is the lowered pose of the bed.
    platform::Ref<platform::GameObject> dumperBackLowerRotation;
    /// The gravel piles in the dumper's bed; empty where the spot is not a gravel spot.
    std::vector<platform::Ref<platform::GameObject>> dumperGravelPatches;
    /// The bed has not been tipped at this spot yet.
    bool onceRotate = true;
    /// This spot's falling-gravel particle effect.
    platform::Ref<platform::GameObject> particleForGravel;
    /// Levelled-ground objects, indexed by trackIndex.
    std::vector<platform::Ref<platform::GameObject>> LeveledGroundPatches;

    static void Reflect(platform::TypeBuilder<GroundActivator>& b);

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    /// Shows the spot's mesh and hides the bed pile at trackIndex (invoked by name after a delay).
    void ActivePatch();
    /// Lays the hook's rail at this spot without the spot's checks and without counting.
    void ActiveTrack();

private:
    void CountPass(platform::GameObject& vehicle);
    void LayRail(CollectRail& hook);
    void LayPatch(CollectRail& hook);

    bool reportedBedProblem_ = false;  // the per-frame bed check writes its error line only once
};

}  // namespace railsite
