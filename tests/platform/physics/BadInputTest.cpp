// Unusable sizes, masses and numbers: a warning, a safe value, and a world that keeps going.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/PhysicsScene.h"

using namespace physics_test;
using railsite::test::TestApp;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(BadInput, BadSizesAndMassAreReportedOnceAndReplaced) {
    TestApp app;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    // One size is zero and one negative, yet a single warning is expected for the whole collider.
    GameObject* flat = MakeBox("Flat", {0, 2, 0}, {1, 0, -1});
    Rigidbody* rb = AddBody(flat, false);
    rb->mass = -5.0f;
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({3, 2, 0});
    ball->AddComponent<SphereCollider>()->radius = kNaN;
    AddBody(ball, false);
    // Two seconds of steps are enough to land from 2 m, and they also show that the warnings are
    // not repeated on each step.
    Steps(app, 100);
    EXPECT_EQ(
        app.log().Count("BoxCollider on 'Flat': sizes must be positive numbers (and direction 0, 1 or 2); "
                        "0.01 is used instead"),
        1);
    EXPECT_EQ(app.log().Count("Rigidbody on 'Flat': mass must be positive (it is -5); 1 is used"), 1);
    EXPECT_EQ(app.log().CountPrefix("SphereCollider on 'Ball': sizes must be positive"), 1);
    // Both came down and lie on the ground as thin and tiny shapes.
    EXPECT_NEAR(flat->transform()->position().y, 0.005f, 0.02f);
    // The replacement value 0.01 is the ball's radius, so its centre rests at 0.01. For the box it
    // is the full height, which puts the centre at 0.005.
    EXPECT_NEAR(ball->transform()->position().y, 0.01f, 0.02f);
}

TEST(BadInput, NotANumberNeverReachesTheSimulation) {
    TestApp app;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    GameObject* crate = MakeBox("Crate", {0, 1, 0}, {1, 1, 1});
    Rigidbody* rb = AddBody(crate, false);
    GameObject* other = MakeBox("Other", {3, 1, 0}, {1, 1, 1});
    AddBody(other, false);
    Steps(app, 5);

    rb->SetVelocity({kNaN, 0, 0});
    rb->AddForce({0, kNaN, 0});
    // Checked before another step runs, so both values have to be caught in the calls themselves.
    EXPECT_EQ(app.log().CountPrefix("Rigidbody on 'Crate': velocity is not a number"), 1);
    EXPECT_EQ(app.log().CountPrefix("Rigidbody on 'Crate': force is not a number"), 1);

    // The last good position, which the crate must return to after its transform is broken.
    Vector3 before = crate->transform()->position();
    crate->transform()->SetPosition({kNaN, 1, 0});
    Steps(app, 20);
    // Twenty steps but one message, because the transform is put back to finite numbers instead of
    // staying broken.
    EXPECT_EQ(app.log().CountPrefix("Rigidbody on 'Crate': its position or rotation is not a number"), 1);
    Vector3 after = crate->transform()->position();
    EXPECT_TRUE(std::isfinite(after.x));
    EXPECT_NEAR(after.x, before.x, 0.01f);
    // A neighbour that still rests at half its height shows that the bad numbers did not spread
    // through the world.
    EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.02f);

    // A static collider with a broken pose stays where it was.
    GameObject* wall = MakeBox("Wall", {0, 0, 5}, {1, 1, 1});
    // This step lets the scene take in the wall at its good pose first, so there is a place for it
    // to stay at.
    Steps(app);
    wall->transform()->SetPosition({0, kNaN, 5});
    Steps(app, 2);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

}  // namespace
