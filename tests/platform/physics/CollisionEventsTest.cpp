// Collision callbacks and the two-way sync between bodies and transforms.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PhysicsScene.h"

using namespace physics_test;
using railsite::test::TestApp;

namespace {

// Listeners sit on both objects, since each side must hear of the contact under the other's name.
// Their lines pair a letter for collision or trigger (C, T) with one for enter, stay or exit (E,
// S, X).
TEST(CollisionEvents, FallingBodyHitsTheGroundOnceAndRestsOnIt) {
    TestApp app;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    auto* groundEars = ground->AddComponent<Listener>();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 3, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    AddBody(ball, false);
    auto* ballEars = ball->AddComponent<Listener>();

    int step = 0;
    // Stops at the first step that reports anything. The cap of 100 keeps a missed contact from
    // looping forever.
    while (ballEars->lines.empty() && step < 100) {
        Steps(app);
        ++step;
    }
    // 2.5 m of free fall takes about 0.71 s, 36 steps.
    EXPECT_NEAR(step, 36, 3);
    ASSERT_EQ(ballEars->Take(), "CE Ground");
    EXPECT_EQ(groundEars->Take(), "CE Ball");
    // Seen from the ball, so the collider is the other side's, and the rigidbody is null because
    // the ground has none.
    const Collision& hit = ballEars->lastCollision;
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts[0].normal.y, 0.9f);  // pointing from the ground at the ball
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);    // the ground comes up at the ball at about 7 m/s

    Steps(app, 100);
    std::string resting = ballEars->Take();
    // A resting contact must not break and re-form, which would show up as an exit line.
    EXPECT_EQ(resting.find("CX"), std::string::npos) << resting;
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

// One pairing of body kinds. A callback that does nothing leaves its box as a plain static
// collider.
struct Rule {
    const char* name;
    std::function<void(GameObject*)> mover;  // how the moving box is set up
    std::function<void(GameObject*)> still;  // how the box it meets is set up
    bool collides;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Rule& c, std::ostream* os) { *os << c.name; }


class CollisionRules : public ::testing::TestWithParam<Rule> {};

