// Rock breaking by the crusher's drill and the blade's cutter: continuous work on a medium rock
// breaks it, every break counts in a class-wide counter, and the counter reports to the level
// controller exactly when it reaches its target. Most cases call the trigger handlers directly, as
// the physics step would call them; the two-rock case lets the physics world deliver them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "levelplay/GameplayScreensHandler.h"
#include "machines/BladeCutter.h"
#include "machines/DrillCrush.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestApp.h"
#include "worksite/ObjectShake.h"

using namespace platform;
using railsite::BladeCutter;
using railsite::DrillCrush;
using railsite::GameplayScreensHandler;
using railsite::ObjectShake;
using railsite::test::Fixture;
using railsite::test::TestApp;

namespace {

// A whole medium rock as the scenes give it: a shaker, a kinematic body, a trigger box, and its
// three children (the whole rock, and two effects shown while a tool works on it).
GameObject* MakeRock(TestApp& app, const std::string& name, const Vector3& position,
                     const char* tag = "MediumRock") {
    GameObject* rock = app.Make(name);
    rock->tag = tag;
    rock->transform()->SetPosition(position);
    rock->AddComponent<ObjectShake>()->life = 1;
    rock->AddComponent<Rigidbody>()->SetIsKinematic(true);
    rock->AddComponent<BoxCollider>()->SetIsTrigger(true);
    app.Make("Whole", rock->transform());
    app.Make("Dust", rock->transform())->SetActive(false);
    app.Make("Sparks", rock->transform())->SetActive(false);
    return rock;
}

Collider* ColliderOf(GameObject* rock) {
    return rock->GetComponent<Collider>();
}

bool ChildActive(GameObject* rock, int index) {
    return rock->transform()->GetChild(index)->gameObject()->activeSelf();
}

// The level controller that the counters report to; its own frame steps are off so that only
// the reports move its task.
GameplayScreensHandler* MakeController(TestApp& app) {
    auto* controller = app.Make("GamePlaySceneHandler")->AddComponent<GameplayScreensHandler>();
    controller->SetEnabled(false);
    return controller;
}

// Keeps the rocks in the tool's trigger for `frames` frames: a stay event before each frame for
// every rock that is still shown (a hidden or removed rock touches nothing).
template <class Tool>
void Work(TestApp& app, Tool& tool, std::initializer_list<GameObject*> rocks, int frames) {
    std::vector<Ref<Collider>> colliders;
    for (GameObject* rock : rocks) colliders.emplace_back(ColliderOf(rock));
    for (int i = 0; i < frames; ++i) {
        for (auto& c : colliders) {
            if (c && c->gameObject()->activeInHierarchy()) tool.OnTriggerStay(*c);
        }
        app.Frames(1);
    }
}

// Writes down, at the start of every physics step, the tool's count of breaks.
class StepLog final : public Behaviour {
public:
    const int* count = nullptr;
    std::vector<int> seen;
    void FixedUpdate() override { seen.push_back(*count); }
};


// Seconds of frame time, at 60 frames a second, comfortably past each tool's threshold.
constexpr int kDrillBreakFrames = 200;  // 3 s
constexpr int kBladeBreakFrames = 260;  // 4 s

}  // namespace

TEST(DrillCrush, WorkMustBeContinuousAndStoppingResetsIt) {
    TestApp app;
    auto* drill = app.Make("Crusher")->AddComponent<DrillCrush>();
    GameObject* rock = MakeRock(app, "Rock", {3, 0, 0});
    app.Frames(1);
    GameplayScreensHandler::CrusherRotate = true;

    drill->OnTriggerEnter(*ColliderOf(rock));
    Work(app, *drill, {rock}, 150);  // 2.5 s
    EXPECT_NEAR(drill->seconds, 2.5f, 0.02f);
    EXPECT_TRUE(ChildActive(rock, 1));
    EXPECT_TRUE(ChildActive(rock, 2));
    EXPECT_GT(rock->GetComponent<ObjectShake>()->temp_shake_intensity, 0.0f);

    GameplayScreensHandler::CrusherRotate = false;
    Work(app, *drill, {rock}, 1);
    EXPECT_EQ(drill->timer, 0.0f);
    EXPECT_EQ(drill->seconds, 0.0f);
    EXPECT_FALSE(ChildActive(rock, 1));
    EXPECT_FALSE(ChildActive(rock, 2));

    GameplayScreensHandler::CrusherRotate = true;
    Work(app, *drill, {rock}, 150);
    EXPECT_TRUE(ChildActive(rock, 0));
    EXPECT_EQ(DrillCrush::RocksDropCount, 0);
    Work(app, *drill, {rock}, 50);
    EXPECT_FALSE(ChildActive(rock, 0));
    EXPECT_EQ(DrillCrush::RocksDropCount, 1);
}

