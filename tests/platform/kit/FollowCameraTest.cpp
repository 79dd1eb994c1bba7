// The driving view and the on-foot view: where they put the camera, how they ease, when they hold
// still, and that the driving view never goes into the terrain.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/KitTestSupport.h"
#include "platform/physics/Collider.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::ExpectNear;
using railsite::test::TestApp;
using railsite::test::TurnDegrees;

namespace {

struct FollowRig {
    TestApp app;
    GameObject* vehicle = app.Make("Dozer");
    GameObject* camera = app.Make("Main Camera");
    FollowCamera* follow = camera->AddComponent<FollowCamera>();

    FollowRig() {
        camera->tag = "MainCamera";
        camera->transform()->SetPosition({30, 20, -40});
    }
    Transform* Cam() const { return camera->transform(); }
    void Place(const Vector3& position, float heading) {
        vehicle->transform()->SetPosition(position);
        vehicle->transform()->SetEulerAngles({0, heading, 0});
    }
    // Colliders join the world with its next step; let one or two run before the camera looks.
    void Settle() { app.Frames(3); }
};

}  // namespace

TEST(FollowCamera, SnapsBehindAndAboveThenTrailsTheTurningTarget) {
    FollowRig r;
    r.Place({10, 0, 5}, 90);  // facing +X
    r.follow->SetTarget(r.vehicle);
    r.app.Frames(1);

    const Vector3 behind(10 - 9, 4, 5);
    ExpectNear(r.Cam()->position(), behind, 1e-3f);
    const Vector3 look = glm::normalize(Vector3(10, 1.2f, 5) - behind);
    ExpectNear(r.Cam()->forward(), look, 1e-3f);

    // A turn to face -Z: the camera swings round on the damped heading rather than jumping.
    r.Place({10, 0, -5}, 180);
    r.app.Frames(1);
    EXPECT_GT(Vec3::Distance(r.Cam()->position(), Vector3(10, 4, 4)), 1.0f);
    r.app.Seconds(5);
    ExpectNear(r.Cam()->position(), Vector3(10, 4, -5 + 9), 0.05f);
    ExpectNear(r.Cam()->forward(), glm::normalize(Vector3(0, 1.2f - 4, -9)), 0.01f);
}