TEST_P(CollisionRules, OnlyPairsWithASimulatedBodyReportContacts) {
    TestApp app;
    GameObject* still = MakeBox("Still", {0, 0, 0}, {2, 1, 2});
    GetParam().still(still);
    // The boxes overlap from the start: the still one's top is at 0.5 and the mover's bottom at
    // 0.4. A contact is therefore due without waiting for a fall, even for kinematic movers.
    GameObject* mover = MakeBox("Mover", {0, 0.9f, 0}, {1, 1, 1});
    GetParam().mover(mover);
    auto* ears = mover->AddComponent<Listener>();
    Steps(app, 10);
    std::string heard = ears->Take();
    // rfind with position 0 is a starts-with test, so both the presence and the absence of the
    // enter line are checked against the rule.
    EXPECT_EQ(heard.rfind("CE Still", 0) == 0, GetParam().collides) << heard;
    // Neither box is a trigger, so no trigger line may appear. The search for a bare T works
    // because the object names contain no capital T.
    EXPECT_EQ(heard.find("T"), std::string::npos) << heard;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CollisionRules,
    ::testing::Values(
        Rule{"DynamicOnStatic", [](GameObject* go) { AddBody(go, false); }, [](GameObject*) {}, true},
        Rule{"DynamicOnKinematic", [](GameObject* go) { AddBody(go, false); },
             [](GameObject* go) { AddBody(go, true); }, true},
        Rule{"KinematicOnStatic", [](GameObject* go) { AddBody(go, true); }, [](GameObject*) {}, false},
        Rule{"KinematicOnKinematic", [](GameObject* go) { AddBody(go, true); },
             [](GameObject* go) { AddBody(go, true); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CollisionEvents, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    TestApp app;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    AddBody(crate, false);
    GameObject* parent = GameObject::Create("Rig");
    parent->transform()->SetPosition({-3, 0, 0});
    // The position is in world space: the blade starts exactly on its parent's x, so the two keep
    // the same x throughout.
    GameObject* blade = MakeBox("Blade", {-3, 0.5f, 0}, {0.5f, 1, 2}, false, parent->transform());
    AddBody(blade, true);
    Steps(app, 5);
    // The blade's parent moves; the blade's body goes with it and shoves the crate along +X.
    for (int i = 0; i < 100; ++i) {
        // Moves 0.03 m per step of 0.02 s, which is 1.5 m/s. The last value of i is 99, so the
        // parent ends at -3 + 2.97 = -0.03.
        parent->transform()->SetPosition({-3.0f + 0.03f * static_cast<float>(i), 0, 0});
        Steps(app);
    }
    // The blade's front face ends near x = 0.22, so a crate with a half width of 0.5 must have
    // been pushed to about 0.72 or further.
    EXPECT_GT(crate->transform()->position().x, 0.5f);
    EXPECT_NEAR(blade->transform()->position().x, -0.03f, 1e-4f);
}

TEST(CollisionEvents, MovingADynamicBodyByCodeTeleportsIt) {
    TestApp app;
    GameObject* crate = MakeBox("Crate", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = AddBody(crate, false, false);
    rb->SetVelocity({1, 0, 0});
    Steps(app, 10);
    // Ten steps of 0.02 s at 1 m/s.
    EXPECT_NEAR(crate->transform()->position().x, 0.2f, 0.01f);
    crate->transform()->SetPosition({5, 10, 5});
    Steps(app);
    EXPECT_NEAR(crate->transform()->position().x, 5.02f, 0.01f);  // it keeps its velocity
    EXPECT_NEAR(crate->transform()->position().z, 5.0f, 1e-4f);
}

TEST(CollisionEvents, SleepingBodiesKeepTheirContacts) {
    TestApp app;
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    // A trigger that encloses the crate from the start, so the crate has a solid contact and a
    // trigger overlap at once.
    GameObject* zone = MakeBox("Zone", {0, 0.5f, 0}, {3, 1, 3}, true);
    auto* zoneEars = zone->AddComponent<Listener>();
    GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = AddBody(crate, false);
    auto* ears = crate->AddComponent<Listener>();
    Steps(app, 250);
    ASSERT_TRUE(rb->IsSleeping());
    std::string heard = ears->Take();
    // Falling asleep must not look like leaving: any exit line, collision or trigger, contains an
    // X, and the names do not.
    EXPECT_EQ(heard.find("X"), std::string::npos) << heard;
    // Asleep: the ground contact holds without Stays, the trigger still sees it every step.
    zoneEars->Take();
    // Take also empties the list, so the lines below come from just these three steps, one for
    // each step and side.
    Steps(app, 3);
    EXPECT_EQ(ears->Take(), "TS Zone,TS Zone,TS Zone");
    EXPECT_EQ(zoneEars->Take(), "TS Crate,TS Crate,TS Crate");
    // Setting a velocity has to wake the body. At 8 m/s it rises about 2.4 m in 20 steps, clear of
    // the zone's top at 1 m, so both exits are due.
    rb->SetVelocity({0, 8, 0});
    Steps(app, 20);
    heard = ears->Take();
    EXPECT_NE(heard.find("CX Ground"), std::string::npos) << heard;
    EXPECT_NE(heard.find("TX Zone"), std::string::npos) << heard;
}

TEST(CollisionEvents, AHeldRockLetGoFallsAndHitsTheGround) {
    TestApp app;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    // Kinematic and a trigger while whole, as the work site's rocks are.
    GameObject* rock = MakeBox("Rock", {0, 3, 0}, {1, 1, 1}, true);
    Rigidbody* rb = AddBody(rock, true);
    auto* ears = rock->AddComponent<Listener>();
    Steps(app, 10);
    EXPECT_NEAR(rock->transform()->position().y, 3.0f, 1e-5f);
    rb->SetIsKinematic(false);
    // Both changes are needed: the first lets gravity act, and the second makes the rock solid so
    // that the ground can stop it.
    rock->GetComponent<Collider>()->SetIsTrigger(false);
    // The fall of 2.5 m takes about 36 steps, and the rest are for settling.
    Steps(app, 60);
    EXPECT_NEAR(rock->transform()->position().y, 0.5f, 0.02f);
    // The ground contact must be the very first line, so nothing may be reported while the rock is
    // held.
    EXPECT_EQ(ears->Take().rfind("CE Ground", 0), 0u);
}

TEST(CollisionEvents, ReparentingHandsAColliderToTheNewBody) {
    TestApp app;
    GameObject* hook = MakeBox("Hook", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    AddBody(hook, true);
    GameObject* rail = MakeBox("Rail", {3, 0, 0}, {2, 0.2f, 0.2f});
    Steps(app);
    EXPECT_EQ(rail->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // The rail keeps its world position when it changes parent, so it hangs 5 m below the hook
    // from here on.
    rail->transform()->SetParent(hook->transform());
    Steps(app);
    EXPECT_EQ(rail->GetComponent<Collider>()->attachedRigidbody(), hook->GetComponent<Rigidbody>());
    // The rail now travels with the hook, and rays find it there.
    hook->transform()->SetPosition({0, 10, 0});
    RaycastHit hit;
    // No step runs after the hook moves, so the query itself must see the new pose. The rail's
    // centre is now at 5 and its half height is 0.1, hence the hit at 5.1.
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "Rail");
    EXPECT_NEAR(hit.point.y, 5.1f, 1e-3f);
    // Detached in place at height 5, so moving the hook to 30 must not carry it along. The link to
    // the body has to be gone as well, again without a step in between.
    rail->transform()->SetParent(nullptr);
    hook->transform()->SetPosition({0, 30, 0});
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(rail->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_NEAR(hit.point.y, 5.1f, 1e-3f);
}

TEST(CollisionEvents, FrozenRotationAndScaledShapes) {
    TestApp app;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    // A box scaled to 4 m tall falls on one corner edge: with frozen rotation it lands upright.
    GameObject* post = MakeBox("Post", {0, 5, 0}, {1, 1, 1});
    post->transform()->SetLocalScale({1, 4, 1});
    post->transform()->SetEulerAngles({0, 0, 30});
    Rigidbody* rb = AddBody(post, false);
    rb->SetFreezeRotation(true);
    Steps(app, 150);
    // Unfrozen, the post would topple from its corner. The tilt it started with must survive the
    // landing.
    EXPECT_NEAR(post->transform()->eulerAngles().z, 30.0f, 0.01f);
    // Resting on its lowest corner: half the diagonal extent of a 1 x 4 box turned 30 degrees.
    float halfHeight = 0.5f * std::sin(glm::radians(30.0f)) + 2.0f * std::cos(glm::radians(30.0f));
    // The lowest corner is 0.25 + 1.73 = 1.98 m below the centre, which also shows that the
    // collider uses the scaled height of 4 m.
    EXPECT_NEAR(post->transform()->position().y, halfHeight, 0.03f);
}

}  // namespace
