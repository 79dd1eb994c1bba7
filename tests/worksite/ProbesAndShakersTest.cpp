// Falling-rock counter, the reusable contact probe, and the rock shaker.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Transform.h"
#include "support/TestApp.h"
#include "worksite/CollisionAndTriggerHandler.h"
#include "worksite/ObjectShake.h"
#include "worksite/RockDropCheck.h"
#include "worksite/WorksiteTestSupport.h"

using namespace platform;
using railsite::CollisionAndTriggerHandler;
using railsite::ObjectShake;
using railsite::RockDropCheck;
using railsite::test::Fixture;
using railsite::test::TestApp;
using railsite::test::Toucher;

namespace {

// Fills just the members that identify the other object, so collision handlers can be called
// without a physics step. They are plain pointers into the collider's object, so use the result
// while that object exists.
Collision HitBy(Collider& other) {
    Collision c;
    c.collider = &other;
    c.gameObject = other.gameObject();
    c.transform = other.transform();
    return c;
}

}  // namespace

TEST(RockDropCheckCount, OnlyGroundHitsCountAndTheCountOutlivesSceneLoads) {
    TestApp app({.physics = false});
    // The static count has to start at 0, because the checks below expect the exact totals 1 and
    // 2.
    EXPECT_EQ(RockDropCheck::FallCount, 0);
    app.LoadScene(Fixture("worksite/rock.json"));
    auto* rock = GameObject::Find("Rock")->GetComponent<RockDropCheck>();
    for (const char* tag : {"MediumRock", "Rail", "Untagged"}) {
        Collision hit = HitBy(Toucher(app, tag, tag));
        rock->OnCollisionEnter(hit);
    }
    EXPECT_EQ(RockDropCheck::FallCount, 0);
    Collision ground = HitBy(Toucher(app, "Ground", "Terrain"));
    rock->OnCollisionEnter(ground);
    EXPECT_EQ(RockDropCheck::FallCount, 1);
    EXPECT_EQ(app.log().Count("1"), 1);

    app.LoadScene(Fixture("worksite/rock.json"));
    auto* fresh = GameObject::Find("Rock")->GetComponent<RockDropCheck>();
    // Proves that the load built a new component, so the 2 below can only come from the static
    // count.
    ASSERT_NE(fresh, rock);
    Collision again = HitBy(Toucher(app, "Ground", "Terrain"));
    fresh->OnCollisionEnter(again);
    EXPECT_EQ(RockDropCheck::FallCount, 2);
    EXPECT_EQ(app.log().Count("2"), 1);
}

namespace {

// One of the probe's two paths, driven the same way.
struct ProbePath {
    const char* name;
    const char* line;
    void (*touch)(CollisionAndTriggerHandler&, Collider&);
    // Pointers to members let one test body read and set the flag that belongs to its path, as in
    // probe->*path.armed.
    bool CollisionAndTriggerHandler::*armed;
    bool CollisionAndTriggerHandler::*destroyAfter;
};

const ProbePath kPaths[] = {
    {"trigger", "Trigger Called", [](CollisionAndTriggerHandler& p, Collider& c) { p.OnTriggerEnter(c); },
     &CollisionAndTriggerHandler::isTriggerToBeCalled, &CollisionAndTriggerHandler::isDestroyAfterTrigger},
    {"collision", "Collision called",
     [](CollisionAndTriggerHandler& p, Collider& c) {
         Collision hit = HitBy(c);
         p.OnCollisionEnter(hit);
     },
     &CollisionAndTriggerHandler::isCollisionToBeCalled,
     &CollisionAndTriggerHandler::isDestroyAfterCollision},
};

CollisionAndTriggerHandler* LoadProbe(TestApp& app) {
    app.LoadScene(Fixture("worksite/probe.json"));
    app.Frames(1);  // the sink writes its message once when it starts
    // The clear has to follow that frame; otherwise the start message would still be in the log
    // and the exact comparison of its texts would fail.
    app.log().Clear();
    return GameObject::Find("Probe")->GetComponent<CollisionAndTriggerHandler>();
}

}  // namespace

