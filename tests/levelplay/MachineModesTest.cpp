// Tool modes and the return to driving, the tool switches and the camera button.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/LevelFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::GameplayScreensHandler;
using railsite::test::LevelFixture;
using railsite::test::TestApp;

namespace {

using Names = std::vector<const char*>;

struct ModeCase {
    const char* name;
    // A pointer to member lets one test body enter each mode: (h.*c.enter)() calls CrushOn for the
    // drill case and BladerControlling for the blade case.
    void (GameplayScreensHandler::*enter)();
    int machine;  // held while in tool mode
    Names shown, hidden;
    // The return has lists of its own because it is not the plain reverse of entering: the
    // excavator's return must also hide ExcavatorControlHook, which its entry lists do not
    // mention.
    Names shownAfterReturn, hiddenAfterReturn;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolModeTest : public ::testing::TestWithParam<ModeCase> {};

void SetAll(LevelFixture& level, const Names& names, bool active) {
    for (const char* n : names) level.Obj(n)->SetActive(active);
}

void ExpectAll(LevelFixture& level, const Names& names, bool active) {
    // The object's name is added to the failure text, since one line here checks the whole list.
    for (const char* n : names) EXPECT_EQ(level.Active(n), active) << n;
}

}  // namespace

// Enters a tool mode and goes back to driving, checking the machine's body and the panels after
// each half. Level index 2 serves all the cases, so a case may name a machine that the level's
// first task does not drive.
TEST_P(ToolModeTest, HoldsTheMachineSwitchesPanelsAndReturnsByTheMachinesName) {
    const ModeCase& c = GetParam();
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 2});
    GameplayScreensHandler& h = level.handler();
    // Each object starts in the opposite state to the one expected, so the checks pass only if
    // entering the mode really switched it.
    SetAll(level, c.shown, false);
    SetAll(level, c.hidden, true);

    (h.*c.enter)();
    EXPECT_TRUE(level.Body(c.machine)->isKinematic());
    ExpectAll(level, c.shown, true);
    ExpectAll(level, c.hidden, false);

    // VehicleControlling chooses what to release and which panels to swap from CurrentVehicle. The
    // level's first task leaves the excavator there, so without this line the drill case would
    // release machine 1 instead of machine 0.
    h.CurrentVehicle = level.Machine(c.machine);
    h.VehicleControlling();
    EXPECT_FALSE(level.Body(c.machine)->isKinematic());
    ExpectAll(level, c.shownAfterReturn, true);
    ExpectAll(level, c.hiddenAfterReturn, false);
    EXPECT_EQ(app.log().Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ToolModeTest,
    ::testing::Values(
        ModeCase{"Drill", &GameplayScreensHandler::CrushOn, 0, Names{"CrushControl", "VehicleControlButton"},
                 Names{"VehicleControlsObj", "CrusherButton"}, Names{"VehicleControlsObj", "CrusherButton"},
                 Names{"CrushControl", "VehicleControlButton"}},
        ModeCase{"Blade", &GameplayScreensHandler::BladerControlling, 4,
                 Names{"BladeerControl", "VehicleControlButton"}, Names{"VehicleControlsObj", "BladerButton"},
                 Names{"VehicleControlsObj", "BladerButton"},
                 Names{"BladeerControl", "VehicleControlButton"}},
        ModeCase{"TruckBed", &GameplayScreensHandler::TruckBackControl, 3,
                 Names{"TruckLifterControl", "VehicleControlButton"},
                 Names{"VehicleControlsObj", "TruckLiftButton"},
                 Names{"VehicleControlsObj", "TruckLiftButton"},
                 Names{"TruckLifterControl", "VehicleControlButton"}},
        ModeCase{
            "Excavator", &GameplayScreensHandler::ExcavatorControlling, 1,
            Names{"ExcavatorControl1", "ExcavatorControl2", "VehicleControlButton"},
            Names{"VehicleControlsObj", "ExcavatorControlButton"},
            Names{"ExcavatorControlButton", "VehicleControlsObj"},
            Names{"VehicleControlButton", "ExcavatorControl1", "ExcavatorControl2", "ExcavatorControlHook"}},
        // The lifter shares the drill's panel, and the excavator's return does not hide it.
        ModeCase{"Lifter", &GameplayScreensHandler::LifterControlling, 1,
                 Names{"CrushControl", "VehicleControlButton"}, Names{"VehicleControlsObj", "CrusherButton"},
                 Names{"ExcavatorControlButton", "VehicleControlsObj", "CrushControl"},
                 Names{"VehicleControlButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hook panel and ExcavatorControl2 stand in for each other, so each case checks that exactly
// one of them is up. Level 0 task 1 gets the hook panel. Level 0 task 0 has the right level but
// the wrong task, and level 3 task 1 the reverse, so a check on level or task alone would fail.
TEST(MachineModes, ExcavatorShowsTheHookPanelOnlyOnTheMinesTask) {
    struct Case {
        int level, task;
        bool hookPanel;
    };
    for (const Case& c : {Case{0, 1, true}, Case{0, 0, false}, Case{3, 1, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " task " + std::to_string(c.task));
        // A fresh app and fixture per case keep the panels shown by one case from counting in the
        // next.
        TestApp app;
        LevelFixture level(app, {.selectedLevel = c.level});
        // The index is written directly, without running the task's set-up, because
        // ExcavatorControlling reads it at the moment of the call.
        level.handler().task = c.task;
        level.handler().ExcavatorControlling();
        EXPECT_EQ(level.Active("ExcavatorControlHook"), c.hookPanel);
        EXPECT_EQ(level.Active("ExcavatorControl2"), !c.hookPanel);
    }
}

// Entering the drill mode turns the capsule into a trigger, and the return is expected to leave it
// so. Code that relies on the drill being solid again after driving resumes would go wrong.
TEST(MachineModes, DrillColliderStaysATriggerAfterTheReturn) {
    TestApp app;
    LevelFixture level(app);
    auto* capsule = level.Obj("CrusherObj")->GetComponent<CapsuleCollider>();
    level.handler().CrushOn();
    EXPECT_TRUE(capsule->isTrigger());
    level.handler().VehicleControlling();
    EXPECT_TRUE(capsule->isTrigger());
}

// Machines 2 and 5 have no tool mode in the table above, so the return has no panels to swap for
// them and does not release their bodies either.
TEST(MachineModes, ReturnFromTheRollerOrTheDumperChangesNothing) {
    const Names panels = {
        "CrushControl",       "VehicleControlButton", "VehicleControlsObj",     "CrusherButton",
        "TruckLifterControl", "TruckLiftButton",      "ExcavatorControlButton", "ExcavatorControl1",
        "BladeerControl",     "BladerButton"};
    for (int machine : {2, 5}) {
        SCOPED_TRACE(machine);
        TestApp app;
        LevelFixture level(app, {.selectedLevel = 2});
        // The panels' states are recorded rather than spelled out, so the test holds whatever the
        // level's own set-up shows.
        std::map<std::string, bool> before;
        for (const char* n : panels) before[n] = level.Active(n);
        // The body is made kinematic first; otherwise a return that releases the machine could not
        // be told from one that leaves it alone.
        level.Body(machine)->SetIsKinematic(true);
        level.handler().CurrentVehicle = level.Machine(machine);
        level.handler().VehicleControlling();
        for (const char* n : panels) EXPECT_EQ(level.Active(n), before[n]) << n;
        EXPECT_TRUE(level.Body(machine)->isKinematic());
    }
}

// The single error also shows that the call gives up at once, instead of reporting each later step
// that needs the vehicle.
TEST(MachineModes, ReturnWithoutACurrentVehicleIsOneErrorLine) {
    TestApp app;
    LevelFixture level(app);
    level.handler().CurrentVehicle.Reset();
    level.handler().VehicleControlling();
    EXPECT_EQ(app.log().Errors(), 1);
}

TEST(MachineModes, ToolSwitchesSetTheSharedFlagsAndTheDrillSound) {
    TestApp app;
    LevelFixture level(app);
    // The fixture brings no Driller, as the next test relies on, so it is made here with a looping
    // sound that keeps playing until the switch stops it.
    GameObject* driller = app.Make("Driller");
    auto* sound = driller->AddComponent<AudioSource>();
    sound->clip = "drill.wav";
    sound->loop = true;
    GameplayScreensHandler& h = level.handler();

    h.CrusherControlOn();
    // These flags are static members, shared by every handler in the process, so each one switched
    // on here is also switched off before the test ends.
    EXPECT_TRUE(GameplayScreensHandler::CrusherRotate);
    EXPECT_TRUE(sound->isPlaying());
    h.CrusherControlOff();
    EXPECT_FALSE(GameplayScreensHandler::CrusherRotate);
    EXPECT_FALSE(sound->isPlaying());
    h.BladerOn();
    EXPECT_TRUE(GameplayScreensHandler::BladerRotate);
    h.BladerOff();
    EXPECT_FALSE(GameplayScreensHandler::BladerRotate);
    h.OrbitCamOn();
    EXPECT_TRUE(GameplayScreensHandler::ObitCamCheck);
    h.OrbitCamOff();
    EXPECT_FALSE(GameplayScreensHandler::ObitCamCheck);
    EXPECT_EQ(app.log().Errors(), 0);
}

// A missing sound source must not block the tool: the flag is set all the same, and the one error
// is the line about the skipped sound.
TEST(MachineModes, DrillSwitchWithoutTheDrillerObjectStillRunsTheDrill) {
    TestApp app;
    LevelFixture level(app);
    level.handler().CrusherControlOn();
    EXPECT_TRUE(GameplayScreensHandler::CrusherRotate);
    EXPECT_EQ(app.log().Count("GameplayScreensHandler: no active object 'Driller'; drill sound skipped"), 1);
    EXPECT_EQ(app.log().Errors(), 1);
}

TEST(Cameras, CameraButtonCyclesBetweenFollowAndOrbit) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 1});
    GameplayScreensHandler& h = level.handler();
    // The button flips between two states, so the starting state is asserted first; from any other
    // start the expectations below would be reversed.
    ASSERT_TRUE(level.Follow()->enabled());
    ASSERT_FALSE(level.Orbit()->enabled());

    h.CameraChange();
    EXPECT_FALSE(h.FollowCam);
    EXPECT_TRUE(h.AimCam);
    EXPECT_FALSE(level.Follow()->enabled());
    EXPECT_TRUE(level.Orbit()->enabled());
    // Machine 4 is the one driven in the first task of level index 1, so the orbit camera must
    // already aim at it when it is switched on.
    EXPECT_EQ(level.Orbit()->target.Get(), level.Machine(4)->transform());

    h.CameraChange();
    EXPECT_TRUE(h.FollowCam);
    EXPECT_FALSE(h.AimCam);
    EXPECT_TRUE(level.Follow()->enabled());
    EXPECT_FALSE(level.Orbit()->enabled());
}

TEST(Cameras, TaskChangeInTheOrbitViewLeavesBothCamerasOffUntilTheNextPress) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 1});
    GameplayScreensHandler& h = level.handler();
    h.CameraChange();
    // The task set-up turns the follow camera off or on without regard to the view in use, so this
    // checks the cameras and the flags separately. The orbit target still moves on, from machine 4
    // to machine 2.
    h.TaskHandler();
    EXPECT_FALSE(level.Follow()->enabled());
    EXPECT_FALSE(level.Orbit()->enabled());
    EXPECT_TRUE(h.AimCam);  // the set-up leaves the flags alone
    EXPECT_EQ(level.Orbit()->target.Get(), level.Machine(2)->transform());

    // AimCam is still true, so this press counts as leaving the orbit view and brings the follow
    // camera back. The second press then reaches the orbit view as usual.
    h.CameraChange();
    EXPECT_TRUE(level.Follow()->enabled());
    EXPECT_FALSE(level.Orbit()->enabled());
    h.CameraChange();
    EXPECT_FALSE(level.Follow()->enabled());
    EXPECT_TRUE(level.Orbit()->enabled());
}

TEST(Cameras, BothFlagsSetMakesTheButtonDoNothingAndActiveFollowCamTouchesOnlyTheFollowCamera) {
    TestApp app;
    LevelFixture level(app);
    GameplayScreensHandler& h = level.handler();
    // FollowCam is already true at the start, so this sets both flags. CameraChange acts when just
    // one is set, and the cameras stay as they were.
    h.AimCam = true;
    h.CameraChange();
    EXPECT_TRUE(level.Follow()->enabled());
    EXPECT_FALSE(level.Orbit()->enabled());

    h.AimCam = false;
    h.CameraChange();  // to orbit
    // ActiveFollowCam enables the follow camera but neither disables the orbit camera nor updates
    // the flags, so both cameras are on while FollowCam is still false.
    h.ActiveFollowCam();
    EXPECT_TRUE(level.Follow()->enabled());
    EXPECT_TRUE(level.Orbit()->enabled());
    EXPECT_FALSE(h.FollowCam);
}
