// The level task script: each level's tasks, what each set-up shows and hides, what ends a task,
// the task text's timing, the marker check and scene data that lacks what a step needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/LevelFixture.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::GameplayScreensHandler;
using railsite::test::LevelFixture;
using railsite::test::TestApp;

namespace {

// This log line is counted to tell how often a level was completed, which the complete screen
// alone cannot show because it simply stays up.
constexpr const char* kCompleteAd = "Trying To Show AdGameComplete";

struct TaskStep {
    const char* text;
    // The driven machine and the current one can differ: on the foot tasks of level index 0 this
    // is -1 while machine 0 is still the current one.
    int driven;   // machine with driving control on, -1 none
    int current;  // CurrentVehicle and the cameras' target
};

struct LevelScript {
    int level;
    std::vector<TaskStep> steps;
    // Points at a static member of the handler, so the test can raise the flag and see it cleared;
    // null for levels that have none to check.
    bool* clearedFlag;  // process-wide flag the completion clears, if any
};

void PrintTo(const LevelScript& s, std::ostream* os) {
    *os << "level index " << s.level;
}

class LevelScriptTest : public ::testing::TestWithParam<LevelScript> {};

}  // namespace

// Checks the whole set-up of each task, then reports it done, which must lead to the next one.
// After the last report the level is complete and the task index is back at 0.
TEST_P(LevelScriptTest, ReportsWalkTheTasksInOrderAndTheLastOneCompletesTheLevel) {
    const LevelScript& s = GetParam();
    TestApp app;
    LevelFixture level(app, {.selectedLevel = s.level});
    GameplayScreensHandler& h = level.handler();

    for (size_t i = 0; i < s.steps.size(); ++i) {
        SCOPED_TRACE("task " + std::to_string(i));
        const TaskStep& step = s.steps[i];
        EXPECT_EQ(h.task, static_cast<int>(i));
        EXPECT_EQ(level.TaskText(), step.text);
        EXPECT_TRUE(level.Active("LevelInfoTextObj"));
        EXPECT_EQ(level.Driven(), step.driven);
        EXPECT_EQ(h.CurrentVehicle.Get(), level.Machine(step.current));
        EXPECT_EQ(level.Orbit()->target.Get(), level.Machine(step.current)->transform());
        EXPECT_FALSE(level.Orbit()->enabled());
        // The follow camera's target is checked only where a machine is driven; on the foot tasks
        // that camera is not the one in use.
        if (step.driven >= 0) {
            EXPECT_EQ(level.Follow()->target.Get(), level.Machine(step.current)->transform());
        }
        EXPECT_FALSE(level.Active("GameCompleteScreen"));

        // The flag is raised just before the last report. Raised earlier, it might be cleared by
        // another step, and never raised, the later check would pass without proving anything.
        if (i + 1 == s.steps.size() && s.clearedFlag) *s.clearedFlag = true;
        h.TaskHandler();
        // After the last report there is no next task, so currentTask is compared only while
        // another step follows.
        if (i + 1 < s.steps.size()) {
            EXPECT_EQ(h.currentTask, static_cast<int>(i + 1));
        }
    }
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
    EXPECT_EQ(h.task, 0);
    // The comparison adds 1 for level index 0 only: completing that level raises the unlocked
    // count from 1 to 2, and completing any other level in the table leaves it at 1.
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 1 + (s.level == 0));
    if (s.clearedFlag) {
        EXPECT_FALSE(*s.clearedFlag);
    }

    // A report after completion is handled like any other, behind the complete screen.
    h.TaskHandler();
    // With several tasks the index was rewound to 0, so the extra report moves it to 1 and sets
    // that task up. With a single task there is nowhere to move, and it stays at 0.
    if (s.steps.size() > 1) {
        EXPECT_EQ(h.task, 1);
        EXPECT_EQ(level.TaskText(), s.steps[1].text);
    } else {
        EXPECT_EQ(h.task, 0);
    }
    // On a single-task level the extra report reaches the last task again, and the ad must still
    // not be shown a second time.
    EXPECT_EQ(app.log().Count(kCompleteAd), 1);
}

