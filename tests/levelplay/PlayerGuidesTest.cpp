// The guides of the shipped Gameplay scene: the objective line counts what the game counts on every
// level, the marker stands on the right target for each task and what the player holds (the
// nearest free one), and the work camera keeps the machine, its tool and the target in view.
#include <gtest/gtest.h>

#include <functional>

#include "cameras/DragMouseConfig.h"
#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/RayCharacter.h"
#include "levelplay/TargetMarker.h"
#include "machines/BladeCutter.h"
#include "machines/DrillCrush.h"
#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "worksite/CollectRail.h"
#include "worksite/RailCheck.h"
#include "worksite/RailPlace.h"

using namespace platform;
using railsite::GameplayScreensHandler;
using railsite::test::TestApp;

namespace {

GameObject* Find(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    // This is a non-fatal check because ASSERT macros cannot be used in a function that returns a
    // value. A failed lookup therefore still returns null, and callers that dereference the result
    // at once rely on the path being right.
    EXPECT_NE(go, nullptr) << path;
    return go;
}

// Returns null both for a missing object, which Find has already reported, and for an object
// without the component, which is not reported here.
template <class T>
T* On(const std::string& path) {
    GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

/// The Gameplay scene at `level`, set up for `task` as the task script would.
GameplayScreensHandler* Play(TestApp& app, int level, int task) {
    // The preferences are written before the scene loads, so its start-up code finds the chosen
    // level and the level counts.
    PlayerPrefs::SetInt("SelectedLevel", level);
    PlayerPrefs::SetInt("TotalLevels", 6);
    PlayerPrefs::SetInt("UnlockedLevelsCount", 6);
    app.LoadScene("Gameplay");
    app.Frames(2);
    GameplayScreensHandler* c = GameplayScreensHandler::Instance.Get();
    // Task 0 is what the scene sets up by itself. For a later task the index is written and the
    // set-up run directly, so the tasks in between are not played and whatever task 0 showed stays
    // unless this set-up hides it.
    if (c && task > 0) {
        c->task = task;
        c->VehicleHandler();
    }
    // One more frame lets the guides catch up with the task that was just set up.
    app.Frames(1);
    return c;
}

/// Hangs `load` from the excavator's hook, as a pick-up does.
void HangFromHook(const GameplayScreensHandler& c, GameObject* load, bool patch) {
    // Both halves are needed: the load becomes a child of the hook, and the collector's own rail
    // or patch field points at it. The last argument decides which field is filled, so it must
    // match the kind of load.
    auto* hook = c.ExcavatorHook->GetComponent<railsite::CollectRail>();
    load->transform()->SetParent(hook->transform(), true);
    (patch ? hook->patch : hook->rail) = load;
}

railsite::CollectRail* Hook(const GameplayScreensHandler& c) {
    return c.ExcavatorHook->GetComponent<railsite::CollectRail>();
}

// One row puts a counter of the game into a state and names the text that must appear; an empty
// text means the task has nothing to count.
struct Counted {
    int level, task;
    std::function<void(GameplayScreensHandler&)> count;
    const char* shows;
};

void PrintTo(const Counted& c, std::ostream* os) { *os << "level " << c.level << " task " << c.task << ": " << c.shows; }

/// "Level2Task0_6": the case's level, task and place in the table.
template <class Info>
std::string CaseName(const Info& info) {
    // The test library needs unique names, and level and task alone are not unique: level 2 task 0
    // appears twice and becomes Level2Task0_5 and Level2Task0_6.
    return "Level" + std::to_string(info.param.level) + "Task" + std::to_string(info.param.task) + "_" +
           std::to_string(info.index);
}

class ObjectiveCounter : public ::testing::TestWithParam<Counted> {};

}  // namespace

// Writes the number where the game itself keeps it and reads the line on the canvas. A guide with
// a count of its own would not follow and would fail here.
TEST_P(ObjectiveCounter, FollowsTheGamesOwnCount) {
    TestApp app;
    GameplayScreensHandler* c = Play(app, GetParam().level, GetParam().task);
    ASSERT_NE(c, nullptr);
    // The early return above comes before any count is changed, so the reset at the end is skipped
    // only when there is nothing to reset.
    GetParam().count(*c);
    app.Frames(1);
    EXPECT_EQ(On<Text>("/Canvas/Objective/Count")->text, GetParam().shows);
    // The goal must be there even where the count is empty, as on level 0 task 2.
    EXPECT_FALSE(On<Text>("/Canvas/Objective/Goal")->text.empty());
    // A fresh data folder has no saved ad settings yet: the one error the ad layer writes then is
    // its own first-run line; nothing else may fail.
    const int firstRun = app.log().Count("No File Found At Persistance Storage... Trying To Save Assets File To Storage");
    EXPECT_EQ(app.log().Errors() - firstRun, 0) << ::testing::PrintToString(app.log().Texts());
    // The counts are class-wide; leave them as a fresh process has them.
    railsite::DrillCrush::RocksDropCount = railsite::BladeCutter::RocksDropCount = 0;
    GameplayScreensHandler::countMarkers = 0;
}

// The counts live in different places: static members for stones, rocks and bumps, the handler for
// mines, and components on the hand, the hook, the dumper or the rail areas for the rest. The
// lambdas take auto&, which makes the type of c dependent, so GetComponent needs the template
// keyword there.
INSTANTIATE_TEST_SUITE_P(
    Levels, ObjectiveCounter,
    ::testing::Values(
        Counted{0, 0, [](auto&) { railsite::DrillCrush::RocksDropCount = 2; }, "Stones 2/4"},
        Counted{0, 1, [](auto& c) { c.BombDropCount = 1; }, "Mines 1/3"},
        Counted{0, 2, [](auto&) {}, ""},
        Counted{1, 0, [](auto&) { railsite::BladeCutter::RocksDropCount = 1; }, "Rocks 1/3"},
        Counted{1, 1, [](auto&) { GameplayScreensHandler::countMarkers = 3; }, "Bumps 3/5"},
        Counted{2, 0, [](auto& c) { c.ExcavatorHand->template GetComponent<railsite::CollectRail>()->gravelFillCount = 3; },
                "Loads 3/4"},
        // The collector moves past 4 on purpose once the task is reported; the line stays at 4/4.
        Counted{2, 0, [](auto& c) { c.ExcavatorHand->template GetComponent<railsite::CollectRail>()->gravelFillCount = 5; },
                "Loads 4/4"},
        Counted{2, 1, [](auto& c) { c.Vehicles[5]->template GetComponent<railsite::DragMouseConfig>()->groundCount = 4; },
                "Spots 4/6"},
        Counted{2, 2, [](auto&) { GameplayScreensHandler::countMarkers = 2; }, "Bumps 2/5"},
        Counted{3, 0, [](auto& c) { c.AreaRailTwo->template GetComponent<railsite::RailPlace>()->railCount = 4; }, "Rails 4/6"},
        Counted{3, 1, [](auto& c) { c.AreaRailsOne->template GetComponent<railsite::RailCheck>()->railCount = 5; }, "Rails 5/6"},
        Counted{4, 0, [](auto& c) { Hook(c)->railCount = 3; }, "Rails 3/6"},
        Counted{5, 0, [](auto& c) { Hook(c)->railPatchCount = 6; }, "Patches 6/6"}),
    [](const auto& info) { return CaseName(info); });

namespace {

// One row brings the scene into a situation and names the object that must then be marked.
struct Target {
    int level, task;
    std::function<void(GameplayScreensHandler&)> situation;
    const char* target;  // the target's object name
};

void PrintTo(const Target& t, std::ostream* os) { *os << "level " << t.level << " task " << t.task << " -> " << t.target; }

class MarkedTarget : public ::testing::TestWithParam<Target> {};

// For rows in which the state left by the task's set-up is already the one to test.
void Nothing(GameplayScreensHandler&) {}

}  // namespace

TEST_P(MarkedTarget, TheMarkerStandsOnIt) {
    TestApp app;
    GameplayScreensHandler* c = Play(app, GetParam().level, GetParam().task);
    ASSERT_NE(c, nullptr);
    GetParam().situation(*c);
    app.Frames(1);
    auto* guide = On<railsite::TargetMarker>("/Task Guide");
    ASSERT_NE(guide, nullptr);
    GameObject* target = guide->CurrentTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name, GetParam().target);
    GameObject* marker = guide->marker.Get();
    ASSERT_TRUE(marker && marker->activeSelf());
    // Only the distance on the ground counts, because the marker may hang higher or lower than the
    // target. An offset of (1, 3, 2) gives about 2.24 and passes; (2, 0, 2) gives about 2.83 and
    // fails.
    const Vector3 d = marker->transform()->position() - target->transform()->position();
    EXPECT_LT(std::hypot(d.x, d.z), 2.5f) << "the ring surrounds the target";
}

