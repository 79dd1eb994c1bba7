// Ground spots and rough-ground markers: the dumper's bed, the road roller, the hook's rails and
// patches, pass counts, and the markers the roller flattens.
#include <gtest/gtest.h>

#include <vector>

#include "cameras/DragMouseConfig.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestApp.h"
#include "worksite/CollectRail.h"
#include "worksite/GroundActivator.h"
#include "worksite/RemovePatch.h"
#include "worksite/WorksiteTestSupport.h"

using namespace platform;
using railsite::CollectRail;
using railsite::DragMouseConfig;
using railsite::GameplayScreensHandler;
using railsite::GroundActivator;
using railsite::RemovePatch;
using railsite::test::LoadSite;
using railsite::test::Reports;
using railsite::test::TestApp;
using railsite::test::Toucher;

namespace {

// A spot with its own (hidden) mesh and trigger.
GroundActivator* MakeSpot(TestApp& app, const std::string& name, int trackIndex) {
    GameObject* go = app.Make(name);
    go->AddComponent<BoxCollider>()->SetIsTrigger(true);
    // The renderer starts disabled while the object stays active, so a test can tell a filled spot
    // from an untouched one by the enabled flag alone.
    go->AddComponent<MeshRenderer>()->SetEnabled(false);
    auto* spot = go->AddComponent<GroundActivator>();
    // One index serves several kinds of contact: it picks the bed pile to hide, the levelled patch
    // to show and the entry in the hook's tracks or patches.
    spot->trackIndex = trackIndex;
    return spot;
}

bool MeshShown(const GroundActivator& spot) {
    return spot.GetComponent<MeshRenderer>()->enabled();
}

GameObject* Hidden(TestApp& app, const std::string& name) {
    GameObject* go = app.Make(name);
    go->SetActive(false);
    return go;
}

bool SamePose(const Quaternion& a, const Quaternion& b) {
    return Quat::Angle(a, b) < 0.01f;
}

}  // namespace