// The texts are compared letter for letter with what the script writes, so a change of wording
// there has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelScriptTest,
    ::testing::Values(LevelScript{0,
                                  {{"Crush The Stones With Crusher", 0, 0},
                                   {"Plot Mines on Target to Destroy Big Rocks", -1, 0},
                                   {"Get Away From Big Rocks Explode From a Distance", -1, 0}},
                                  &GameplayScreensHandler::CrusherRotate},
                      LevelScript{1,
                                  {{"Use Blader to Destroy Medium Sized Rocks", 4, 4},
                                   {"Use Road Roller to Level the Area", 2, 2}},
                                  &GameplayScreensHandler::BladerRotate},
                      LevelScript{2,
                                  {{"Fill the Dumper with Gravel", 1, 1},
                                   {"Use Dumper to throw Gravel in the area", 5, 5},
                                   {"Use Road Roller to Level the Ground", 2, 2}},
                                  nullptr},
                      LevelScript{3,
                                  {{"Move Tracks on the Target Point", 1, 1},
                                   {"Throw Tracks on the Target Point", 3, 3}},
                                  nullptr},
                      LevelScript{4, {{"Set Side Railing in the Area", 1, 1}}, nullptr},
                      LevelScript{5, {{"Set Middle Rail Patches in the Area", 1, 1}}, nullptr}),
    [](const auto& info) { return "LevelIndex" + std::to_string(info.param.level); });

namespace {

struct SetUpCase {
    int level, task;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    // Pins down what a set-up must not touch, which the other two lists cannot show.
    std::vector<const char*> untouched;  // shown before, and left so
};

void PrintTo(const SetUpCase& c, std::ostream* os) {
    *os << "level " << c.level << " task " << c.task;
}

class TaskSetUpTest : public ::testing::TestWithParam<SetUpCase> {};

}  // namespace

// Starts the level directly at one task, so what is shown or hidden comes from that task's set-up
// and not from those before it.
TEST_P(TaskSetUpTest, EachSetUpShowsAndHidesItsObjects) {
    const SetUpCase& c = GetParam();
    TestApp app;
    // The start is held back because the objects must be put in their opposite states before the
    // set-up runs.
    LevelFixture level(app, {.selectedLevel = c.level, .start = false});
    for (const char* name : c.shown) level.Obj(name)->SetActive(false);
    for (const char* name : c.hidden) level.Obj(name)->SetActive(true);
    for (const char* name : c.untouched) level.Obj(name)->SetActive(true);
    // With this flag set, the start takes its first task from taskNo instead of beginning at 0.
    // Both must be written before Start.
    level.handler().selectTaskByChoice = true;
    level.handler().taskNo = c.task;
    level.Start();

    for (const char* name : c.shown) EXPECT_TRUE(level.Active(name)) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(level.Active(name)) << name;
    for (const char* name : c.untouched) EXPECT_TRUE(level.Active(name)) << name;
    // The fixture provides everything these set-ups need, so a step skipped for a missing object
    // would show up as an error here.
    EXPECT_EQ(app.log().Errors(), 0);
}

// Some untouched entries mark differences between similar tasks: level 2 task 0 hides
// TruckLifterControl and VehicleControlButton, while level 5 task 0, also an excavator task,
// leaves them. RockBreaker is hidden by level 0 task 1 but not by task 2, so starting at task 2
// keeps it in view.
INSTANTIATE_TEST_SUITE_P(
    Blocks, TaskSetUpTest,
    ::testing::Values(
        SetUpCase{0, 0, {"CrusherButton", "LevelInfoTextObj"}, {}, {}},
        SetUpCase{
            0,
            1,
            {"Character", "CharacterJoyStick", "BombParent"},
            {"RockBreaker", "VehicleControlsObj", "VehicleControlButton", "CrusherButton", "CrushControl"},
            {}},
        SetUpCase{0, 2, {"ExplosionCollider"}, {}, {"RockBreaker"}},
        SetUpCase{1, 0, {"BladerButton"}, {}, {}},
        SetUpCase{1,
                  1,
                  {"RoughAreaObj", "VehicleControlsObj"},
                  {"Blading", "BladerButton", "VehicleControlButton", "BladeerControl"},
                  {}},
        SetUpCase{2,
                  0,
                  {"ExcavatorHand", "VehicleControlsObj", "ExcavatorControlButton"},
                  {"ExcavatorHook", "TruckLifterControl", "VehicleControlButton", "TruckLiftButton"},
                  {}},
        SetUpCase{2,
                  1,
                  {"Dumper", "DumperExtra0", "DumperExtra1", "VehicleControlsObj"},
                  {"ExcavatorPanel0", "ExcavatorPanel1", "Excavator"},
                  {}},
        SetUpCase{
            2,
            2,
            {"RoadRoller", "RoughAreaObj", "VehicleControlsObj"},
            {"RockBreaker", "Excavator", "Truck", "Blading", "Dumper", "BladerButton", "BladeerControl"},
            {}},
        SetUpCase{3,
                  0,
                  {"AreaRailTwo", "ExcavatorHook", "ExcavatorControlButton"},
                  {"AreaRailsOne", "ExcavatorHand"},
                  {}},
        SetUpCase{3,
                  1,
                  {"Track0", "Track1", "Truck", "AreaRailsOne", "TruckLiftButton", "VehicleControlsObj"},
                  {"Excavator", "ExcavatorPanel0", "ExcavatorPanel1"},
                  {"AreaRailTwo"}},
        SetUpCase{4,
                  0,
                  {"ExcavatorHook", "LevelInfoTextObj", "ExcavatorControlButton"},
                  {"ExcavatorHand", "Truck"},
                  {}},
        SetUpCase{5,
                  0,
                  {"ExcavatorHook", "ExcavatorControlButton"},
                  {"ExcavatorHand"},
                  {"TruckLifterControl", "VehicleControlButton"}}));