// Several tasks appear twice to cover the switch of target within a task. On level 2 task 0 the
// marker goes from the Gravel Heap to DumperBack once the load in the hand is shown, and on task 1
// from the first spot to Dumper Finish once groundCount reaches 6.
INSTANTIATE_TEST_SUITE_P(
    Tasks, MarkedTarget,
    ::testing::Values(
        Target{0, 0, Nothing, "Medium Rock 0"},
        Target{0, 1, Nothing, "Bomb 1"},
        Target{0, 1,
               [](auto& c) {
                   // The next line makes the character hold a bomb, which turns the search from
                   // bombs to rocks. The position decides which rock is nearest, so moving it can
                   // change the expected name.
                   c.Character->transform()->SetPosition({-24, 0.35f, 10});
                   c.Character->template GetComponent<railsite::RayCharacter>()->currentMarker = Find("/Level 0/Bombs/Bomb 0");
               },
               "Big Rock 2"},
        Target{0, 2, Nothing, "Safe Zone"},
        Target{1, 0, Nothing, "Medium Rock 0"},
        Target{1, 1, Nothing, "Marker 0"},
        Target{2, 0, Nothing, "Gravel Heap"},
        Target{2, 0, [](auto& c) { c.ExcavatorHand->template GetComponent<railsite::CollectRail>()->gravelFillObj->SetActive(true); },
               "DumperBack"},
        Target{2, 1, Nothing, "Ground Spot 0"},
        Target{2, 1, [](auto& c) { c.Vehicles[5]->template GetComponent<railsite::DragMouseConfig>()->groundCount = 6; },
               "Dumper Finish"},
        Target{2, 2, Nothing, "Marker 0"},
        Target{3, 0, [](auto& c) { HangFromHook(c, Find("/Level 3/Loose Rail 2"), false); }, "Move Area"},
        Target{3, 1, Nothing, "Throw Area"},
        Target{4, 0, [](auto& c) { HangFromHook(c, Find("/Level 4/Loose Rail 0"), false); }, "Rail Spot 2"},
        Target{4, 0, [](auto& c) { Hook(c)->railCount = 6; }, "Hook Finish"},
        Target{5, 0, Nothing, "Rail Patch 0"},
        Target{5, 0, [](auto& c) { HangFromHook(c, Find("/Level 5/Rail Patch 5"), true); }, "Patch Spot 2"}),
    [](const auto& info) { return CaseName(info); });

