// The worker on foot: which way the stick (or the keyboard) walks it, turning to face the way it
// walks, stopping at rest, gravity, rocks in the way, and the heading-relative mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/kit/KitTestSupport.h"
#include "platform/kit/WorkerMovement.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/VirtualJoystick.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::TestApp;

namespace {

// The initialisers run in order, so app exists before the camera, joystick and worker are made
// from it. The constructor then adds the ground and the physics parts and lets the worker land, so
// a test starts with it standing still.
struct WorkerRig {
    TestApp app;
    GameObject* camera = app.Make("Main Camera");
    VirtualJoystick* stick = app.Make("Joystick")->AddComponent<VirtualJoystick>();
    GameObject* worker = app.Make("Worker");
    Transform* t = worker->transform();
    Rigidbody* body = nullptr;
    WorkerMovement* move = nullptr;

    WorkerRig() {
        GameObject* ground = app.Make("Ground");
        ground->layer = 9;
        ground->AddComponent<GroundCollider>();
        camera->tag = "MainCamera";
        camera->transform()->SetPosition({0, 5, -8});

        worker->layer = 11;
        t->SetPosition({0, 2, 0});  // dropped from a little height: gravity must still act
        body = worker->AddComponent<Rigidbody>();
        body->mass = 70.0f;
        // Rotation by contacts is locked, so the worker stays upright when it lands or walks into
        // something.
        body->SetFreezeRotation(true);
        auto* capsule = worker->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        move = worker->AddComponent<WorkerMovement>();
        move->joystick = stick;
        // The centre drops from 2 m to 0.9 m, which takes about 0.47 s of free fall, so one second
        // leaves time to settle.
        app.Seconds(1.0f);
    }
    // Drops the height, so small vertical settling does not count as walking.
    Vector3 Flat(const Vector3& v) const { return {v.x, 0, v.z}; }
};

constexpr float kStandingY = 0.9f;  // half the capsule's height above the ground's top

}  // namespace