TEST(TaskScript, DrillToFootTaskSwitchesFromTheFollowCameraToTheSmoothFollowOne) {
    TestApp app;
    LevelFixture level(app);
    // One report ends the drill task and sets up the first task on foot.
    level.handler().TaskHandler();
    EXPECT_FALSE(level.Follow()->enabled());
    EXPECT_TRUE(level.Smooth()->enabled());
    EXPECT_FALSE(level.Orbit()->enabled());
}

TEST(TaskScript, ExcavatorTasksStartFromTheCameraPoseOnTheExcavator) {
    // Every first excavator task but that of level index 5, which leaves the camera where it is.
    for (const int index : {2, 3, 4, 5}) {
        SCOPED_TRACE("level index " + std::to_string(index));
        TestApp app;
        LevelFixture level(app, {.selectedLevel = index});
        // The follow camera moves the camera in its own late step; look straight after the set-up.
        level.Follow()->SetEnabled(false);
        // The start has already placed the camera once. Moving it to the origin makes the second
        // set-up's effect visible: the pose is about 11.6 units away, so a moved and an unmoved
        // camera cannot be confused.
        level.Camera()->transform()->SetPosition(Vector3(0, 0, 0));
        // This repeats the set-up for the current task. No frame runs before the check, so nothing
        // else gets the chance to move the camera.
        level.handler().VehicleHandler();
        const Vector3 expected = index == 5 ? Vector3(0, 0, 0) : Vector3(10, 5, -3);
        EXPECT_NEAR(Vec3::Distance(level.Camera()->transform()->position(), expected), 0.0f, 1e-4f);
    }
}

// Task 1 is the last of this level's two, so starting there leaves just one report to make; the
// skipped first task is not asked for.
TEST(TaskScript, RailLevelStartedAtTheTruckTaskCompletesOnOneReport) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 3, .start = false});
    level.handler().selectTaskByChoice = true;
    level.handler().taskNo = 1;
    level.Start();
    EXPECT_EQ(level.TaskText(), "Throw Tracks on the Target Point");
    EXPECT_EQ(level.Driven(), 3);
    // The truck's follow target is written directly, not through the set-target operation.
    EXPECT_EQ(level.Follow()->target.Get(), level.Machine(3)->transform());
    level.handler().TaskHandler();
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
}

TEST(TaskScript, SingleTaskLevelsOnlyRewindAStrayTaskIndex) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 5});
    // Index 3 does not exist on a one-task level. The first report is spent on bringing it back to
    // 0 and does not complete anything; the second one, made from 0, does.
    level.handler().task = 3;
    level.handler().TaskHandler();
    EXPECT_EQ(level.handler().task, 0);
    EXPECT_FALSE(level.Active("GameCompleteScreen"));
    level.handler().TaskHandler();
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
}

class OutsideLevelTest : public ::testing::TestWithParam<int> {};