TEST(ContactProbe, FiresThenStaysQuietForThreeSeconds) {
    for (const ProbePath& path : kPaths) {
        SCOPED_TRACE(path.name);
        TestApp app({.physics = false});
        CollisionAndTriggerHandler* probe = LoadProbe(app);
        Collider& rail = Toucher(app, "Rail", "Rail");
        Collider& other = Toucher(app, "Car", "PlayerCar");

        path.touch(*probe, other);
        EXPECT_TRUE(app.log().Lines().empty()) << "another tag does not fire";
        path.touch(*probe, rail);
        EXPECT_EQ(app.log().Texts(), (std::vector<std::string>{path.line, "callback"}));
        EXPECT_FALSE(probe->*path.armed);
        // The touch at 2.9 s must be ignored and must not restart the wait either: the flag is up
        // again at 3.1 s, three seconds after the first firing and not after this touch.
        app.Seconds(2.9f);
        path.touch(*probe, rail);
        EXPECT_EQ(app.log().Count("callback"), 1);
        app.Seconds(0.2f);
        EXPECT_TRUE(probe->*path.armed);
        path.touch(*probe, rail);
        EXPECT_EQ(app.log().Count("callback"), 2);
        EXPECT_EQ(app.log().Count(path.line), 2);
    }
}

TEST(ContactProbe, AnUnarmedPathNeverFires) {
    for (const ProbePath& path : kPaths) {
        SCOPED_TRACE(path.name);
        TestApp app({.physics = false});
        CollisionAndTriggerHandler* probe = LoadProbe(app);
        // Cleared by hand, the flag has no re-arm pending, as only a firing schedules one. Waiting
        // 3.5 s, longer than the quiet time, shows that it stays down.
        probe->*path.armed = false;
        Collider& rail = Toucher(app, "Rail", "Rail");
        path.touch(*probe, rail);
        app.Seconds(3.5f);
        path.touch(*probe, rail);
        EXPECT_EQ(app.log().Count("callback"), 0);
    }
}

TEST(ContactProbe, RemovesItselfAfterFiringButLeavesItsObject) {
    for (const ProbePath& path : kPaths) {
        SCOPED_TRACE(path.name);
        TestApp app({.physics = false});
        CollisionAndTriggerHandler* probe = LoadProbe(app);
        probe->*path.destroyAfter = true;
        // The handle turns empty when the component is destroyed, which the raw probe pointer
        // cannot show; probe must not be used after the next frame.
        Ref<CollisionAndTriggerHandler> handle = probe;
        Collider& rail = Toucher(app, "Rail", "Rail");
        path.touch(*probe, rail);
        EXPECT_EQ(app.log().Count("callback"), 1);
        app.Frames(1);
        EXPECT_FALSE(handle);
        GameObject* object = GameObject::Find("Probe");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent<CollisionAndTriggerHandler>(), nullptr);
        app.Seconds(3.5f);  // the pending re-arm finds nothing to run on
        EXPECT_EQ(app.log().Errors(), 0);
    }
}

TEST(ObjectShaker, IntensityDecaysPerFrameWhateverTheFrameLength) {
    for (float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        TestApp app({.physics = false});
        auto* shaker = app.Make("Rock")->AddComponent<ObjectShake>();
        // Life must be above zero, or the object would be hidden on its first frame.
        shaker->life = 3;
        shaker->Shake();
        EXPECT_FLOAT_EQ(shaker->temp_shake_intensity, 0.3f);
        app.Frames(10, dt);
        EXPECT_NEAR(shaker->temp_shake_intensity, 0.3f - 10 * 0.002f, 1e-5f);
        // About 150 frames after the last call the shake is over.
        app.Frames(139, dt);
        // After 149 frames 0.3 - 149 * 0.002 = 0.002 is left. The next check is at frame 151, not
        // 150, because repeated float subtraction may end on either side of zero there.
        EXPECT_GT(shaker->temp_shake_intensity, 0.0f);
        app.Frames(2, dt);
        EXPECT_LE(shaker->temp_shake_intensity, 0.0f);
    }
}

