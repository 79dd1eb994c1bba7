// Scene data the work site cannot trust: indices outside their arrays and missing components or
// objects cost the one step that needs them, with one error line, and never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cameras/DragMouseConfig.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestApp.h"
#include "worksite/CollectRail.h"
#include "worksite/GroundActivator.h"
#include "worksite/WorksiteTestSupport.h"

using namespace platform;
using railsite::CollectRail;
using railsite::DragMouseConfig;
using railsite::GroundActivator;
using railsite::test::TestApp;
using railsite::test::Toucher;

namespace {

// Runs a table of broken setups, each in an app of its own. A case builds the objects, triggers
// the step and checks what still went ahead; the loop at the end then wants exactly one error
// line, containing the text the table gives. Errors are counted over the whole case, so a setup
// may lack only the one thing it is about: a second gap would add a second error and fail the
// test.
GameObject* Hidden(TestApp& app, const std::string& name) {
    GameObject* go = app.Make(name);
    go->SetActive(false);
    return go;
}

// The renderer starts switched off, so a case that expects it on proves that the spot did it, and
// a case that expects it off must switch it on first.
GroundActivator* MakeSpot(TestApp& app, int trackIndex) {
    GameObject* go = app.Make("Spot");
    go->AddComponent<MeshRenderer>()->SetEnabled(false);
    auto* spot = go->AddComponent<GroundActivator>();
    spot->trackIndex = trackIndex;
    return spot;
}

// A hook with two tracks and two patches, so 0 and 1 are the valid indices for both lists. The
// collider is what a spot receives on contact, and it sits on the same object as the CollectRail.
struct HookRig {
    Collider* collider;
    CollectRail* hook;
    explicit HookRig(TestApp& app) {
        collider = &Toucher(app, "Hook", "Hook");
        hook = collider->gameObject()->AddComponent<CollectRail>();
        hook->tracks = {Hidden(app, "Track 0"), Hidden(app, "Track 1")};
        hook->patches = {Hidden(app, "Laid patch 0"), Hidden(app, "Laid patch 1")};
    }
};

// The text in errorMentions only has to occur somewhere in the error line, so the wording around
// it is free to change.
struct Case {
    const char* name;
    const char* errorMentions;
    std::function<void(TestApp&)> run;  // sets up, acts and checks what still happened
};

const Case kCases[] = {
    {"rail spot index past the hook's tracks", "tracks",
     [](TestApp& app) {
         HookRig rig(app);
         GameObject* rail = app.Make("Rail", rig.hook->transform());
         rig.hook->rail = rail;
         GroundActivator* spot = MakeSpot(app, 5);
         // The spot's own track is supplied, which leaves index 5 into the hook's two tracks as
         // the only fault.
         spot->railTrack = Hidden(app, "Own track");
         spot->OnTriggerEnter(*rig.collider);
         EXPECT_EQ(rig.hook->railCount, 1);
         EXPECT_FALSE(rail->activeSelf()) << "the rail still leaves the hook";
     }},
    {"patch spot index below the hook's patches", "patches",
     [](TestApp& app) {
         HookRig rig(app);
         GameObject* patch = app.Make("Patch", rig.hook->transform());
         rig.hook->patch = patch;
         // A negative index needs a lower bound of its own: -1 is less than the size of the list,
         // so comparing with the size alone is not enough.
         GroundActivator* spot = MakeSpot(app, -1);
         spot->railPatch = Hidden(app, "Own patch");
         spot->woodPatch = Hidden(app, "Wood");
         spot->OnTriggerEnter(*rig.collider);
         EXPECT_EQ(rig.hook->railPatchCount, 1);
         EXPECT_TRUE(spot->woodPatch->activeSelf());
         EXPECT_FALSE(patch->activeSelf());
     }},
    {"scene-bound track laying past the hook's tracks", "tracks",
     [](TestApp& app) {
         HookRig rig(app);
         GameObject* rail = app.Make("Rail", rig.hook->transform());
         rig.hook->rail = rail;
         // With two tracks, index 2 is the first one past the end.
         GroundActivator* spot = MakeSpot(app, 2);
         spot->OnTriggerEnter(*rig.collider);
         // The contact and this direct call together may log only one error.
         spot->ActiveTrack();
         EXPECT_FALSE(rail->activeSelf());
     }},
    {"roller spot index past LeveledGroundPatches", "LeveledGroundPatches",
     [](TestApp& app) {
         GroundActivator* spot = MakeSpot(app, 3);
         // Without this the check below would pass even if the spot did nothing, because MakeSpot
         // leaves the renderer off.
         spot->GetComponent<MeshRenderer>()->SetEnabled(true);
         spot->LeveledGroundPatches = {Hidden(app, "Levelled")};
         Collider& roller = Toucher(app, "Roller", "RoadRoller");
         auto* config = roller.gameObject()->AddComponent<DragMouseConfig>();
         spot->OnTriggerEnter(roller);
         EXPECT_FALSE(spot->GetComponent<MeshRenderer>()->enabled());
         EXPECT_EQ(config->groundCount, 1);
     }},
    {"bed pile index past dumperGravelPatches", "dumperGravelPatches",
     [](TestApp& app) {
         GroundActivator* spot = MakeSpot(app, 6);
         // Six piles have indices 0 to 5, so index 6 is just past the end. A shorter list would be
         // a fault of its own, as in the next case.
         for (int i = 0; i < 6; ++i)
             spot->dumperGravelPatches.push_back(app.Make("Pile " + std::to_string(i)));
         spot->OnTriggerEnter(Toucher(app, "Truck", "Truck"));
         app.Seconds(1.6f);
         EXPECT_TRUE(spot->GetComponent<MeshRenderer>()->enabled());
     }},
    {"a bed pile list shorter than six, checked every frame", "dumperGravelPatches",
     [](TestApp& app) {
         GroundActivator* spot = MakeSpot(app, 0);
         for (int i = 0; i < 3; ++i)
             spot->dumperGravelPatches.push_back(Hidden(app, "Pile " + std::to_string(i)));
         spot->woodPatch = app.Make("Bed");
         // Thirty frames must still leave a single error line, so the complaint may not be
         // repeated on each frame.
         app.Frames(30);
     }},
    {"a delivery counted as 0 when its pile is shown", "gravelStones",
     [](TestApp& app) {
         auto* tool = app.Make("Bucket")->AddComponent<CollectRail>();
         GameObject* fill = app.Make("Scoop");
         tool->gravelFillObj = fill;
         tool->particleForGravel = Hidden(app, "Particle");
         tool->gravelStones = {Hidden(app, "Pile 0")};
         tool->StartCoroutine(tool->FillDumper());
         // Long enough for the coroutine to get past the missing pile: the scoop, visible at the
         // start, must be hidden and the flag set, so the error may not end the routine early.
         app.Seconds(3.6f);
         EXPECT_FALSE(fill->activeSelf());
         EXPECT_TRUE(tool->once);
     }},
    {"a hook without its carrier", "CollectRail",
     [](TestApp& app) {
         GroundActivator* spot = MakeSpot(app, 0);
         spot->railTrack = Hidden(app, "Own track");
         // Toucher adds a collider and the tag but no CollectRail, so the tag alone promises a
         // hook that is not there.
         spot->OnTriggerEnter(Toucher(app, "Hook", "Hook"));
         EXPECT_FALSE(spot->excavatorHook);
     }},
    {"a rail patch without a rigid body", "Rigidbody",
     [](TestApp& app) {
         auto* hook = app.Make("Hook")->AddComponent<CollectRail>();
         // This object has a box collider and no Rigidbody. The hook must still take it as its
         // child and remember it.
         Collider& patch = Toucher(app, "Patch", "RailPatch");
         hook->OnTriggerEnter(patch);
         EXPECT_EQ(patch.transform()->parent(), hook->transform());
         EXPECT_EQ(hook->patch.Get(), patch.gameObject());
     }},
    {"a report without the level controller", "GamePlaySceneHandler",
     [](TestApp& app) {
         auto* hook = app.Make("Hook")->AddComponent<CollectRail>();
         hook->railsHasSet = true;
         // No site is loaded, so there is no controller to find. Running three frames shows that
         // the flag is cleared even when the report fails; if it stayed set, the error could come
         // back on later frames.
         app.Frames(3);
         EXPECT_FALSE(hook->railsHasSet);
     }},
};

}  // namespace

TEST(WorksiteMends, EachBadInputSkipsOneStepWithOneErrorLine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestApp app({.physics = false});
        c.run(app);
        // A wrong count ends the whole test here, so later cases do not run. A failed EXPECT
        // inside a case lets the loop go on.
        ASSERT_EQ(app.log().Errors(), 1);
        for (const LogLine& line : app.log().Lines()) {
            if (line.level == LogLevel::Error) {
                EXPECT_NE(line.text.find(c.errorMentions), std::string::npos) << line.text;
            }
        }
    }
}