// With no script for the index, the start must leave the driving controls, the text and its object
// alone, and reports must not complete a level that has no tasks.
TEST_P(OutsideLevelTest, SetsNothingUpAndReportsChangeNothing) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = GetParam()});
    EXPECT_EQ(level.Driven(), -1);
    EXPECT_EQ(level.TaskText(), "");
    EXPECT_FALSE(level.Active("LevelInfoTextObj"));
    level.handler().TaskHandler();
    // Two reports are made because on a single-task level the first may only rewind the index; a
    // wrong completion could appear on the second.
    level.handler().TaskHandler();
    EXPECT_EQ(level.handler().task, 0);
    EXPECT_FALSE(level.Active("GameCompleteScreen"));
    // Only the missing scenery is reported.
    EXPECT_EQ(app.log().Errors(), 1);
}

// These are the nearest indices outside the valid range of 0 to 5, one on each side.
INSTANTIATE_TEST_SUITE_P(Indices, OutsideLevelTest, ::testing::Values(6, -1));

// Each text is checked 0.2 seconds before its time is up and 0.1 after it. The mines text starts
// at about 3.1 seconds, when the first text's hide has already run, so its full four seconds can
// be measured.
TEST(TaskScript, TaskTextStaysUpThreeSecondsAndFourOnTheMinesTask) {
    TestApp app;
    LevelFixture level(app);
    app.Seconds(2.8f);
    EXPECT_TRUE(level.Active("LevelInfoTextObj"));
    app.Seconds(0.3f);
    EXPECT_FALSE(level.Active("LevelInfoTextObj"));

    level.handler().TaskHandler();
    app.Seconds(3.8f);
    EXPECT_TRUE(level.Active("LevelInfoTextObj"));
    app.Seconds(0.3f);
    EXPECT_FALSE(level.Active("LevelInfoTextObj"));
}

// Every other task's text stays up 3 seconds (level index 0's first two are above).
TEST(TaskScript, EveryOtherTaskTextStaysUpThreeSeconds) {
    struct Case {
        int level, task;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 0}, Case{1, 1}, Case{2, 0}, Case{2, 1}, Case{2, 2}, Case{3, 0},
                          Case{3, 1}, Case{4, 0}, Case{5, 0}}) {
        SCOPED_TRACE("level index " + std::to_string(c.level) + " task " + std::to_string(c.task));
        TestApp app;
        LevelFixture level(app, {.selectedLevel = c.level, .start = false});
        // Each task is started directly in a fresh app. Reached through reports instead, its text
        // could be hidden by the timer of the task before it.
        level.handler().selectTaskByChoice = true;
        level.handler().taskNo = c.task;
        level.Start();
        app.Seconds(2.8f);
        EXPECT_TRUE(level.Active("LevelInfoTextObj"));
        app.Seconds(0.3f);
        EXPECT_FALSE(level.Active("LevelInfoTextObj"));
    }
}

// The first text's hide is due at 3.0 seconds and is not cancelled by a new task. The mines text
// appears at 2.0 and would stay until 6.0 by its own timer, but at 3.1 it is already gone.
TEST(TaskScript, AnEarlierPendingHideTakesTheNextTextDownEarly) {
    TestApp app;
    LevelFixture level(app);
    app.Seconds(2.0f);
    level.handler().TaskHandler();
    EXPECT_TRUE(level.Active("LevelInfoTextObj"));
    app.Seconds(1.1f);
    // The text itself is still the new one, so it was the object that was hidden and not the words
    // that were cleared.
    EXPECT_EQ(level.TaskText(), "Plot Mines on Target to Destroy Big Rocks");
    EXPECT_FALSE(level.Active("LevelInfoTextObj"));
}

// countInfo remembers whether the next press shows or hides, and does not follow what is on
// screen. The timer hides the text without touching it, so the two can disagree.
TEST(TaskScript, InfoToggleIsUntouchedByTheTimedHide) {
    TestApp app;
    LevelFixture level(app);
    GameplayScreensHandler& h = level.handler();
    h.ShowInfo();  // the text is up already: only the toggle moves
    EXPECT_EQ(h.countInfo, 1);
    EXPECT_TRUE(level.Active("LevelInfoTextObj"));
    // This passes the three-second hide of the first task, which leaves the text down while the
    // toggle still stands at 1.
    app.Seconds(3.5f);
    EXPECT_FALSE(level.Active("LevelInfoTextObj"));
    EXPECT_EQ(h.countInfo, 1);

    // With the toggle at 1 the press means hide, and the text is already hidden, so the player
    // sees no change. The next press shows it again.
    h.ShowInfo();  // only resets the toggle
    EXPECT_EQ(h.countInfo, 0);
    EXPECT_FALSE(level.Active("LevelInfoTextObj"));
    h.ShowInfo();
    EXPECT_EQ(h.countInfo, 1);
    EXPECT_TRUE(level.Active("LevelInfoTextObj"));
    h.ShowInfo();
    EXPECT_EQ(h.countInfo, 0);
    EXPECT_FALSE(level.Active("LevelInfoTextObj"));
}

