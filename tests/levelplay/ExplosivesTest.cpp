// The explosives task: the worker's ray (pick, carry, drop), the drop count, the safe zone and
// the detonation.
#include <gtest/gtest.h>

#include "levelplay/CharacterCheck.h"
#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/LevelFixture.h"
#include "levelplay/RayCharacter.h"
#include "platform/core/Transform.h"
#include "platform/kit/CameraShake.h"
#include "platform/physics/Collider.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::CharacterCheck;
using railsite::GameplayScreensHandler;
using railsite::RayCharacter;
using railsite::test::LevelFixture;
using railsite::test::TestApp;

namespace {

// The worker at the origin with the pick and drop buttons, and around it: a bomb ahead (+Z), a
// free big rock to the right (+X), a rock that already carries a bomb to the left, a plain post
// behind, a second bomb ahead right and a medium rock behind left.
struct Site {
    explicit Site(TestApp& app) : app(app) {
        pick = app.Make("PickButton");
        drop = app.Make("DropButton");
        worker = app.Make("Worker");
        worker->transform()->SetPosition(Vector3(0, 1, 0));
        // The hand sits above and behind, out of the ray's way.
        hand = app.Make("Hand", worker->transform());
        hand->transform()->SetPosition(Vector3(0, 3, -1));
        ray = worker->AddComponent<RayCharacter>();
        ray->PickButton = pick;
        ray->DropButton = drop;
        ray->Hand = hand;

        bomb = Solid("Bomb", "Bomb", Vector3(0, 1, 2));
        marker = app.Make("Marker", bomb->transform());
        marker->transform()->SetPosition(Vector3(0, 1.6f, 2));
        rock = Solid("BigRock", "BigRock", Vector3(3, 1, 0));
        placement = app.Make("Placement", rock->transform());
        placement->transform()->SetPosition(Vector3(3, 1.7f, 0));
        takenRock = Solid("TakenRock", "BigRock", Vector3(-3, 1, 0));
        app.Make("Placement", takenRock->transform());
        app.Make("OldBomb", takenRock->transform());
        post = Solid("Post", "Untagged", Vector3(0, 1, -3));
        otherBomb = Solid("Bomb 2", "Bomb", Vector3(2.1f, 1, 2.1f));
        app.Make("Marker", otherBomb->transform());
        mediumRock = Solid("MediumRock", "MediumRock", Vector3(-2.1f, 1, -2.1f));
        for (const char* part : {"Stone", "Dust", "Chips"}) app.Make(part, mediumRock->transform());
    }

    GameObject* Solid(const char* name, const char* tag, const Vector3& at) {
        GameObject* go = app.Make(name);
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
        return go;
    }

    /// Turns the worker towards `direction` and lets a few physics steps run.
    void Face(const Vector3& direction) {
        worker->transform()->SetRotation(Quat::LookRotation(direction));
        app.Frames(4);
    }
    void FaceNothing() { Face(Vector3(-1, 0, 1)); }

    TestApp& app;
    GameObject *pick, *drop, *worker, *hand, *bomb, *marker, *rock, *placement, *takenRock, *post, *otherBomb,
        *mediumRock;
    RayCharacter* ray;
};

}  // namespace

