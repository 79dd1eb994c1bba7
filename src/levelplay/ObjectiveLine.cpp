/*
 * Works out the player's current objective afresh on each Update and writes it to the panel.
 * Current picks the wording from the controller's level and task, taking its counts from the
 * controller, the work-site components, the static rock counters and TaskProgress. Update then
 * shows or hides the panel and refreshes the two texts. Nothing is cached and no game state is
 * changed, so the line follows whatever those sources hold at that moment.
 */
#include "levelplay/ObjectiveLine.h"

#include <algorithm>

#include "cameras/DragMouseConfig.h"
#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/TaskProgress.h"
#include "machines/BladeCutter.h"
#include "machines/DrillCrush.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "worksite/CollectRail.h"
#include "worksite/RailCheck.h"
#include "worksite/RailPlace.h"

namespace railsite {

namespace {

// Counts past the goal (a count moved past it on purpose, a restart mid-task) read as the goal.
ObjectiveLine::Objective Counting(std::string goal, std::string unit, int done, int of) {
    // With a goal of 6, a count of 7 gives 6. `of` must not be negative, because std::clamp needs
    // its lower bound to be no greater than its upper one.
    return {std::move(goal), std::move(unit), std::clamp(done, 0, of), of};
}

// The member pointer lets one helper read the count of different component types, here RailPlace
// and RailCheck. A missing object or component counts as 0, so the line still shows its goal.
template <class T>
int CountOn(const platform::Ref<platform::GameObject>& object, int T::*count) {
    const T* c = object ? object->GetComponent<T>() : nullptr;
    return c ? c->*count : 0;
}

// Shared by levels 4 and 5, which differ only in the count read, the kind of load looked for and
// the wording. Without a hook the count is 0.
ObjectiveLine::Objective HookObjective(const GameplayScreensHandler& c, bool patches) {
    const CollectRail* hook = TaskProgress::Hook(c);
    const int laid = hook ? (patches ? hook->railPatchCount : hook->railCount) : 0;
    const char* unit = patches ? "Patches" : "Rails";
    // Tested before the load on the hook, so from the sixth piece on the text points to the finish
    // even if the hook still holds something.
    if (laid >= 6) return Counting("Swing the hook into the blue finish", unit, laid, 6);
    if (TaskProgress::HookHolds(c, patches))
        return Counting(patches ? "Lower the patch onto a yellow spot" : "Lower the rail onto a yellow spot", unit, laid,
                        6);
    return Counting(patches ? "Hook a loose rail patch" : "Hook a loose rail", unit, laid, 6);
}

}  // namespace

// An empty unit suppresses the counter, so an objective with 0 of 0 never shows as "0/0".
std::string ObjectiveLine::Objective::Counter() const {
    return unit.empty() ? std::string() : unit + " " + std::to_string(done) + "/" + std::to_string(of);
}

ObjectiveLine::Objective ObjectiveLine::Current() {
    const GameplayScreensHandler* c = TaskProgress::Controller();
    if (!c) return {};
    // Script progress comes from `task`; `currentTask` and `taskNo` are separate fields. Likewise
    // the switch uses `LevelCheck`, not `levelCheck`. Both count from 0.
    const int task = c->task;
    switch (c->LevelCheck) {
        case 0:
            if (task == 0) return Counting("Crush the stones with the drill", "Stones", DrillCrush::RocksDropCount, 4);
            if (task == 1)
                return Counting(TaskProgress::WorkerCarries(*c) ? "Drop the mine at a big rock" : "Pick up a mine",
                                "Mines", c->BombDropCount, 3);
            if (task == 2) {
                // The explode button's own active flag stands for being in the zone, so the
                // wording changes with the button. An unset button reads as outside.
                const bool inZone = c->ExplodeButton && c->ExplodeButton->activeSelf();
                return {inZone ? "Press BOOM! to blow up the rocks" : "Walk to the green safe zone", "", 0, 0};
            }
            break;
        case 1:
            if (task == 0) return Counting("Break the rocks with the blade", "Rocks", BladeCutter::RocksDropCount, 3);
            if (task == 1)
                return Counting("Flatten the bumps with the roller", "Bumps", TaskProgress::MarkersFlattened(*c),
                                TaskProgress::Markers(*c));
            break;
        case 2: {
            if (task == 0) {
                const CollectRail* bucket = TaskProgress::Bucket(*c);
                return Counting(TaskProgress::BucketFull(*c) ? "Tip the gravel into the dumper"
                                                             : "Scoop gravel from the heap",
                                "Loads", bucket ? bucket->gravelFillCount : 0, 4);
            }
            if (task == 1) {
                // Index 5 is the dumper in the controller's fixed vehicle order.
                const DragMouseConfig* dumper = TaskProgress::Config(*c, 5);
                const int passes = dumper ? dumper->groundCount : 0;
                // Compares the raw count, not the clamped one: 7 passes still give the finish text
                // while the counter reads 6/6.
                return Counting(passes >= 6 ? "Drive the dumper into the blue finish"
                                            : "Drive the dumper over the gravel spots",
                                "Spots", passes, 6);
            }
            if (task == 2)
                return Counting("Flatten the bumps with the roller", "Bumps", TaskProgress::MarkersFlattened(*c),
                                TaskProgress::Markers(*c));
            break;
        }
        case 3:
            // The hook only selects the wording here; the number comes from the RailPlace on
            // AreaRailTwo, whereas the next task reads the RailCheck on AreaRailsOne.
            if (task == 0)
                return Counting(TaskProgress::HookHolds(*c, false) ? "Carry the rail to the yellow area"
                                                                   : "Hook a loose rail",
                                "Rails", CountOn(c->AreaRailTwo, &RailPlace::railCount), 6);
            if (task == 1)
                return Counting("Back up to the orange area and tip the bed", "Rails",
                                CountOn(c->AreaRailsOne, &RailCheck::railCount), 6);
            break;
        case 4:
            if (task == 0) return HookObjective(*c, false);
            break;
        case 5:
            if (task == 0) return HookObjective(*c, true);
            break;
        default:
            break;
    }
    // Reached by unknown levels and by task numbers past a level's script. The empty goal is what
    // tells Update to hide the panel.
    return {};
}

void ObjectiveLine::Reflect(platform::TypeBuilder<ObjectiveLine>& b) {
    b.Field("goalText", &ObjectiveLine::goalText).Field("countText", &ObjectiveLine::countText);
}

void ObjectiveLine::Update() {
    // The panel is switched only when its state disagrees with the goal: enabled with an empty
    // goal, or disabled with a goal to show.
    const Objective now = Current();
    // Outside a task (a level index without a script) the panel keeps out of sight.
    if (auto* panel = GetComponent<platform::Image>(); panel && panel->enabled() == now.goal.empty())
        panel->SetEnabled(!now.goal.empty());
    // Both texts are assigned only when they differ. With no objective both strings are empty, so
    // the old wording is cleared as well as the panel hidden.
    if (platform::Text* goal = goalText.Get(); goal && goal->text != now.goal) goal->text = now.goal;
    const std::string counter = now.Counter();
    if (platform::Text* count = countText.Get(); count && count->text != counter) count->text = counter;
}

}  // namespace railsite