TEST(ObjectShaker, JittersAroundTheCapturedPoseWithTheDrawsInOrder) {
    TestApp app({.physics = false});
    GameObject* rock = app.Make("Rock");
    rock->transform()->SetPosition({5, 1, -2});
    rock->transform()->SetRotation(Quat::Euler(10, 20, 30));
    auto* shaker = rock->AddComponent<ObjectShake>();
    shaker->life = 1;
    const Vector3 origin = rock->transform()->position();
    const Quaternion originRot = rock->transform()->rotation();

    // The same seed is set twice: first for the shaker's own draws, then to replay them here. The
    // replay must keep the order, the sphere offset before the four range values, or every number
    // would differ.
    Random::InitState(11);
    shaker->Shake();
    app.Frames(1);
    Random::InitState(11);
    const Vector3 offset = Random::insideUnitSphere() * 0.3f;
    float r[4];
    for (float& v : r) v = Random::Range(-0.3f, 0.3f);
    // The draws go to x, y, z and w in that order, though the constructor takes w first. Each is
    // scaled by 0.2, so a component moves by at most 0.06 before normalizing.
    const Quaternion expected =
        Quat::Normalize(Quaternion(originRot.w + 0.2f * r[3], originRot.x + 0.2f * r[0],
                                   originRot.y + 0.2f * r[1], originRot.z + 0.2f * r[2]));
    EXPECT_NEAR(glm::length(rock->transform()->position() - (origin + offset)), 0.0f, 1e-5f);
    EXPECT_LT(Quat::Angle(rock->transform()->rotation(), expected), 0.01f);

    // Every frame stays within that frame's intensity of the captured position.
    for (int i = 0; i < 50; ++i) {
        // Read before the frame, because the pose uses the intensity as it was before that frame's
        // decay, and a unit-sphere offset times the intensity cannot be longer than it.
        const float before = shaker->temp_shake_intensity;
        app.Frames(1);
        EXPECT_LE(glm::length(rock->transform()->position() - origin), before + 1e-5f);
    }
}

TEST(ObjectShaker, EachShakeRecapturesAndRestartsAndTheLastPoseStays) {
    TestApp app({.physics = false});
    GameObject* rock = app.Make("Rock");
    auto* shaker = rock->AddComponent<ObjectShake>();
    shaker->life = 1;
    shaker->Shake();
    for (int i = 0; i < 20; ++i) {
        app.Frames(1);
        // Shake takes the already jittered position as its new origin, so repeated calls let the
        // object wander from where it started.
        const Vector3 displaced = rock->transform()->position();
        shaker->Shake();
        EXPECT_FLOAT_EQ(shaker->temp_shake_intensity, 0.3f);
        EXPECT_EQ(shaker->originPosition, displaced);
    }
    // 200 frames outlast the roughly 150 that a shake takes, so the pose read next is final.
    app.Frames(200);
    const Vector3 rest = rock->transform()->position();
    const Quaternion restRot = rock->transform()->rotation();
    EXPECT_NE(rest, shaker->originPosition) << "the last jittered pose is not undone";
    app.Frames(10);
    EXPECT_EQ(rock->transform()->position(), rest);
    EXPECT_EQ(rock->transform()->rotation(), restRot);
}

TEST(ObjectShaker, LifeZeroHidesTheObjectOnItsNextFrame) {
    TestApp app({.physics = false});
    // Life is left at its default here, which already counts as spent.
    auto* spent = app.Make("Spent rock")->AddComponent<ObjectShake>();
    auto* whole = app.Make("Whole rock")->AddComponent<ObjectShake>();
    whole->life = 2;
    app.Frames(1);
    EXPECT_FALSE(spent->gameObject()->activeSelf());
    EXPECT_TRUE(whole->gameObject()->activeSelf());
    whole->life = 0;
    // Setting the field does nothing by itself; the object is hidden when its next frame runs.
    EXPECT_TRUE(whole->gameObject()->activeSelf());
    app.Frames(1);
    EXPECT_FALSE(whole->gameObject()->activeSelf());
}
