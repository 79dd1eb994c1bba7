// The excavator tool's carrier: gravel deliveries into the dumper's bed and the rails and patches the
// hook picks up.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestApp.h"
#include "worksite/CollectRail.h"
#include "worksite/WorksiteTestSupport.h"

using namespace platform;
using railsite::CollectRail;
using railsite::GameplayScreensHandler;
using railsite::test::LoadSite;
using railsite::test::Reports;
using railsite::test::TestApp;
using railsite::test::Toucher;

namespace {

// A bucket with its scoop and particle, a heap, the dumper's bed and the bed's piles.
struct GravelRig {
    CollectRail* tool = nullptr;
    GameObject* fill = nullptr;
    GameObject* particle = nullptr;
    std::vector<GameObject*> piles;
    Collider* heap = nullptr;
    Collider* bed = nullptr;

    GravelRig(TestApp& app, int pileCount) {
        tool = app.Make("Bucket")->AddComponent<CollectRail>();
        fill = app.Make("Scoop");
        fill->SetActive(false);
        particle = app.Make("Falling gravel");
        particle->SetActive(false);
        tool->gravelFillObj = fill;
        tool->particleForGravel = particle;
        for (int i = 0; i < pileCount; ++i) {
            GameObject* pile = app.Make("Pile " + std::to_string(i));
            pile->SetActive(false);
            piles.push_back(pile);
            tool->gravelStones.push_back(pile);
        }
        heap = &Toucher(app, "Heap", "GravelStones");
        bed = &Toucher(app, "Bed", "DumperBack");
    }

    std::vector<int> ShownPiles() const {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(piles.size()); ++i) {
            if (piles[i]->activeSelf()) shown.push_back(i);
        }
        return shown;
    }
};

// One scoop tipped into the bed, then long enough for every routine the tipping started to end
// (they keep starting for 3.5 s and each waits 3.5 s).
void Deliver(TestApp& app, GravelRig& rig) {
    rig.tool->OnTriggerEnter(*rig.heap);
    rig.tool->OnTriggerEnter(*rig.bed);
    app.Seconds(7.2f);
}

// Steps until the first routine of a delivery has ended.
void UntilTipped(TestApp& app, CollectRail& tool) {
    for (int i = 0; i < 1000 && tool.loadGravel; ++i) app.Frames(1);
    ASSERT_FALSE(tool.loadGravel);
}

}  // namespace