TEST(DrillCrush, ADrillThatIsOffNeitherShakesNorShowsTheEffects) {
    TestApp app;
    auto* drill = app.Make("Crusher")->AddComponent<DrillCrush>();
    GameObject* rock = MakeRock(app, "Rock", {3, 0, 0});
    app.Frames(1);
    drill->OnTriggerEnter(*ColliderOf(rock));
    Work(app, *drill, {rock}, 300);
    EXPECT_TRUE(drill->triggering);
    EXPECT_EQ(drill->timer, 0.0f);
    EXPECT_EQ(rock->GetComponent<ObjectShake>()->temp_shake_intensity, 0.0f);
    EXPECT_FALSE(ChildActive(rock, 1));
    EXPECT_FALSE(ChildActive(rock, 2));
    EXPECT_TRUE(ChildActive(rock, 0));
}

TEST(DrillCrush, ABreakReleasesTheRockToPhysicsAndRemovesIt) {
    TestApp app;
    auto* drill = app.Make("Crusher")->AddComponent<DrillCrush>();
    GameObject* drillBit = app.Make("drill");
    drillBit->transform()->SetPosition({0, 0, -50});
    auto* capsule = drillBit->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    GameObject* rockObject = MakeRock(app, "Rock", {3, 0, 0});
    Ref<GameObject> rock = rockObject;
    app.Frames(1);
    GameplayScreensHandler::CrusherRotate = true;

    drill->OnTriggerEnter(*ColliderOf(rockObject));
    Work(app, *drill, {rockObject}, 179);
    ASSERT_EQ(DrillCrush::RocksDropCount, 0);
    for (int i = 0; i < 10 && DrillCrush::RocksDropCount == 0; ++i) {
        drill->OnTriggerStay(*ColliderOf(rockObject));
        if (DrillCrush::RocksDropCount == 0) app.Frames(1);
    }
    ASSERT_EQ(DrillCrush::RocksDropCount, 1);
    // Straight after the break, before the next frame.
    EXPECT_EQ(rock->GetComponent<ObjectShake>()->life, 0);
    EXPECT_FALSE(rock->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(rock->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(capsule->isTrigger());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ChildActive(rockObject, i)) << i;
    EXPECT_GE(drill->seconds, 3.0f);  // a break does not reset the timer
    EXPECT_EQ(app.log().Count("rock drop count: 1"), 1);

    app.Frames(1);
    ASSERT_TRUE(rock);
    EXPECT_FALSE(rock->activeSelf());  // its shaker hid it
    app.Seconds(0.45f);
    EXPECT_TRUE(rock);
    app.Seconds(0.1f);
    EXPECT_FALSE(rock);
}

TEST(DrillCrush, TheFourthBreakReportsOnceAndTheCountStartsOver) {
    TestApp app;
    GameplayScreensHandler* controller = MakeController(app);
    auto* drill = app.Make("Crusher")->AddComponent<DrillCrush>();
    GameObject* fourth = MakeRock(app, "Rock 4", {3, 0, 0});
    GameObject* fifth = MakeRock(app, "Rock 5", {6, 0, 0});
    app.Frames(1);
    GameplayScreensHandler::CrusherRotate = true;
    DrillCrush::RocksDropCount = 3;  // three rocks already broken

    drill->OnTriggerEnter(*ColliderOf(fourth));
    Work(app, *drill, {fourth}, kDrillBreakFrames);
    EXPECT_EQ(app.log().Count("rock drop count: 4"), 1);
    EXPECT_EQ(controller->currentTask, 1);
    EXPECT_EQ(DrillCrush::RocksDropCount, 0);

    drill->OnTriggerEnter(*ColliderOf(fifth));
    Work(app, *drill, {fifth}, kDrillBreakFrames);
    EXPECT_EQ(app.log().Count("rock drop count: 1"), 1);
    EXPECT_EQ(controller->currentTask, 1);
    EXPECT_EQ(DrillCrush::RocksDropCount, 1);
}

TEST(DrillCrush, TheCountCarriesIntoTheNextScene) {
    TestApp app;
    GameplayScreensHandler::CrusherRotate = true;
    auto breakRock = [&](const char* name) {
        GameObject* rock = GameObject::Find(name);
        ASSERT_NE(rock, nullptr) << name;
        auto* drill = GameObject::Find("Crusher")->GetComponent<DrillCrush>();
        drill->OnTriggerEnter(*ColliderOf(rock));
        Work(app, *drill, {rock}, kDrillBreakFrames);
    };

    app.LoadScene(Fixture("machines/drill_site_a.json"));
    breakRock("Rock 1");
    breakRock("Rock 2");
    EXPECT_EQ(DrillCrush::RocksDropCount, 2);

    app.LoadScene(Fixture("machines/drill_site_b.json"));
    auto* controller = GameObject::Find("GamePlaySceneHandler")->GetComponent<GameplayScreensHandler>();
    breakRock("Rock 3");
    EXPECT_EQ(DrillCrush::RocksDropCount, 3);
    EXPECT_EQ(controller->currentTask, 0);
    breakRock("Rock 4");
    EXPECT_EQ(app.log().Count("rock drop count: 4"), 1);
    EXPECT_EQ(controller->currentTask, 1);
    EXPECT_EQ(DrillCrush::RocksDropCount, 0);
}

TEST(BladeCutter, TwoRocksBreakInOneStepAndTheTargetReportsOnce) {
    TestApp app;
    GameplayScreensHandler* controller = MakeController(app);
    auto* blade = app.Make("Cutter")->AddComponent<BladeCutter>();
    GameObject* pieces = app.Make("Pieces");
    pieces->transform()->SetPosition({0, -100, 0});
    blade->SmallrocksParent = pieces;
    GameObject* first = MakeRock(app, "Rock A", {2, 0, 1});
    GameObject* second = MakeRock(app, "Rock B", {5, 0, 3});
    second->transform()->SetRotation(Quat::Euler(0, 45, 0));
    app.Frames(1);
    GameplayScreensHandler::BladerRotate = true;
    BladeCutter::RocksDropCount = 2;

    blade->OnTriggerEnter(*ColliderOf(first));
    blade->OnTriggerEnter(*ColliderOf(second));
    Work(app, *blade, {first, second}, kBladeBreakFrames);

    EXPECT_EQ(controller->currentTask, 1);
    EXPECT_EQ(BladeCutter::RocksDropCount, 1);
    EXPECT_EQ(app.log().CountPrefix("rock drop count"), 0);
    // Each rock stays in the scene, hidden, with exactly one pile at its pose.
    for (GameObject* rock : {first, second}) {
        EXPECT_FALSE(rock->activeSelf()) << rock->name;
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(ChildActive(rock, i)) << rock->name << " child " << i;
        int piles = 0;
        for (auto& go : app.engine().Objects()) {
            if (go->name != "Pieces" || go.get() == pieces) continue;
            if (Vec3::Distance(go->transform()->position(), rock->transform()->position()) > 1e-4f) continue;
            ++piles;
            EXPECT_LT(Quat::Angle(go->transform()->rotation(), rock->transform()->rotation()), 1e-2f);
            EXPECT_EQ(go->transform()->parent(), nullptr);
        }
        EXPECT_EQ(piles, 1) << rock->name;
    }
}

TEST(BladeCutter, NeedsFourSecondsOfWorkAndReportsAtTheThirdBreak) {
    TestApp app;
    GameplayScreensHandler* controller = MakeController(app);
    auto* blade = app.Make("Cutter")->AddComponent<BladeCutter>();
    app.Frames(1);
    GameplayScreensHandler::BladerRotate = true;
    for (int n = 1; n <= 3; ++n) {
        GameObject* rock = MakeRock(app, "Rock " + std::to_string(n), {float(n), 0, 0});
        blade->OnTriggerEnter(*ColliderOf(rock));
        Work(app, *blade, {rock}, 230);  // 3.8 s
        EXPECT_TRUE(rock->activeSelf()) << n;
        Work(app, *blade, {rock}, 30);
        EXPECT_FALSE(rock->activeSelf()) << n;
        EXPECT_EQ(controller->currentTask, n == 3 ? 1 : 0) << n;
    }
    EXPECT_EQ(BladeCutter::RocksDropCount, 0);
}

TEST(RockBreaking, LeavingTheTriggerResetsTheWork) {
    TestApp app;
    auto* drill = app.Make("Crusher")->AddComponent<DrillCrush>();
    GameObject* rock = MakeRock(app, "Rock", {3, 0, 0});
    app.Frames(1);
    GameplayScreensHandler::CrusherRotate = true;
    drill->OnTriggerEnter(*ColliderOf(rock));
    Work(app, *drill, {rock}, 120);
    drill->OnTriggerExit(*ColliderOf(rock));
    EXPECT_FALSE(drill->triggering);
    EXPECT_EQ(drill->seconds, 0.0f);
    app.Frames(30);
    EXPECT_EQ(drill->timer, 0.0f);  // no rock inside: the timer stands
}

TEST(RockBreaking, OnlyMediumRocksAreWorkedOn) {
    for (const char* tag : {"BigRock", "Untagged", "Rail"}) {
        TestApp app;
        auto* drill = app.Make("Crusher")->AddComponent<DrillCrush>();
        auto* blade = app.Make("Cutter")->AddComponent<BladeCutter>();
        GameObject* rock = MakeRock(app, "Rock", {3, 0, 0}, tag);
        app.Frames(1);
        GameplayScreensHandler::CrusherRotate = true;
        GameplayScreensHandler::BladerRotate = true;
        drill->OnTriggerEnter(*ColliderOf(rock));
        blade->OnTriggerEnter(*ColliderOf(rock));
        for (int i = 0; i < 300; ++i) {
            drill->OnTriggerStay(*ColliderOf(rock));
            blade->OnTriggerStay(*ColliderOf(rock));
            app.Frames(1);
        }
        EXPECT_FALSE(drill->triggering) << tag;
        EXPECT_FALSE(blade->triggering) << tag;
        EXPECT_EQ(drill->timer + blade->timer, 0.0f) << tag;
        EXPECT_FALSE(ChildActive(rock, 1)) << tag;
        EXPECT_TRUE(rock->activeSelf()) << tag;
        EXPECT_EQ(DrillCrush::RocksDropCount + BladeCutter::RocksDropCount, 0) << tag;
    }
}

// A medium rock with none of the parts the scenes give it (no children, shaker, body, box) and no
// "drill" object or controller in the scene: each missing step is skipped silently, the rest of
// the break goes on and the counter still starts over at its target.
TEST(RockBreaking, ARockWithoutItsPartsStillBreaksAndCounts) {
    struct Case {
        bool drill;
        int countBefore;
    };
    for (const Case& c : {Case{true, 3}, Case{false, 2}}) {
        TestApp app;
        GameObject* toolObject = app.Make("Tool");
        Component* tool = c.drill ? static_cast<Component*>(toolObject->AddComponent<DrillCrush>())
                                  : toolObject->AddComponent<BladeCutter>();  // no pile template either
        GameObject* bare = app.Make("Bare rock");
        bare->tag = "MediumRock";
        Ref<GameObject> rock = bare;
        auto* collider = bare->AddComponent<SphereCollider>();
        app.Frames(1);
        GameplayScreensHandler::CrusherRotate = true;
        GameplayScreensHandler::BladerRotate = true;
        int& count = c.drill ? DrillCrush::RocksDropCount : BladeCutter::RocksDropCount;
        count = c.countBefore;

        tool->OnTriggerEnter(*collider);
        bool broke = false;
        for (int i = 0; i < kBladeBreakFrames && !broke; ++i) {
            tool->OnTriggerStay(*collider);
            broke = count != c.countBefore;
            app.Frames(1);
        }
        ASSERT_TRUE(broke) << (c.drill ? "drill" : "blade");
        EXPECT_EQ(count, 0);
        EXPECT_EQ(app.log().Count("rock drop count: 4"), c.drill ? 1 : 0);
        EXPECT_EQ(app.log().Errors(), 0);
        app.Seconds(0.6f);
        // The drill removes what it broke; the blade only hides it.
        EXPECT_EQ(static_cast<bool>(rock), !c.drill);
        if (rock) {
            EXPECT_FALSE(rock->activeSelf());
        }
    }
}

// Two rocks inside the tool's trigger, the contacts delivered by the physics world: hiding or
// releasing the first rock ends its contact at once, and that must not undo the work the second
// rock is about to finish. Both break in the same physics step; the first reaches the target and
// reports once, the second starts the next count.
TEST(RockBreaking, TwoRocksInsideTheToolBreakInTheSamePhysicsStep) {
    for (const bool drill : {true, false}) {
        SCOPED_TRACE(drill ? "drill" : "blade");
        TestApp app;
        GameplayScreensHandler* controller = MakeController(app);
        // The tool sits on its machine, which tool mode holds still.
        GameObject* machine = app.Make(drill ? "RockBreaker" : "Blading");
        machine->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* tool = app.Make(drill ? "drill" : "Cutter", machine->transform());
        if (drill) {
            auto* capsule = tool->AddComponent<CapsuleCollider>();
            capsule->direction = 2;
            capsule->SetHeight(2.4f);
            capsule->SetIsTrigger(true);
            tool->AddComponent<DrillCrush>();
        } else {
            auto* box = tool->AddComponent<BoxCollider>();
            box->SetSize({1.0f, 1.0f, 3.4f});
            box->SetIsTrigger(true);
            tool->AddComponent<BladeCutter>();
        }
        // Both inside the tool, apart from each other.
        Ref<GameObject> first = MakeRock(app, "Rock A", {0, 0, -0.8f});
        Ref<GameObject> second = MakeRock(app, "Rock B", {0, 0, 0.8f});
        // As the shipped rocks shake: gently enough to stay inside the tool while it works.
        for (GameObject* r : {first.Get(), second.Get()}) r->GetComponent<ObjectShake>()->shake_intensity = 0.04f;
        int& count = drill ? DrillCrush::RocksDropCount : BladeCutter::RocksDropCount;
        count = drill ? 3 : 2;
        auto* steps = app.Make("Step log")->AddComponent<StepLog>();
        steps->count = &count;
        GameplayScreensHandler::CrusherRotate = true;
        GameplayScreensHandler::BladerRotate = true;

        auto broken = [](const Ref<GameObject>& rock) { return !rock || !ChildActive(rock.Get(), 0); };
        for (int i = 0; i < 600 && !(broken(first) && broken(second)); ++i) app.Frames(1);
        ASSERT_TRUE(broken(first));
        ASSERT_TRUE(broken(second));
        app.Frames(2);

        EXPECT_EQ(count, 1);
        EXPECT_EQ(controller->currentTask, 1);  // one report
        // From one step to the next the count went straight from before both breaks to after both.
        const int before = drill ? 3 : 2;
        auto change = std::find_if(steps->seen.begin(), steps->seen.end(), [&](int c) { return c != before; });
        ASSERT_NE(change, steps->seen.end());
        EXPECT_EQ(*change, 1);
        if (drill) {
            EXPECT_EQ(app.log().Count("rock drop count: 4"), 1);
            EXPECT_EQ(app.log().Count("rock drop count: 1"), 1);
        }
    }
}