TEST(MarkedTarget, ALooseRailIsMarkedUntilOneHangsFromTheHookAndNothingIsMarkedUnderAScreen) {
    TestApp app;
    GameplayScreensHandler* c = Play(app, 4, 0);
    ASSERT_NE(c, nullptr);
    auto* guide = On<railsite::TargetMarker>("/Task Guide");
    ASSERT_NE(guide->CurrentTarget(), nullptr);
    // The tag is compared instead of the name, so the check does not depend on which loose rail
    // happens to be nearest.
    EXPECT_EQ(guide->CurrentTarget()->tag, "Rail");
    // The pause screen must clear the target as well as hide the ring; the marker object itself
    // still exists, so it can be shown again.
    c->PauseButtonPressed();
    app.Frames(1);
    EXPECT_EQ(guide->CurrentTarget(), nullptr);
    EXPECT_FALSE(guide->marker->activeSelf());
}

TEST(WorkCamera, FramesTheExcavatorItsHookAndTheTargetInToolMode) {
    TestApp app;
    // The size is fixed before the scene loads, so the pixel limits of 1280 and 720 below hold on
    // any machine.
    Screen::width = 1280;
    Screen::height = 720;
    GameplayScreensHandler* c = Play(app, 4, 0);
    ASSERT_NE(c, nullptr);
    c->ExcavatorControlling();
    // The camera gets three seconds to reach its framing; a check straight after the mode change
    // could catch it on the way.
    app.Seconds(3.0f);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    GameObject* target = On<railsite::TargetMarker>("/Task Guide")->CurrentTarget();
    ASSERT_NE(target, nullptr);
    for (GameObject* thing : {c->Vehicles[1].Get(), c->ExcavatorHook.Get(), target}) {
        const Vector3 s = camera->WorldToScreenPoint(thing->transform()->position());
        // Depth is checked first because a point behind the camera can still project to
        // coordinates inside the screen.
        EXPECT_GT(s.z, 0.0f) << thing->name;
        EXPECT_GT(s.x, 0.0f) << thing->name;
        EXPECT_LT(s.x, 1280.0f) << thing->name;
        EXPECT_GT(s.y, 0.0f) << thing->name;
        EXPECT_LT(s.y, 720.0f) << thing->name;
    }
    // Back to driving, the follow camera has the view again.
    c->VehicleControlling();
    app.Seconds(3.0f);
    const Vector3 behind = c->Vehicles[1]->transform()->position() - camera->transform()->position();
    // With the height removed, the dot product is the cosine of the angle between the view towards
    // the machine and the way it faces: 1 from straight behind, 0 from the side. Above 0.9 allows
    // about 25 degrees of lag.
    EXPECT_GT(glm::dot(glm::normalize(Vector3(behind.x, 0, behind.z)), c->Vehicles[1]->transform()->forward()), 0.9f);
}

TEST(ObjectiveCounter, ALevelWithoutAScriptShowsNoObjectiveAndNoMarker) {
    TestApp app;
    // Index 7 lies beyond the six levels, so no task applies; the scene must still load and give a
    // handler.
    ASSERT_NE(Play(app, 7, 0), nullptr);
    app.Frames(1);
    EXPECT_EQ(On<Text>("/Canvas/Objective/Goal")->text, "");
    // The component is checked, not the object, since the panel stays findable while its image is
    // switched off.
    EXPECT_FALSE(On<Image>("/Canvas/Objective")->enabled());
    EXPECT_EQ(On<railsite::TargetMarker>("/Task Guide")->CurrentTarget(), nullptr);
}
