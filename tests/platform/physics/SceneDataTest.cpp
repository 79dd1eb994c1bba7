// Physics components from scene data: their field names, a reload of the scene, and clones.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/kit/VehicleController.h"
#include "platform/physics/PhysicsScene.h"

using namespace physics_test;
using railsite::test::TempDir;
using railsite::test::TestApp;

namespace {

const char* kScene = R"({ "scene": "PhysicsData", "objects": [
  { "name": "Ground", "components": [ { "type": "GroundCollider", "size": [50, 1, 50], "friction": 0.8 } ] },
  { "name": "Zone", "position": [0, 1, 0], "components": [
      { "type": "BoxCollider", "size": [4, 2, 4], "center": [0, 0, 0], "isTrigger": true } ] },
  { "name": "Rock", "position": [0, 4, 0], "components": [
      { "type": "Rigidbody", "mass": 800, "drag": 0.1, "angularDrag": 0.2, "isKinematic": false,
        "useGravity": true, "freezeRotation": false, "centerOfMass": [0, -0.2, 0], "sleepThreshold": 0.01 },
      { "type": "SphereCollider", "radius": 0.5, "center": [0, 0, 0], "bounciness": 0 } ] },
  { "name": "Worker", "position": [5, 0, 0], "components": [
      { "type": "Rigidbody", "mass": 80, "freezeRotation": true },
      { "type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "direction": 1, "center": [0, 0.9, 0] } ] },
  { "name": "Cart", "position": [-8, 0.2, 0], "components": [
      { "type": "Rigidbody", "mass": 2000 },
      { "type": "BoxCollider", "size": [2, 1, 3], "center": [0, 1.2, 0] },
      { "type": "VehicleController", "model": "Wheels", "canControl": false, "engineForce": 9000,
        "wheelPositions": [[-0.9, 0.4, 1.1], [0.9, 0.4, 1.1], [-0.9, 0.4, -1.1], [0.9, 0.4, -1.1]],
        "wheelRadius": 0.4, "suspensionRestLength": 0.3, "suspensionStiffness": 40, "maxSpeed": 4,
        "maxSteerAngle": 30, "brakeForce": 3000 } ] } ] })";

// Loads the same file twice in one app, so the second pass also checks that nothing left from the
// first scene disturbs the new one.
TEST(PhysicsSceneData, LoadsRunsAndReloads) {
    TestApp app;
    std::string file = TempDir("physics-scene") + "/PhysicsData.json";
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before LoadScene reads the file.
    std::ofstream(file) << kScene;
    for (int load = 0; load < 2; ++load) {
        app.LoadScene(file);
        // Rock falls 3.5 m, which takes a little under a second, so two seconds leave time for it
        // to settle.
        app.Seconds(2.0f);
        GameObject* rock = GameObject::Find("Rock");
        ASSERT_NE(rock, nullptr);
        EXPECT_NEAR(rock->transform()->position().y, 0.5f, 0.02f);  // the mass moved, not the shape
        EXPECT_NEAR(GameObject::Find("Worker")->transform()->position().y, 0.0f, 0.02f);
        auto* cart = GameObject::Find("Cart")->GetComponent<VehicleController>();
        // An ASSERT on the count shows that the nested array of positions was read in full, one
        // entry for each wheel.
        ASSERT_EQ(cart->wheelPositions.size(), 4u);
        EXPECT_LT(std::fabs(cart->ForwardSpeed()), 0.05f);
    }
    // The log is checked once after both loads, so a complaint from either of them fails the test,
    // and its texts are printed.
    EXPECT_EQ(app.log().Warnings(), 0) << ::testing::PrintToString(app.log().Texts());
    EXPECT_EQ(app.log().Errors(), 0);
}

// The copy starts at x = 3, y = 4 and gets 100 steps of 0.02 s, two seconds, to land beside the
// crate. Each must keep its own x.
TEST(PhysicsSceneData, ClonesAreBodiesOfTheirOwn) {
    TestApp app;
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    AddBody(crate, false);
    Steps(app, 5);
    GameObject* copy = Instantiate(crate, Vector3(3, 4, 0), Quat::Identity());
    Steps(app, 100);
    EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(copy->transform()->position().x, 3.0f, 0.02f);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 0.02f);
    // The copy's collider must not be tied to the body of the original; if it were, the two
    // objects would move as one.
    EXPECT_NE(copy->GetComponent<Collider>()->attachedRigidbody(), crate->GetComponent<Rigidbody>());
}

}  // namespace