TEST(GroundActivatorBed, TheBedTipsOnceAndEveryEntryHidesThePileAtTheSpotsIndex) {
    TestApp app({.physics = false});
    GroundActivator* spot = MakeSpot(app, "Spot", 2);
    GameObject* tipped = app.Make("Tipped");
    // Tipped, lowered and identity are three clearly different rotations, so each SamePose check
    // below can match just one of them.
    tipped->transform()->SetRotation(Quat::Euler(40, 0, 0));
    GameObject* lowered = app.Make("Lowered");
    lowered->transform()->SetRotation(Quat::Euler(0, 15, 0));
    GameObject* particle = Hidden(app, "Spot particle");
    std::vector<GameObject*> piles;
    // The piles start shown because this contact hides them. Six are needed: index 2 is the spot's
    // own pile, and the bed is lowered once pile 5 is hidden.
    for (int i = 0; i < 6; ++i) {
        piles.push_back(app.Make("Bed pile " + std::to_string(i)));
        spot->dumperGravelPatches.push_back(piles.back());
    }
    spot->dumperBackRotation = tipped;
    spot->dumperBackLowerRotation = lowered;
    spot->particleForGravel = particle;
    Collider& bed = Toucher(app, "Bed", "DumperBack");

    // Physics is off, so the test makes the trigger call itself. Tipping, remembering the bed in
    // woodPatch and starting the particle all happen inside this call, before a frame is stepped.
    spot->OnTriggerEnter(bed);
    EXPECT_EQ(app.log().Count("dumper back"), 1);
    EXPECT_TRUE(SamePose(bed.transform()->rotation(), tipped->transform()->rotation()));
    EXPECT_EQ(spot->woodPatch.Get(), bed.gameObject());
    EXPECT_FALSE(spot->onceRotate);
    EXPECT_TRUE(particle->activeSelf());
    // The two waits bracket a one-second delay: nothing has changed at 0.9 s, while by 1.1 s the
    // mesh is shown and pile 2 is hidden.
    app.Seconds(0.9f);
    EXPECT_FALSE(MeshShown(*spot));
    EXPECT_TRUE(piles[2]->activeSelf());
    app.Seconds(0.2f);
    EXPECT_TRUE(MeshShown(*spot));
    EXPECT_FALSE(piles[2]->activeSelf());

    // A second entry does not tip again but hides the same pile a second later.
    bed.transform()->SetRotation(Quat::Identity());
    // Shown again by hand, because the pile is already hidden and a second hiding would otherwise
    // leave no trace.
    piles[2]->SetActive(true);
    spot->OnTriggerEnter(bed);
    EXPECT_TRUE(SamePose(bed.transform()->rotation(), Quat::Identity()));
    app.Seconds(1.1f);
    EXPECT_FALSE(piles[2]->activeSelf());
    EXPECT_TRUE(SamePose(bed.transform()->rotation(), Quat::Identity()))
        << "the bed is not lowered before pile 5";

    // Once the sixth pile is gone the bed is lowered, frame after frame.
    piles[5]->SetActive(false);
    app.Frames(1);
    EXPECT_TRUE(SamePose(bed.transform()->rotation(), lowered->transform()->rotation()));
    EXPECT_FALSE(particle->activeSelf());
    // Both results are undone by hand and must return one frame later, which shows that lowering
    // has no once-only flag as tipping has.
    bed.transform()->SetRotation(Quat::Identity());
    particle->SetActive(true);
    app.Frames(1);
    EXPECT_TRUE(SamePose(bed.transform()->rotation(), lowered->transform()->rotation()));
    EXPECT_FALSE(particle->activeSelf());
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(GroundActivatorBed, ASpotTheBedNeverEnteredLeavesItAlone) {
    TestApp app({.physics = false});
    GroundActivator* spot = MakeSpot(app, "Spot", 0);
    GameObject* particle = app.Make("Spot particle");
    spot->particleForGravel = particle;
    spot->dumperBackLowerRotation = app.Make("Lowered");
    // With all six piles hidden, the state that lowers the bed in the test above already holds.
    // Only the bed is missing, since no DumperBack contact has filled woodPatch; the spot must
    // then skip the whole step, leaving the particle on and logging no error for the empty
    // reference.
    for (int i = 0; i < 6; ++i)
        spot->dumperGravelPatches.push_back(Hidden(app, "Bed pile " + std::to_string(i)));
    app.Frames(3);
    EXPECT_TRUE(particle->activeSelf());
    EXPECT_EQ(app.log().Errors(), 0);
}

// Every entry counts, the same spot again as well as a new one; vehicles without the orbit
// configuration are not counted.
TEST(GroundActivatorPasses, EveryEntryAddsOneToTheVehiclesCount) {
    for (const char* tag : {"Truck", "Dumper", "RoadRoller"}) {
        for (bool sameSpot : {false, true}) {
            SCOPED_TRACE(std::string(tag) + (sameSpot ? ", one spot six times" : ", six spots"));
            TestApp app({.physics = false});
            GameObject* levelled = Hidden(app, "Levelled");
            std::vector<GroundActivator*> spots;
            for (int i = 0; i < 6; ++i) {
                spots.push_back(MakeSpot(app, "Spot " + std::to_string(i), 0));
                // The roller's contact shows the levelled patch at trackIndex, so index 0 needs an
                // entry in each spot's list. The spots can share one object because this test does
                // not check it.
                spots.back()->LeveledGroundPatches.push_back(levelled);
            }
            Collider& vehicle = Toucher(app, "Vehicle", tag);
            auto* config = vehicle.gameObject()->AddComponent<DragMouseConfig>();
            Collider& stranger = Toucher(app, "Unconfigured", tag);
            for (int i = 0; i < 6; ++i) {
                // With sameSpot all six entries go to spots[0]; without it they go to spots[0]
                // through spots[5]. Both must end at 6, so a spot may not ignore a vehicle it has
                // already seen.
                spots[sameSpot ? 0 : i]->OnTriggerEnter(vehicle);
                spots[sameSpot ? 0 : i]->OnTriggerEnter(stranger);
            }
            EXPECT_EQ(config->groundCount, 6);
            // The message does not depend on the configuration: six entries by the vehicle and six
            // by the stranger give 12 for the Dumper tag and none for the other two.
            EXPECT_EQ(app.log().Count("dumper"), std::string(tag) == "Dumper" ? 12 : 0);
            app.Frames(1);
            EXPECT_EQ(app.log().Errors(), 0);
        }
    }
}

TEST(GroundActivatorPasses, TheTruckSpreadsAfterOneAndAHalfSecondsAndTheRollerLevelsAtOnce) {
    TestApp app({.physics = false});
    GroundActivator* truckSpot = MakeSpot(app, "Truck spot", 0);
    Collider& truck = Toucher(app, "Truck", "Truck");
    // The truck has no DragMouseConfig, so spreading is independent of pass counting. The checks
    // at 1.4 s and 1.6 s bracket the delay.
    truckSpot->OnTriggerEnter(truck);
    app.Seconds(1.4f);
    EXPECT_FALSE(MeshShown(*truckSpot));
    app.Seconds(0.2f);
    EXPECT_TRUE(MeshShown(*truckSpot));

    GroundActivator* rollerSpot = MakeSpot(app, "Roller spot", 1);
    rollerSpot->GetComponent<MeshRenderer>()->SetEnabled(true);
    GameObject* level0 = Hidden(app, "Levelled 0");
    GameObject* level1 = Hidden(app, "Levelled 1");
    rollerSpot->LeveledGroundPatches = {level0, level1};
    // No frame is stepped before the checks, so the change must happen inside the call. Index 1
    // selects level1 and leaves level0 hidden.
    rollerSpot->OnTriggerEnter(Toucher(app, "Roller", "RoadRoller"));
    EXPECT_TRUE(level1->activeSelf());
    EXPECT_FALSE(level0->activeSelf());
    EXPECT_FALSE(MeshShown(*rollerSpot));
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(GroundActivatorHook, RailsAreTakenOffTheHookOnlyWhereTheSpotIsOpen) {
    TestApp app({.physics = false});
    Collider& hookCollider = Toucher(app, "Hook", "Hook");
    auto* hook = hookCollider.gameObject()->AddComponent<CollectRail>();
    std::vector<GameObject*> tracks;
    for (int i = 0; i < 3; ++i) {
        tracks.push_back(Hidden(app, "Track " + std::to_string(i)));
        hook->tracks.push_back(tracks.back());
    }
    GroundActivator* spot = MakeSpot(app, "Rail spot", 1);
    spot->railTrack = tracks[1];  // the laid track closes its own spot

    // No rail on the hook: only the hook is remembered.
    spot->OnTriggerEnter(hookCollider);
    EXPECT_EQ(spot->excavatorHook.Get(), hook);
    EXPECT_EQ(hook->railCount, 0);
    EXPECT_FALSE(tracks[1]->activeSelf());

    GameObject* rail = app.Make("Rail", hook->transform());
    hook->rail = rail;
    spot->OnTriggerEnter(hookCollider);
    EXPECT_EQ(hook->railCount, 1);
    EXPECT_TRUE(tracks[1]->activeSelf());
    EXPECT_FALSE(tracks[0]->activeSelf());
    EXPECT_FALSE(rail->activeSelf());
    EXPECT_TRUE(hook->rail) << "held until it is destroyed";
    // The rail is hidden at once but destroyed a little later, within 0.15 s. By then hook->rail
    // reads as empty and the hook has no child left.
    app.Seconds(0.15f);
    EXPECT_FALSE(hook->rail);
    EXPECT_EQ(hook->transform()->childCount(), 0);

    // The spot is closed now: a second rail stays on the hook.
    GameObject* second = app.Make("Rail 2", hook->transform());
    // tracks[1], made active by the first rail, is also the spot's railTrack, and a railTrack that
    // is already active makes this contact take nothing.
    hook->rail = second;
    spot->OnTriggerEnter(hookCollider);
    EXPECT_EQ(hook->railCount, 1);
    EXPECT_TRUE(second->activeSelf());

    // The scene-bound variant lays the held rail without checks and without counting.
    GroundActivator* other = MakeSpot(app, "Other spot", 2);
    // This contact must come before ActiveTrack, which takes no argument: it gives the new spot
    // its excavatorHook, as the first contact did for the other spot.
    other->OnTriggerEnter(hookCollider);
    EXPECT_EQ(hook->railCount, 1) << "no railTrack: the contact takes nothing";
    other->ActiveTrack();
    EXPECT_TRUE(tracks[2]->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(hook->railCount, 1);
    app.Seconds(0.15f);
    EXPECT_FALSE(hook->rail);
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(GroundActivatorHook, APatchIsLaidWithItsWoodenPatch) {
    TestApp app({.physics = false});
    Collider& hookCollider = Toucher(app, "Hook", "Hook");
    auto* hook = hookCollider.gameObject()->AddComponent<CollectRail>();
    GameObject* laid0 = Hidden(app, "Laid patch 0");
    GameObject* laid1 = Hidden(app, "Laid patch 1");
    hook->patches = {laid0, laid1};
    GroundActivator* spot = MakeSpot(app, "Patch spot", 0);
    // laid0 is also patches[0], the entry that trackIndex 0 selects, so laying the patch activates
    // railPatch and closes the spot.
    spot->railPatch = laid0;
    GameObject* wood = Hidden(app, "Wood");
    // In the bed test this same field receives the bed; on this path it holds an object to reveal
    // together with the patch.
    spot->woodPatch = wood;
    GameObject* patch = app.Make("Patch", hook->transform());
    hook->patch = patch;

    spot->OnTriggerEnter(hookCollider);
    EXPECT_TRUE(wood->activeSelf());
    EXPECT_EQ(hook->railPatchCount, 1);
    EXPECT_TRUE(laid0->activeSelf());
    EXPECT_FALSE(laid1->activeSelf());
    EXPECT_FALSE(patch->activeSelf());
    EXPECT_EQ(hook->railCount, 0);
    app.Seconds(0.15f);
    EXPECT_FALSE(hook->patch);

    // Closed: the laid patch is active now.
    GameObject* next = app.Make("Patch 2", hook->transform());
    hook->patch = next;
    spot->OnTriggerEnter(hookCollider);
    EXPECT_EQ(hook->railPatchCount, 1);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(app.log().Errors(), 0);
}

// The marker is still shown while the controller counts: when the first marker is the last one
// flattened, the direct check stops at it and the controller's own per-frame check fires instead.
TEST(RemovePatchMarkers, TheMarkerHidesOnlyAfterTheControllerCounted) {
    // countRightAfter is read before another frame runs. If Marker 0 goes last, it is still shown
    // when the direct check looks, so the count stays at 2 until the next frame resets it. If
    // Marker 1 goes last, Marker 0 is already hidden, the direct check succeeds and the count is 0
    // at once.
    struct Case {
        const char* lastMarker;
        int countRightAfter;
    };
    const Case cases[] = {{"Marker 0", 2}, {"Marker 1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastMarker);
        // The count is static and belongs to no app or scene, so a value left by another case
        // would shift the checks below.
        GameplayScreensHandler::countMarkers = 0;
        TestApp app({.physics = false});
        GameplayScreensHandler& controller = LoadSite(app);
        GameObject* last = GameObject::Find(std::string("RoughArea/") + c.lastMarker);
        GameObject* first = GameObject::Find(std::string("RoughArea/") +
                                             (last->name == "Marker 0" ? "Marker 1" : "Marker 0"));
        Collider& roller = Toucher(app, "Roller", "RoadRoller");

        first->GetComponent<RemovePatch>()->OnTriggerEnter(roller);
        EXPECT_FALSE(first->activeSelf());
        EXPECT_EQ(GameplayScreensHandler::countMarkers, 1);
        app.Frames(1);
        last->GetComponent<RemovePatch>()->OnTriggerEnter(roller);
        EXPECT_FALSE(last->activeSelf());
        EXPECT_EQ(GameplayScreensHandler::countMarkers, c.countRightAfter);
        app.Frames(1);
        EXPECT_EQ(GameplayScreensHandler::countMarkers, 0);
        // Either way the count is 0 by now but the report is still pending; it arrives within the
        // next 0.6 s, and just once whichever check fired.
        EXPECT_EQ(Reports(controller), 0);
        app.Seconds(0.6f);
        EXPECT_EQ(Reports(controller), 1);
    }
}

TEST(RemovePatchMarkers, OtherVehiclesLeaveTheMarker) {
    GameplayScreensHandler::countMarkers = 0;
    TestApp app({.physics = false});
    LoadSite(app);
    GameObject* marker = GameObject::Find("RoughArea/Marker 0");
    // Truck, Dumper and Hook do set off a GroundActivator, but a marker must ignore them just like
    // an untagged object.
    for (const char* tag : {"Truck", "Dumper", "Hook", "Untagged"}) {
        marker->GetComponent<RemovePatch>()->OnTriggerEnter(Toucher(app, tag, tag));
    }
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(GameplayScreensHandler::countMarkers, 0);
}

TEST(GroundActivatorHook, ASceneWiredSpotLaysTheRailTheHookPickedUp) {
    TestApp app({.physics = false});
    app.LoadScene(railsite::test::Fixture("worksite/railspot.json"));
    app.Frames(1);
    GameObject* hookObject = GameObject::Find("Excavator/Hook");
    auto* hook = hookObject->GetComponent<CollectRail>();
    auto* rail = GameObject::Find("Rail");
    auto* spot = GameObject::Find("Spot 1")->GetComponent<GroundActivator>();

    // The pickup comes first: it sets the hook's rail and parents the object, without which the
    // spot's contact would have nothing to lay.
    hook->OnTriggerEnter(*rail->GetComponent<Collider>());
    EXPECT_EQ(rail->transform()->parent(), hookObject->transform());
    spot->OnTriggerEnter(*hookObject->GetComponent<Collider>());
    EXPECT_EQ(hook->railCount, 1);
    EXPECT_TRUE(hook->tracks[1]->activeSelf());
    EXPECT_FALSE(hook->tracks[0]->activeSelf());
    app.Seconds(0.15f);
    EXPECT_EQ(GameObject::Find("Rail"), nullptr);
    EXPECT_EQ(hookObject->transform()->childCount(), 0);
}