TEST(RayCharacter, PickCarryAndDropABombOnAFreeRock) {
    TestApp app;
    Site site(app);
    site.Face(Vector3(0, 0, 1));
    EXPECT_TRUE(site.pick->activeSelf());
    EXPECT_EQ(site.ray->bomb.Get(), site.bomb);
    ASSERT_FALSE(Debug::DebugLines().empty());
    EXPECT_EQ(Debug::DebugLines().back().color, Color::Yellow());

    GameplayScreensHandler::Pick = true;
    app.Frames(4);
    EXPECT_FALSE(GameplayScreensHandler::Pick);
    EXPECT_EQ(site.ray->currentMarker.Get(), site.bomb);
    EXPECT_FALSE(site.marker->activeSelf());
    EXPECT_TRUE(site.bomb->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_EQ(site.bomb->transform()->parent(), site.hand->transform());
    EXPECT_NEAR(Vec3::Distance(site.bomb->transform()->position(), site.hand->transform()->position()), 0.0f,
                1e-4f);
    EXPECT_FALSE(site.pick->activeSelf());

    site.Face(Vector3(1, 0, 0));
    EXPECT_TRUE(site.drop->activeSelf());
    EXPECT_EQ(site.ray->bigRock.Get(), site.rock);

    GameplayScreensHandler::Drop = true;
    app.Frames(4);
    EXPECT_FALSE(GameplayScreensHandler::Drop);
    EXPECT_FALSE(site.ray->currentMarker);
    EXPECT_EQ(site.bomb->transform()->parent(), site.rock->transform());
    EXPECT_NEAR(Vec3::Distance(site.bomb->transform()->position(), site.placement->transform()->position()),
                0.0f, 1e-4f);
    EXPECT_FALSE(site.bomb->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(site.bomb->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(site.rock->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(site.drop->activeSelf());
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(RayCharacter, DropButtonFollowsTheRockItAimsAtWhileCarrying) {
    TestApp app;
    Site site(app);
    site.Face(Vector3(0, 0, 1));
    GameplayScreensHandler::Pick = true;
    app.Frames(4);
    ASSERT_TRUE(site.ray->currentMarker);

    site.Face(Vector3(1, 0, 0));
    EXPECT_TRUE(site.drop->activeSelf());
    site.Face(Vector3(-1, 0, 0));  // a rock that carries a bomb already
    EXPECT_FALSE(site.drop->activeSelf());
    site.drop->SetActive(true);
    site.Face(Vector3(0, 0, -1));  // a plain post leaves the button as it is
    EXPECT_TRUE(site.drop->activeSelf());
    site.drop->SetActive(false);
    site.Face(Vector3(0, 0, -1));
    EXPECT_FALSE(site.drop->activeSelf());
    site.FaceNothing();
    EXPECT_FALSE(site.drop->activeSelf());
    EXPECT_FALSE(site.pick->activeSelf());
}

TEST(RayCharacter, RequestsWithoutAnObjectToActOnWaitForOne) {
    TestApp app;
    Site site(app);
    site.pick->SetActive(true);
    site.drop->SetActive(true);
    site.FaceNothing();
    EXPECT_FALSE(site.pick->activeSelf());
    EXPECT_FALSE(site.drop->activeSelf());

    // A drop with empty hands and a pick aimed at nothing both stay requested.
    GameplayScreensHandler::Drop = true;
    GameplayScreensHandler::Pick = true;
    app.Frames(4);
    EXPECT_TRUE(GameplayScreensHandler::Pick);
    EXPECT_TRUE(GameplayScreensHandler::Drop);
    site.Face(Vector3(0, 0, -1));  // the post has no child to act on
    EXPECT_TRUE(GameplayScreensHandler::Pick);

    GameplayScreensHandler::Drop = false;
    site.Face(Vector3(0, 0, 1));
    EXPECT_FALSE(GameplayScreensHandler::Pick);
    EXPECT_EQ(site.ray->currentMarker.Get(), site.bomb);

    // A drop asked for while aiming at nothing happens at the next free rock.
    site.FaceNothing();
    GameplayScreensHandler::Drop = true;
    app.Frames(4);
    EXPECT_TRUE(GameplayScreensHandler::Drop);
    site.Face(Vector3(1, 0, 0));
    EXPECT_FALSE(GameplayScreensHandler::Drop);
    EXPECT_EQ(site.bomb->transform()->parent(), site.rock->transform());
}

// A request held for want of an object takes only what it was meant for: a held pick a bomb, not a
// big or a medium rock; a held drop a free big rock, not another bomb or a taken rock. A request
// made while aiming at an object with a child acts on it at once, whatever it is.
TEST(RayCharacter, HeldRequestsWaitForTheObjectTheyWereMeantFor) {
    TestApp app;
    Site site(app);
    site.FaceNothing();
    GameplayScreensHandler::Pick = true;
    app.Frames(4);
    for (const Vector3& wrong : {Vector3(1, 0, 0), Vector3(-1, 0, -1)}) {
        site.Face(wrong);
        EXPECT_TRUE(GameplayScreensHandler::Pick);
        EXPECT_FALSE(site.ray->currentMarker);
    }
    site.Face(Vector3(0, 0, 1));
    EXPECT_FALSE(GameplayScreensHandler::Pick);
    ASSERT_EQ(site.ray->currentMarker.Get(), site.bomb);

    site.FaceNothing();
    GameplayScreensHandler::Drop = true;
    app.Frames(4);
    for (const Vector3& wrong : {Vector3(1, 0, 1), Vector3(-1, 0, 0)}) {
        site.Face(wrong);
        EXPECT_TRUE(GameplayScreensHandler::Drop);
        EXPECT_EQ(site.bomb->transform()->parent(), site.hand->transform());
    }
    site.Face(Vector3(1, 0, 0));
    EXPECT_FALSE(GameplayScreensHandler::Drop);
    EXPECT_EQ(site.bomb->transform()->parent(), site.rock->transform());

    site.Face(Vector3(-1, 0, -1));
    GameplayScreensHandler::Pick = true;
    app.Frames(4);
    EXPECT_FALSE(GameplayScreensHandler::Pick);
    EXPECT_EQ(site.ray->currentMarker.Get(), site.mediumRock);
}

TEST(Explosives, ThirdDropPressAdvancesTwoSecondsLaterAndLaterPressesDoNothing) {
    TestApp app;
    LevelFixture level(app);
    GameplayScreensHandler& h = level.handler();
    h.TaskHandler();
    ASSERT_EQ(h.task, 1);

    h.DropBomb();
    h.DropBomb();
    app.Seconds(3.0f);
    EXPECT_EQ(h.task, 1);
    h.DropBomb();
    EXPECT_TRUE(GameplayScreensHandler::Drop);
    EXPECT_EQ(h.BombDropCount, 3);
    app.Seconds(1.9f);
    EXPECT_EQ(h.task, 1);
    app.Seconds(0.2f);
    EXPECT_EQ(h.task, 2);
    EXPECT_TRUE(level.Active("ExplosionCollider"));

    h.DropBomb();
    app.Seconds(3.0f);
    EXPECT_EQ(h.task, 2);
    EXPECT_EQ(h.BombDropCount, 4);
}

TEST(Explosives, SafeZoneShowsTheDetonateButtonOnlyForTheWorker) {
    TestApp app;
    LevelFixture level(app);
    GameObject* zone = level.Obj("ExplosionCollider");
    auto* check = zone->AddComponent<CharacterCheck>();
    GameObject* worker = app.Make("Worker");
    worker->tag = "Character";
    auto* workerCollider = worker->AddComponent<CapsuleCollider>();
    GameObject* truck = app.Make("Other");
    truck->tag = "Truck";
    auto* truckCollider = truck->AddComponent<BoxCollider>();

    for (int round = 0; round < 2; ++round) {
        check->OnTriggerEnter(*workerCollider);
        EXPECT_TRUE(level.Active("ExplodeButton"));
        check->OnTriggerExit(*truckCollider);
        EXPECT_TRUE(level.Active("ExplodeButton"));
        check->OnTriggerExit(*workerCollider);
        EXPECT_FALSE(level.Active("ExplodeButton"));
        check->OnTriggerEnter(*truckCollider);
        EXPECT_FALSE(level.Active("ExplodeButton"));
    }
    EXPECT_EQ(app.log().Errors(), 0);

    level.Obj("GamePlaySceneHandler")->SetActive(false);
    check->OnTriggerEnter(*workerCollider);
    EXPECT_EQ(app.log().Errors(), 1);
    EXPECT_FALSE(level.Active("ExplodeButton"));
}

TEST(Explosives, DetonationMovesTheCameraToTheSiteShakesAndCompletesThreeSecondsLater) {
    TestApp app;
    LevelFixture level(app, {.start = false});
    level.handler().selectTaskByChoice = true;
    level.handler().taskNo = 2;
    level.Start();
    level.Obj("ExplodeButton")->SetActive(true);
    level.Obj("BombParent")->SetActive(true);
    level.Smooth()->SetEnabled(true);
    GameObject* rig = level.Obj("MainCamFollow");

    level.handler().ExplosionButton();

    EXPECT_TRUE(level.Shake()->enabled());
    EXPECT_FALSE(level.Smooth()->enabled());
    EXPECT_FALSE(level.Active("ExplodeButton"));
    EXPECT_EQ(level.Camera()->transform()->parent(), rig->transform());
    const Vector3 site = level.Obj("ExplosiveSite")->transform()->position();
    EXPECT_NEAR(Vec3::Distance(rig->transform()->position(), site), 0.0f, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(level.Camera()->transform()->position(), site), 0.0f, 1e-4f);
    EXPECT_LT(Quat::Angle(level.Camera()->transform()->rotation(), Quat::Euler(30, 45, 0)), 0.01f);
    EXPECT_FALSE(level.Active("BombParent"));
    EXPECT_FALSE(level.Active("BigRocksParent"));
    EXPECT_TRUE(level.Active("Explosion0"));
    EXPECT_TRUE(level.Active("Explosion1"));
    EXPECT_EQ(CameraShake::Instance(), level.Shake());
    EXPECT_EQ(level.Shake()->ActiveShakes(), 1);

    app.Seconds(2.9f);
    EXPECT_FALSE(level.Active("GameCompleteScreen"));
    app.Seconds(0.2f);
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
    // The complete screen's ad request reads the ad settings, whose first start reports the
    // missing local copy; nothing else may be an error.
    EXPECT_EQ(app.log().Errors(), app.log().CountPrefix("No File Found At Persistance Storage"));
}

// The explosion's shake is exactly a one-shot shake of (Magnitude, Roughness, 0, FadeOutTime): a
// second shaker given those arguments by hand jitters the same, frame for frame, and ends with it.
TEST(Explosives, TheExplosionShakesWithTheControllersTuning) {
    TestApp app;
    LevelFixture level(app, {.start = false});
    GameplayScreensHandler& h = level.handler();
    h.selectTaskByChoice = true;
    h.taskNo = 2;
    h.Magnitude = 3.0f;
    h.Roughness = 7.0f;
    h.FadeOutTime = 1.5f;
    level.Start();
    auto* reference = app.Make("Reference rig")->AddComponent<CameraShake>();

    h.ExplosionButton();
    reference->ShakeOnce(3.0f, 7.0f, 0.0f, 1.5f);
    int frames = 0;
    for (; frames < 200 && reference->ActiveShakes() > 0; ++frames) {
        app.Frames(1);
        EXPECT_EQ(level.Shake()->PositionOffset(), reference->PositionOffset()) << "frame " << frames;
        EXPECT_EQ(level.Shake()->ActiveShakes(), reference->ActiveShakes()) << "frame " << frames;
    }
    EXPECT_NEAR(frames, 90, 1);  // 1.5 s at 60 frames a second
}

// The worker's ray reaches 5 m and sees every layer but "Ignore Raycast".
TEST(RayCharacter, TheRayReachesFiveMetresOnEveryLayerButIgnoreRaycast) {
    struct Case {
        float ahead;
        int layer;
        bool seen;
    };
    for (const Case& c : {Case{5.2f, 0, true}, Case{5.3f, 0, false}, Case{3.0f, 2, false}, Case{3.0f, 14, true},
                          Case{3.0f, 31, true}}) {
        TestApp app;
        GameObject* pick = app.Make("PickButton");
        pick->SetActive(false);
        auto* ray = app.Make("Worker")->AddComponent<RayCharacter>();
        ray->PickButton = pick;
        GameObject* bomb = app.Make("Bomb");
        bomb->tag = "Bomb";
        bomb->layer = c.layer;
        bomb->transform()->SetPosition(Vector3(0, 0, c.ahead));  // its near face 0.25 m closer
        bomb->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
        app.Frames(4);
        EXPECT_EQ(pick->activeSelf(), c.seen) << c.ahead << " m, layer " << c.layer;
        EXPECT_EQ(ray->bomb.Get() == bomb, c.seen) << c.ahead << " m, layer " << c.layer;
    }
}

TEST(Explosives, DetonationWithoutTheCameraRigSkipsOnlyTheCameraMove) {
    TestApp app;
    LevelFixture level(app, {.start = false});
    level.handler().selectTaskByChoice = true;
    level.handler().taskNo = 2;
    level.Obj("MainCamFollow")->SetActive(false);
    level.Start();
    level.handler().ExplosionButton();
    EXPECT_EQ(app.log().Errors(), 1);
    EXPECT_EQ(app.log().CountPrefix("GameplayScreensHandler: no active object 'MainCamFollow'"), 1);
    EXPECT_EQ(level.Camera()->transform()->parent(), nullptr);
    EXPECT_TRUE(level.Active("Explosion0"));
    app.Seconds(3.1f);
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
}