namespace {

struct MarkerCase {
    const char* name;
    std::vector<int> hiddenMarkers;
    // This is the whole process-wide count, not the number of markers hidden in the case; the two
    // differ in some rows on purpose.
    int count;  // countMarkers when the last reporter calls TaskChecker
    // Hiding the parent tells whether the check still looks at the markers themselves or goes by
    // the count.
    bool areaShown;
    bool fires;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkerCheckTest : public ::testing::TestWithParam<MarkerCase> {};

// The roller task of level index 1, started directly, with its markers' parent shown.
void StartRollerTask(LevelFixture& level) {
    // Must be used with a level that has not been started yet, since the choice of task is read by
    // Start.
    level.handler().selectTaskByChoice = true;
    level.handler().taskNo = 1;
    level.Start();
}

}  // namespace

// Calls TaskChecker once in a prepared state and looks on both sides of the half-second delay:
// nothing may have happened at 0.4 seconds, and the result must stand at 2.4.
TEST_P(MarkerCheckTest, AdvancesHalfASecondAfterTheExactCountOnce) {
    const MarkerCase& c = GetParam();
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 1, .start = false});
    StartRollerTask(level);
    Transform* area = level.Obj("RoughAreaObj")->transform();
    // Confirms that the set-up itself showed the area, before the next line overrides it for the
    // case.
    ASSERT_TRUE(area->gameObject()->activeSelf());
    area->gameObject()->SetActive(c.areaShown);

    for (int i : c.hiddenMarkers) area->GetChild(i)->gameObject()->SetActive(false);
    GameplayScreensHandler::countMarkers = c.count;
    // The markers and the count are put in place before this single call, as they would be when
    // the last marker reports.
    level.handler().TaskChecker();
    app.Seconds(0.4f);
    EXPECT_FALSE(level.Active("GameCompleteScreen"));
    // The wait is much longer than the rest of the delay, so a second advance would also have time
    // to show itself.
    app.Seconds(2.0f);
    EXPECT_EQ(level.Active("GameCompleteScreen"), c.fires);
    EXPECT_EQ(app.log().Count(kCompleteAd), c.fires ? 1 : 0);
    // The count is cleared only when the task advances. A check that does not fire leaves it as it
    // was, so later reports can still build on it.
    EXPECT_EQ(GameplayScreensHandler::countMarkers, c.fires ? 0 : c.count);
    // Fired once: a second run of TaskHandler would have set the roller task up again.
    EXPECT_EQ(level.handler().task, c.fires ? 0 : 1);
}

// In the fixture the exact count is 4, and both 3 and 5 fail, so a comparison with "at least"
// would not do. With the area shown, the first marker must also be hidden; with the area hidden,
// the count of 4 is enough even though no marker was hidden.
INSTANTIATE_TEST_SUITE_P(Cases, MarkerCheckTest,
                         ::testing::Values(MarkerCase{"AllReportedAndHidden", {0, 1, 2, 3}, 4, true, true},
                                           MarkerCase{"FirstMarkerStillShown", {1, 2, 3}, 4, true, false},
                                           MarkerCase{"Overshoot", {0, 1, 2, 3}, 5, true, false},
                                           MarkerCase{"OneReportShort", {0, 1, 2, 3}, 3, true, false},
                                           MarkerCase{"HiddenAreaLeavesItToTheCounter", {}, 4, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskScript, MarkersReportedOneByOneAdvanceOnceAfterTheLast) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 1, .start = false});
    StartRollerTask(level);
    Transform* area = level.Obj("RoughAreaObj")->transform();
    // The markers go in reverse, so the first one, which the table shows can hold the check back,
    // disappears together with the last report.
    for (int i = 3; i >= 0; --i) {
        area->GetChild(i)->gameObject()->SetActive(false);
        // The count is static and has to start at 0 for the four steps to end on 4. The calls at
        // 1, 2 and 3 must have no effect.
        GameplayScreensHandler::countMarkers += 1;
        level.handler().TaskChecker();
        app.Frames(2);
    }
    // The delay runs from the fourth report, so 0.6 seconds is just enough for the advance.
    app.Seconds(0.6f);
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
    // The extra time would let a second pending advance run; it would set up another task and
    // leave the index at 1.
    app.Seconds(2.0f);
    EXPECT_EQ(level.handler().task, 0);
    EXPECT_EQ(GameplayScreensHandler::countMarkers, 0);
}