TEST(WorkerMovement, WalksWhereTheStickPointsAndStopsAtRest) {
    struct Case {
        const char* name;
        Vector3 cameraAngles;
        Vector2 stick;
        Vector2 keyboard;
        Vector3 walk;  // expected ground direction
    };
    // A camera turned by 90 degrees faces +X, so stick up walks +X and stick left walks +Z. Its
    // pitch of 25 must not shorten the step. Looking straight down, the camera's forward has no
    // ground part, yet stick up must still mean +Z. The "back left" stick has length 0.85, so that
    // case also expects 0.85 of the walking speed.
    const std::vector<Case> cases = {
        {"forward", {25, 0, 0}, {0, 1}, {0, 0}, {0, 0, 1}},
        {"right", {25, 0, 0}, {1, 0}, {0, 0}, {1, 0, 0}},
        {"back left", {25, 0, 0}, {-0.6f, -0.6f}, {0, 0}, glm::normalize(Vector3(-1, 0, -1))},
        {"camera turned", {25, 90, 0}, {0, 1}, {0, 0}, {1, 0, 0}},
        {"camera turned, left", {25, 90, 0}, {-1, 0}, {0, 0}, {0, 0, 1}},
        {"camera looking down", {90, 0, 0}, {0, 1}, {0, 0}, {0, 0, 1}},
        {"keyboard", {25, 0, 0}, {0, 0}, {1, 0}, {1, 0, 0}},
        {"stick over keyboard", {25, 0, 0}, {0, 1}, {1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkerRig r;
        // Stops the test if the worker has not landed, since the distances below would then mean
        // little.
        ASSERT_NEAR(r.t->position().y, kStandingY, 0.05f);
        r.camera->transform()->SetEulerAngles(c.cameraAngles);
        r.stick->SetValue(c.stick);
        r.app.input().axes["Horizontal"] = c.keyboard.x;
        r.app.input().axes["Vertical"] = c.keyboard.y;

        const Vector3 from = r.t->position();
        r.app.Seconds(1.0f);
        const Vector3 moved = r.Flat(r.t->position() - from);
        // Mirrors the expected priority: any stick deflection replaces the keyboard instead of
        // being added to it.
        const Vector2 input = glm::length(c.stick) > 0.0f ? c.stick : c.keyboard;
        const float speed = r.move->walkSpeed * std::min(1.0f, glm::length(input));
        // Over one second the distance along the expected direction equals the speed in number.
        // The 15% margin leaves room for getting up to speed.
        EXPECT_NEAR(glm::dot(moved, c.walk), speed, 0.15f * speed);
        // Subtracting the part along the expected direction leaves the sideways drift.
        EXPECT_LT(glm::length(moved - c.walk * glm::dot(moved, c.walk)), 0.05f);
        railsite::test::ExpectNear(r.Flat(r.body->velocity()), c.walk * speed, 0.05f);
        // Turned to face the way it walks, and still upright.
        EXPECT_GT(glm::dot(r.t->forward(), c.walk), 0.999f);
        EXPECT_GT(r.t->up().y, 0.9999f);
        EXPECT_NEAR(r.t->position().y, kStandingY, 0.05f);

        r.stick->SetValue({0, 0});
        // The keyboard axes must be cleared as well, because a centred stick hands control back to
        // them.
        r.app.input().axes.clear();
        // Three frames are 0.05 s, so the worker has to stop almost at once rather than glide.
        r.app.Frames(3);
        EXPECT_LT(glm::length(r.Flat(r.body->velocity())), 1e-3f);
        const Vector3 stopped = r.t->position();
        r.app.Seconds(1.0f);
        EXPECT_LT(glm::length(r.Flat(r.t->position() - stopped)), 0.01f);
        EXPECT_GT(glm::dot(r.t->forward(), c.walk), 0.999f);  // rest keeps the heading
    }
}

TEST(WorkerMovement, RocksStopTheWorkerWithoutTippingIt) {
    WorkerRig r;
    GameObject* rock = r.app.Make("Rock");
    rock->layer = 10;
    // The rock spans x from -1.2 to 1.8 and stands 2 m high, so it blocks the path of a worker at
    // x = 0 and is hit off centre, where a contact could turn or tip it.
    rock->transform()->SetPosition({0.3f, 1, 3});
    rock->AddComponent<BoxCollider>()->SetSize({3, 2, 1});
    r.app.Frames(2);

    r.stick->SetValue({0, 1});
    r.app.Seconds(3.0f);
    // The rock's near face is at z = 2.5 and the capsule's radius 0.4.
    EXPECT_LT(r.t->position().z, 2.5f - 0.4f + 0.05f);
    // The lower bound shows that it really walked up to the rock instead of never starting or
    // being thrown back.
    EXPECT_GT(r.t->position().z, 1.5f);
    EXPECT_GT(r.t->up().y, 0.9999f);
    EXPECT_NEAR(r.t->position().y, kStandingY, 0.05f);
}

TEST(WorkerMovement, HeadingRelativeWalksForwardAndTurnsInPlace) {
    WorkerRig r;
    r.move->cameraRelative = false;
    r.camera->transform()->SetEulerAngles({25, 90, 0});  // ignored in this mode

    r.stick->SetValue({1, 0});
    // A quarter second at 360 degrees per second is 90 degrees, but it holds 12.5 steps of 0.02 s.
    // Either 12 or 13 run, giving 86.4 or 93.6, hence a tolerance just over one step.
    r.app.Seconds(0.25f);
    // 360 degrees per second, in whole fixed steps of 7.2 degrees.
    EXPECT_NEAR(r.t->eulerAngles().y, 90.0f, 7.3f);
    // The worker was dropped at x = z = 0, so its flat position is the distance it strayed while
    // turning.
    EXPECT_LT(glm::length(r.Flat(r.t->position())), 0.02f);

    r.stick->SetValue({0, 1});
    // The heading is measured after the turn because it need not be exactly 90 degrees. The walk
    // is then compared with the real one.
    const Vector3 heading = r.t->forward();
    const Vector3 from = r.t->position();
    r.app.Seconds(1.0f);
    const Vector3 moved = r.Flat(r.t->position() - from);
    railsite::test::ExpectNear(moved, heading * r.move->walkSpeed, 0.1f);
    EXPECT_GT(glm::dot(r.t->forward(), heading), 0.9999f);
}

TEST(WorkerMovement, WithoutABodyItMovesTheTransformAndSaysSo) {
    TestApp app{TestApp::Options{.physics = false}};
    auto* stick = app.Make("Joystick")->AddComponent<VirtualJoystick>();
    GameObject* worker = app.Make("Worker");
    auto* move = worker->AddComponent<WorkerMovement>();
    move->joystick = stick;

    stick->SetValue({0, 1});  // no camera: the world's axes
    app.Seconds(1.0f);
    // Height is compared too: without physics nothing pulls the worker down, so y stays at 0.
    railsite::test::ExpectNear(worker->transform()->position(), Vector3(0, 0, move->walkSpeed), 0.1f);
    // One message for the whole second, not one for each frame.
    EXPECT_EQ(app.log().CountPrefix("WorkerMovement on 'Worker': no Rigidbody"), 1);
}