TEST(CollectRailGravel, OneScoopCountsOnceHoweverOftenTheBedIsTouched) {
    TestApp app({.physics = false});
    LoadSite(app);
    GravelRig rig(app, 6);
    app.log().Clear();

    rig.tool->OnTriggerEnter(*rig.heap);
    EXPECT_TRUE(rig.fill->activeSelf());
    EXPECT_EQ(app.log().Count("gravel stones0"), 1);
    for (int i = 0; i < 3; ++i) rig.tool->OnTriggerEnter(*rig.bed);
    EXPECT_EQ(rig.tool->gravelFillCount, 1);
    EXPECT_FALSE(rig.tool->once);
    EXPECT_TRUE(rig.tool->loadGravel);
    EXPECT_EQ(app.log().Count("Dumper Back"), 3);

    app.Frames(1);
    EXPECT_TRUE(rig.particle->activeSelf());
    EXPECT_EQ(app.log().Count("gravel stones on update1"), 1);
    app.Seconds(3.4f);
    EXPECT_TRUE(rig.fill->activeSelf()) << "the tool empties only after 3.5 s";
    UntilTipped(app, *rig.tool);
    EXPECT_FALSE(rig.fill->activeSelf());
    EXPECT_FALSE(rig.particle->activeSelf());
    EXPECT_TRUE(rig.tool->once);
    EXPECT_EQ(rig.ShownPiles(), std::vector<int>{0});
    EXPECT_EQ(rig.tool->gravelFillCount, 1);
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(CollectRailGravel, AnEmptyToolTouchingTheBedDoesNothing) {
    TestApp app({.physics = false});
    LoadSite(app);
    GravelRig rig(app, 6);
    app.log().Clear();
    rig.tool->OnTriggerEnter(*rig.bed);
    app.Frames(2);
    EXPECT_EQ(rig.tool->gravelFillCount, 0);
    EXPECT_FALSE(rig.tool->loadGravel);
    EXPECT_FALSE(rig.particle->activeSelf());
    EXPECT_EQ(app.log().Count("Dumper Back"), 0);
}

TEST(CollectRailGravel, TheFourthDeliveryReportsOnceAndLaterOnesCountOnSilently) {
    TestApp app({.physics = false});
    GameplayScreensHandler& controller = LoadSite(app);
    GravelRig rig(app, 6);
    for (int i = 0; i < 3; ++i) Deliver(app, rig);
    EXPECT_EQ(rig.tool->gravelFillCount, 3);
    EXPECT_EQ(Reports(controller), 0);

    rig.tool->OnTriggerEnter(*rig.heap);
    rig.tool->OnTriggerEnter(*rig.bed);
    EXPECT_EQ(rig.tool->gravelFillCount, 4);
    app.Frames(1);
    EXPECT_EQ(Reports(controller), 1);
    EXPECT_EQ(rig.tool->gravelFillCount, 5);
    EXPECT_FALSE(rig.tool->updateTaskOnce);
    app.Seconds(7.2f);

    Deliver(app, rig);
    Deliver(app, rig);
    EXPECT_EQ(rig.tool->gravelFillCount, 7);
    EXPECT_EQ(Reports(controller), 1);
}

// The count is read when the pile is shown, and by then the fourth delivery has moved it to 5.
TEST(CollectRailGravel, TheFourthDeliveryShowsTheFifthPileOrNone) {
    struct Case {
        int piles;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {4, {0, 1, 2}},
        {5, {0, 1, 2, 4}},
        {6, {0, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("piles: " + std::to_string(c.piles));
        TestApp app({.physics = false});
        LoadSite(app);
        GravelRig rig(app, c.piles);
        for (int i = 0; i < 4; ++i) Deliver(app, rig);
        EXPECT_EQ(rig.ShownPiles(), c.shown);
        EXPECT_EQ(app.log().Errors(), 0);
    }
}

// While the bed flag is up a new routine starts every frame; each repeats the emptying step when it
// ends, up to 3.5 s after the first.
TEST(CollectRailGravel, RoutinesStartedOnLaterFramesEmptyTheToolAgain) {
    TestApp app({.physics = false});
    LoadSite(app);
    GravelRig rig(app, 6);
    rig.tool->OnTriggerEnter(*rig.heap);
    rig.tool->OnTriggerEnter(*rig.bed);
    app.Frames(3);
    UntilTipped(app, *rig.tool);
    EXPECT_EQ(rig.ShownPiles(), std::vector<int>{0});

    // A scoop picked up now is hidden again by the next routine that ends.
    rig.tool->OnTriggerEnter(*rig.heap);
    EXPECT_TRUE(rig.fill->activeSelf());
    app.Frames(1);
    EXPECT_FALSE(rig.fill->activeSelf());
    EXPECT_EQ(rig.tool->gravelFillCount, 1);

    // A scoop that reaches the bed before that counts, and its pile shows at once.
    rig.tool->OnTriggerEnter(*rig.heap);
    rig.tool->OnTriggerEnter(*rig.bed);
    EXPECT_EQ(rig.tool->gravelFillCount, 2);
    app.Frames(1);
    EXPECT_EQ(rig.ShownPiles(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(rig.fill->activeSelf());

    // Long after the last start nothing is left to end.
    app.Seconds(7.2f);
    rig.tool->OnTriggerEnter(*rig.heap);
    app.Seconds(1.0f);
    EXPECT_TRUE(rig.fill->activeSelf());
}

TEST(CollectRailCarry, TheHookHoldsOneRailAndTheLatestPatch) {
    TestApp app({.physics = false});
    CollectRail* hook = app.Make("Hook")->AddComponent<CollectRail>();
    hook->transform()->SetPosition({1, 2, 3});
    Collider& first = Toucher(app, "Rail A", "Rail");
    first.transform()->SetPosition({4, 0, 0});
    Collider& second = Toucher(app, "Rail B", "Rail");

    hook->OnTriggerEnter(first);
    EXPECT_EQ(first.transform()->parent(), hook->transform());
    EXPECT_EQ(first.transform()->position(), Vector3(4, 0, 0));
    EXPECT_EQ(hook->rail.Get(), first.gameObject());
    hook->OnTriggerEnter(second);
    EXPECT_EQ(second.transform()->parent(), nullptr);
    EXPECT_EQ(hook->rail.Get(), first.gameObject());

    // Patches are taken without the child check, and the last one is remembered.
    Collider& patchA = Toucher(app, "Patch A", "RailPatch");
    Rigidbody* bodyA = patchA.gameObject()->AddComponent<Rigidbody>();
    Collider& patchB = Toucher(app, "Patch B", "RailPatch");
    Rigidbody* bodyB = patchB.gameObject()->AddComponent<Rigidbody>();
    hook->OnTriggerEnter(patchA);
    hook->OnTriggerEnter(patchB);
    EXPECT_TRUE(bodyA->isKinematic());
    EXPECT_TRUE(bodyB->isKinematic());
    EXPECT_EQ(patchA.transform()->parent(), hook->transform());
    EXPECT_EQ(patchB.transform()->parent(), hook->transform());
    EXPECT_EQ(hook->patch.Get(), patchB.gameObject());
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(CollectRailCarry, EachRaisedFlagReportsOnceInTheNextFrame) {
    struct Case {
        const char* name;
        bool rails, patches;
        int reports;
    };
    const Case cases[] = {
        {"rails", true, false, 1},
        {"patches", false, true, 1},
        {"both", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app({.physics = false});
        GameplayScreensHandler& controller = LoadSite(app);
        CollectRail* hook = app.Make("Hook")->AddComponent<CollectRail>();
        for (int round = 1; round <= 2; ++round) {
            hook->railsHasSet = c.rails;
            hook->railsPatchHasSet = c.patches;
            app.Frames(1);
            EXPECT_EQ(Reports(controller), c.reports * round);
            EXPECT_FALSE(hook->railsHasSet);
            EXPECT_FALSE(hook->railsPatchHasSet);
            app.Frames(2);
            EXPECT_EQ(Reports(controller), c.reports * round);
        }
    }
}