// ---------------------------------------------------------------------------------------------
// Scene data that lacks what a step needs

TEST(TaskScriptBadInput, ShortVehiclesListSkipsTheDumperStepsWithErrorLines) {
    TestApp app;
    // Five machines give indices 0 to 4, so the dumper, machine 5, is the one that is absent.
    LevelFixture level(app, {.selectedLevel = 2, .machines = 5});
    // Errors from the start are dropped here, so that the lines checked below come from the change
    // to the dumper task.
    app.log().Clear();
    level.handler().TaskHandler();
    EXPECT_EQ(level.handler().task, 1);
    EXPECT_EQ(level.TaskText(), "Use Dumper to throw Gravel in the area");
    // Only the steps that need the machine are skipped: the dumper's extras are still shown, the
    // excavator is still hidden and the text is still set.
    EXPECT_TRUE(level.Active("DumperExtra0"));
    EXPECT_FALSE(level.Active("Excavator"));
    // Without at least one error the loop below would check nothing and pass. The exact number is
    // left open because several steps may each report the same gap.
    ASSERT_GT(app.log().Errors(), 0);
    for (const auto& line : app.log().Lines()) {
        if (line.level == LogLevel::Error) {
            EXPECT_TRUE(
                line.text.starts_with("GameplayScreensHandler: Vehicles has no machine 5 (5 entries)"))
                << line.text;
        }
    }
    // The first report moves on to the roller task and the second completes the level, so the
    // absent machine does not block the player.
    level.handler().TaskHandler();
    level.handler().TaskHandler();
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
}

TEST(TaskScriptBadInput, MissingCameraPoseOnTheExcavatorIsOneErrorLine) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 4, .start = false});
    // The pose is looked up by name among the machine's children, so renaming the child hides it
    // from the set-up without taking anything else away.
    level.Machine(1)->transform()->Find("MainCamPos")->gameObject()->name = "SomethingElse";
    level.Start();
    EXPECT_EQ(app.log().Errors(), 1);
    EXPECT_EQ(app.log().Count("GameplayScreensHandler: machine 1 'Excavator' has no child 'MainCamPos'; "
                              "moving the camera skipped"),
              1);
    // Driving control and the task text must still be set after the skipped camera move.
    EXPECT_EQ(level.Driven(), 1);
    EXPECT_EQ(level.TaskText(), "Set Side Railing in the Area");
}

TEST(TaskScriptBadInput, ShortDumperExtrasListIsOneErrorLine) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 2, .start = false});
    // One of the two entries is removed before the start, so the list has 1 where the set-up asks
    // for 2.
    level.handler().task1ActivateForlevel2.pop_back();
    level.handler().selectTaskByChoice = true;
    level.handler().taskNo = 1;
    level.Start();
    EXPECT_EQ(app.log().Errors(), 1);
    EXPECT_EQ(app.log().CountPrefix("GameplayScreensHandler: task1ActivateForlevel2 has 1 entries, 2 needed"),
              1);
    // The entry that is left is not shown either: the length is checked before any entry is used,
    // and a short list skips the step as a whole. The rest of the set-up still hands over machine
    // 5.
    EXPECT_FALSE(level.Active("DumperExtra0"));
    EXPECT_EQ(level.Driven(), 5);
}

TEST(TaskScriptBadInput, MachineWithoutDrivingControlIsOneErrorLinePerStep) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 1, .start = false});
    // The component is removed at the end of the frame rather than at once, so a frame is run
    // before the start to make sure it is gone.
    platform::Destroy(level.Control(2));
    app.Frames(1);
    level.Start();
    // The roller is not driven until the second task, so the log is emptied here and the one error
    // can be tied to that task's set-up.
    app.log().Clear();
    level.handler().TaskHandler();
    EXPECT_EQ(app.log().Errors(), 1);
    EXPECT_EQ(
        app.log().CountPrefix("GameplayScreensHandler: machine 2 'RoadRoller' has no VehicleController"), 1);
    EXPECT_EQ(level.TaskText(), "Use Road Roller to Level the Area");
}
