// A resting world is left alone each step; whatever code moves or changes in it is still seen.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace physics_test;
using railsite::test::TestApp;

namespace {

// A crate asleep on the ground, and a static post under a plain parent object.
struct Yard {
    GameObject* crate = nullptr;
    Rigidbody* body = nullptr;
    GameObject* holder = nullptr;
    GameObject* post = nullptr;
    explicit Yard(TestApp& app) {
        GameObject::Create("Ground")->AddComponent<GroundCollider>();
        crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
        body = AddBody(crate, false);
        holder = GameObject::Create("Holder");
        post = MakeBox("Post", {10, 1, 0}, {1, 2, 1}, false, holder->transform());
        Steps(app, 250);
    }
};

}  // namespace

TEST(RestingWorld, SleepingBodiesAreNotWrittenBack) {
    TestApp app;
    Yard yard(app);
    ASSERT_TRUE(yard.body->IsSleeping());
    const uint32_t version = yard.crate->transform()->version();
    Steps(app, 20);
    EXPECT_EQ(yard.crate->transform()->version(), version);
    EXPECT_TRUE(yard.body->IsSleeping());
}

TEST(RestingWorld, WhatCodeMovesOrChangesIsTakenUp) {
    TestApp app;
    Yard yard(app);
    ASSERT_TRUE(yard.body->IsSleeping());

    // A teleport wakes the crate, and physics carries it on from there.
    yard.crate->transform()->SetPosition({0, 5, 0});
    Steps(app, 5);
    EXPECT_FALSE(yard.body->IsSleeping());
    EXPECT_LT(yard.crate->transform()->position().y, 5.0f);
    EXPECT_GT(yard.crate->transform()->position().y, 4.0f);

    // A static collider follows its parent: a ray finds the post where the parent put it.
    RaycastHit hit;
    yard.holder->transform()->SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({10, 5, 20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), yard.post);
    EXPECT_FALSE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 3.5f));

    // A disabled collider stops being watched; enabled again, it is where its object is now.
    auto* box = yard.post->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    yard.holder->transform()->SetPosition({0, 0, 40});
    box->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({10, 5, 40}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), yard.post);
}

TEST(RestingWorld, AFieldSetOnABodyInMotionTakesEffectAtTheNextStep) {
    TestApp app;
    GameObject* ball = MakeBox("Ball", {0, 50, 0}, {1, 1, 1});
    Rigidbody* rb = AddBody(ball, false);
    Steps(app, 5);
    rb->drag = 1.0f;  // plain field, no setter: bodies in motion are looked at every step
    const float before = rb->velocity().y;
    Steps(app);
    const float after = rb->velocity().y;
    // Free fall adds 0.196 m/s a step; full damping takes most of it back.
    EXPECT_GT(after - before, -0.15f);
}
