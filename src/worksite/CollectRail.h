#pragma once
// The excavator tool's carrier: on rail levels the hook picks up a rail or a rail patch for the
// ground spots to lay; on the gravel level the bucket scoops gravel from the heap and tips it into
// the dumper's bed, and the fourth delivery reports the task done.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

namespace railsite {

class CollectRail final : public platform::Behaviour {
public:
    /// Laid-track objects, one per rail spot, indexed by the spot's trackIndex.
    std::vector<platform::Ref<platform::GameObject>> tracks;
    /// Laid-patch objects, indexed the same way.
    std::vector<platform::Ref<platform::GameObject>> patches;
    /// The rail the tool last picked up.
    platform::Ref<platform::GameObject> rail;
    /// The rail patch the tool last picked up.
    platform::Ref<platform::GameObject> patch;
    /// Raised by the completion trigger when railCount is 6: report in the next frame.
    bool railsHasSet = false;
    /// Raised by the completion trigger when railPatchCount is 6.
    bool railsPatchHasSet = false;
    /// Rails laid so far (the ground spots count them).
    int railCount = 0;
    /// Patches laid so far.
    int railPatchCount = 0;
    /// The current scoop has not been counted yet.
    bool once = true;
    /// Gravel deliveries counted so far.
    int gravelFillCount = 0;
    /// A delivery is being tipped into the dumper.
    bool loadGravel = false;
    /// The gravel shown inside the tool while it holds a scoop.
    platform::Ref<platform::GameObject> gravelFillObj;
    /// The falling-gravel particle effect.
    platform::Ref<platform::GameObject> particleForGravel;
    /// The gravel piles in the dumper's bed, shown one per delivery.
    std::vector<platform::Ref<platform::GameObject>> gravelStones;
    /// The gravel task is to be reported in this frame.
    bool updateTaskOnce = false;

    static void Reflect(platform::TypeBuilder<CollectRail>& b);

    void OnTriggerEnter(platform::Collider& other) override;
    void Update() override;

    /// Tips one delivery: particle on, 3.5 s of game time, then the tool empties and one bed pile
    /// shows.
    platform::Coroutine FillDumper();

private:
    void Report();
};

}  // namespace railsite
