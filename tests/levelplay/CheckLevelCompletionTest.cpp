// The task completion trigger: which tag reads which counter, the exact count of six, its log
// lines, and the report that the armed component then makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cameras/DragMouseConfig.h"
#include "levelplay/CheckLevelCompletion.h"
#include "levelplay/LevelFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestApp.h"
#include "worksite/CollectRail.h"

using namespace platform;
using railsite::CheckLevelCompletion;
using railsite::CollectRail;
using railsite::DragMouseConfig;
using railsite::test::LevelFixture;
using railsite::test::TestApp;

namespace {

// Which component the arriving object is given. Nothing covers a known tag on an object that lacks
// the component its tag calls for.
enum class Carries { Nothing, Config, Rails };

// One arrival at the volume: the object's tag and counts, then the flags and the log expected from
// it. Flags are compared just for the component that is attached, so a Nothing case is judged by
// its log alone.
struct EntryCase {
    const char* name;
    const char* tag;
    Carries carries;
    int count;       // groundCount, or railCount
    int patchCount;  // railPatchCount
    bool checkGrounds, railsHasSet, railsPatchHasSet;
    std::vector<std::string> log;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EntryCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

// Empty because each case builds its own app in the test body; the class exists to carry the
// parameter type.
class CompletionEntryTest : public ::testing::TestWithParam<EntryCase> {};

}  // namespace

// Calls the trigger handler directly, without physics. No frame runs before the checks, so the
// flags are seen as the handler left them, before an armed component can make its report and clear
// them.
TEST_P(CompletionEntryTest, ArmsTheReportOnlyOnExactlySixForItsTag) {
    const EntryCase& c = GetParam();
    TestApp app;
    auto* volume = app.Make("EndPoint")->AddComponent<CheckLevelCompletion>();
    GameObject* arriving = app.Make("Arriving");
    arriving->tag = c.tag;
    auto* collider = arriving->AddComponent<BoxCollider>();
    DragMouseConfig* config = nullptr;
    CollectRail* rails = nullptr;
    if (c.carries == Carries::Config) {
        config = arriving->AddComponent<DragMouseConfig>();
        config->groundCount = c.count;
    } else if (c.carries == Carries::Rails) {
        rails = arriving->AddComponent<CollectRail>();
        rails->railCount = c.count;
        rails->railPatchCount = c.patchCount;
    }
    // The log is compared as a whole below, so lines written during the setup must go first.
    app.log().Clear();

    volume->OnTriggerEnter(*collider);

    // An extra or missing line fails too. A Dumper with a config logs its tag and then its count;
    // the other cases log just the tag, even when the count is six.
    EXPECT_EQ(app.log().Texts(), c.log);
    if (config) {
        EXPECT_EQ(config->checkGrounds, c.checkGrounds);
        // The handler reads the count but must not use it up.
        EXPECT_EQ(config->groundCount, c.count);
    }
    if (rails) {
        // Rails and patches are judged separately: 6 and 0 sets the first flag, 0 and 6 the
        // second. Counts of 7 and 12 set neither, so the test is for equality, not for at least
        // six or a multiple of six.
        EXPECT_EQ(rails->railsHasSet, c.railsHasSet);
        EXPECT_EQ(rails->railsPatchHasSet, c.railsPatchHasSet);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tags, CompletionEntryTest,
    ::testing::Values(
        //        name                   tag           carries     count, patch, grounds, rails, patches
        EntryCase{"DumperShort",         "Dumper",     Carries::Config,  5, 0, false, false, false,
                  {"check task completion on vehicle tagDumper", "check task completion 5"}},
        EntryCase{"DumperSix",           "Dumper",     Carries::Config,  6, 0, true,  false, false,
                  {"check task completion on vehicle tagDumper", "check task completion 6"}},
        EntryCase{"DumperOvershoot",     "Dumper",     Carries::Config,  7, 0, false, false, false,
                  {"check task completion on vehicle tagDumper", "check task completion 7"}},
        EntryCase{"TruckSix",            "Truck",      Carries::Config,  6, 0, true,  false, false,
                  {"check task completion on vehicle tagTruck"}},
        EntryCase{"RoadRollerSix",       "RoadRoller", Carries::Config,  6, 0, true,  false, false,
                  {"check task completion on vehicle tagRoadRoller"}},
        EntryCase{"TruckOvershoot",      "Truck",      Carries::Config,  7, 0, false, false, false,
                  {"check task completion on vehicle tagTruck"}},
        EntryCase{"RoadRollerShort",     "RoadRoller", Carries::Config,  4, 0, false, false, false,
                  {"check task completion on vehicle tagRoadRoller"}},
        EntryCase{"RoadRollerOvershoot", "RoadRoller", Carries::Config,  7, 0, false, false, false,
                  {"check task completion on vehicle tagRoadRoller"}},
        EntryCase{"HookRails",           "Hook",       Carries::Rails,   6, 0, false, true,  false,
                  {"check task completion on vehicle tagHook"}},
        EntryCase{"HookPatches",         "Hook",       Carries::Rails,   0, 6, false, false, true,
                  {"check task completion on vehicle tagHook"}},
        EntryCase{"HookBoth",            "Hook",       Carries::Rails,   6, 6, false, true,  true,
                  {"check task completion on vehicle tagHook"}},
        EntryCase{"HookOvershoot",       "Hook",       Carries::Rails,   7, 12, false, false, false,
                  {"check task completion on vehicle tagHook"}},
        EntryCase{"HookWithoutCarrier",  "Hook",       Carries::Nothing, 0, 0, false, false, false,
                  {"check task completion on vehicle tagHook"}},
        EntryCase{"DumperWithoutConfig", "Dumper",     Carries::Nothing, 0, 0, false, false, false,
                  {"check task completion on vehicle tagDumper"}},
        EntryCase{"OtherTagWithSix",     "Excavator",  Carries::Config,  6, 0, false, false, false,
                  {"check task completion on vehicle tagExcavator"}},
        EntryCase{"TagIsCaseSensitive",  "dumper",     Carries::Config,  6, 0, false, false, false,
                  {"check task completion on vehicle tagdumper"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CheckLevelCompletion, DumperDrivingInWithSixGroundsAdvancesTheTaskOnce) {
    TestApp app;
    // The start is held back because the chosen task has to be in place before the level starts;
    // Start() below then begins at task 1.
    LevelFixture level(app, {.selectedLevel = 2, .start = false});
    level.handler().selectTaskByChoice = true;
    level.handler().taskNo = 1;
    level.Start();

    GameObject* end = app.Make("EndPoint");
    end->transform()->SetPosition(Vector3(0, 0, 10));
    // As a trigger the box reports the dumper's entry instead of acting as a solid obstacle.
    end->AddComponent<BoxCollider>()->SetIsTrigger(true);
    end->AddComponent<CheckLevelCompletion>();

    GameObject* dumper = app.Make("DumperBody");
    dumper->tag = "Dumper";
    auto* body = dumper->AddComponent<Rigidbody>();
    // Trigger events need a rigidbody on one of the two objects. A kinematic one is not moved by
    // gravity or contacts, so the dumper stays where the test puts it.
    body->SetIsKinematic(true);
    dumper->AddComponent<BoxCollider>();
    auto* config = dumper->AddComponent<DragMouseConfig>();
    config->groundCount = 6;
    // Lets the components start while the dumper is still away from the volume, so that the later
    // move is a real entry. The count is already six here, and the log is then cleared to leave
    // only what the entry causes.
    app.Frames(5);
    app.log().Clear();

    dumper->transform()->SetPosition(Vector3(0, 0, 10));
    // More frames than one entry needs, so a second entry or a repeated report would show up in
    // the counts of one below.
    app.Frames(10);

    EXPECT_EQ(app.log().Count("check task completion on vehicle tagDumper"), 1);
    EXPECT_EQ(app.log().Count("check task completion 6"), 1);
    EXPECT_EQ(app.log().Count("ground count: 6"), 1);
    // The direct test shows six setting this flag; here it is false again once the report has been
    // made. The count stays at six, so the count alone must not trigger another report.
    EXPECT_FALSE(config->checkGrounds);
    EXPECT_EQ(config->groundCount, 6);
    // The task goes from 1 to 2 and no further, and the text shown belongs to the new task.
    EXPECT_EQ(level.handler().task, 2);
    EXPECT_EQ(level.TaskText(), "Use Road Roller to Level the Ground");
}