TEST(FollowCamera, DampingDoesNotDependOnTheFrameRate) {
    // The target jumps 6 m sideways; the gap closes as exp(-positionDamping * t) at any frame rate.
    for (float dt : {1.0f / 30.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        FollowRig r;
        r.Place({0, 0, 0}, 0);
        r.follow->SetTarget(r.vehicle);
        r.app.Frames(1, dt);
        r.Place({6, 0, 0}, 0);
        const int frames = static_cast<int>(std::lround(0.5f / dt));
        r.app.Frames(frames, dt);
        const float expectedX = 6.0f - 6.0f * std::exp(-r.follow->positionDamping * frames * dt);
        ExpectNear(r.Cam()->position(), Vector3(expectedX, 4, -9), 2e-3f);
    }
}

TEST(FollowCamera, HoldsStillWithoutTargetOrWhenDisabled) {
    enum class Stop { ClearTarget, Disable };
    for (Stop stop : {Stop::ClearTarget, Stop::Disable}) {
        SCOPED_TRACE(static_cast<int>(stop));
        FollowRig r;
        r.Place({0, 0, 0}, 0);
        r.follow->SetTarget(r.vehicle);
        r.app.Frames(2);
        const Vector3 position = r.Cam()->position();
        const Quaternion rotation = r.Cam()->rotation();

        if (stop == Stop::ClearTarget) {
            r.follow->target.Reset();
        } else {
            r.follow->SetEnabled(false);
            r.follow->SetTarget(r.vehicle);  // even a fresh target waits for the component
        }
        r.Place({20, 0, 15}, 135);
        r.app.Frames(30);
        ExpectNear(r.Cam()->position(), position, 1e-5f);
        EXPECT_LT(TurnDegrees(r.Cam()->rotation(), rotation), 1e-3f);
    }
}

TEST(FollowCamera, StaysAboveTheGroundWithoutAnyCollider) {
    FollowRig r;
    r.Place({0, -5, 0}, 0);  // in a pit: 4 m above the target is still below y = 0
    r.follow->SetTarget(r.vehicle);
    r.app.Frames(1);
    EXPECT_NEAR(r.Cam()->position().y, r.follow->groundClearance, 1e-4f);
}

TEST(FollowCamera, KeepsItsClearanceOverRaisedGround) {
    FollowRig r;
    GameObject* ground = r.app.Make("Ground");
    ground->transform()->SetPosition({0, 3, 0});  // the slab's top is the object's height
    ground->AddComponent<GroundCollider>();
    r.Settle();

    r.Place({0, 3, 0}, 0);
    r.follow->height = 0.1f;
    r.follow->lookHeight = 0.05f;
    r.follow->SetTarget(r.vehicle);
    r.app.Frames(1);
    EXPECT_NEAR(r.Cam()->position().y, 3.0f + r.follow->groundClearance, 1e-3f);
    EXPECT_NEAR(r.Cam()->position().z, -9.0f, 1e-3f);
}

TEST(FollowCamera, PullsInFrontOfTerrainButNotOfOtherObjects) {
    // A mound from z = -12 to -6, 3 m high, where the camera wants to be (0, 2, -9).
    struct Case {
        int layer;
        bool pulledIn;
    };
    for (Case c : {Case{FollowCamera::kTerrainLayer, true}, Case{0, false}}) {
        SCOPED_TRACE(c.layer);
        FollowRig r;
        GameObject* ground = r.app.Make("Ground");
        ground->AddComponent<GroundCollider>();
        GameObject* mound = r.app.Make("Mound");
        mound->layer = c.layer;
        mound->transform()->SetPosition({0, 1.5f, -9});
        mound->AddComponent<BoxCollider>()->SetSize({20, 3, 6});
        r.Settle();

        r.Place({0, 0, 0}, 0);
        r.follow->height = 2.0f;
        r.follow->SetTarget(r.vehicle);
        r.app.Frames(1);
        const Vector3 camera = r.Cam()->position();
        if (c.pulledIn) {
            EXPECT_GT(camera.z, -6.0f);
            EXPECT_LT(camera.z, -4.0f);
            // Still on the line from the look point to where it wanted to be.
            EXPECT_NEAR(camera.x, 0.0f, 1e-4f);
            const Vector3 look(0, 1.2f, 0);
            const Vector3 along = glm::normalize(Vector3(0, 2, -9) - look);
            EXPECT_NEAR(glm::length(glm::cross(camera - look, along)), 0.0f, 1e-3f);
        } else {
            ExpectNear(camera, Vector3(0, 2, -9), 1e-3f);
        }
    }
}

TEST(SmoothFollow, EasesHeightAndHeadingBehindTheTarget) {
    TestApp app{TestApp::Options{.physics = false}};
    GameObject* worker = app.Make("Worker");
    GameObject* camera = app.Make("Main Camera");
    camera->transform()->SetPosition({5, 10, 5});
    camera->transform()->SetEulerAngles({0, 120, 0});
    auto* smooth = camera->AddComponent<SmoothFollow>();
    smooth->target = worker->transform();

    app.Frames(3);
    const Vector3 early = camera->transform()->position();
    EXPECT_GT(early.y, 8.0f);  // height eases: 2 1/s for 0.05 s
    EXPECT_GT(Vec3::Distance(early, Vector3(0, 3, -6)), 3.0f);
    EXPECT_NEAR(glm::length(Vector3(early.x, 0, early.z)), smooth->distance, 1e-3f);

    app.Seconds(6);
    ExpectNear(camera->transform()->position(), Vector3(0, 3, -6), 0.02f);
    ExpectNear(camera->transform()->forward(), glm::normalize(Vector3(0, -3, 6)), 0.01f);

    worker->transform()->SetEulerAngles({0, 90, 0});
    app.Seconds(6);
    ExpectNear(camera->transform()->position(), Vector3(-6, 3, 0), 0.02f);
}
