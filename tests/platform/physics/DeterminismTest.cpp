// The same physics scene, stepped in two fresh worlds, does exactly the same thing: every pose bit
// for bit and every trigger and collision callback in the same order.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/physics/PhysicsScene.h"
#include "support/RunDigest.h"

using namespace physics_test;
using railsite::test::RunDigest;
using railsite::test::SameRun;
using railsite::test::TestApp;

namespace {

// A pile of boxes and balls dropped onto the ground and onto each other, through a trigger zone,
// while a kinematic trigger sweeps across the pile.
RunDigest RunPile() {
    RunDigest digest;  // outlives the run, whose objects report to it until they are gone
    TestApp app;
    GameObject::Create("Ground")->AddComponent<GroundCollider>();
    for (int i = 0; i < 36; ++i) {
        const Vector3 at{(i % 6 - 2.5f) * 1.1f, 2.0f + 0.35f * i, (i / 6 - 2.5f) * 1.1f};
        GameObject* go;
        if (i % 3 == 2) {
            go = GameObject::Create("Ball " + std::to_string(i));
            go->transform()->SetPosition(at);
            go->AddComponent<SphereCollider>()->radius = 0.45f;
        } else {
            go = MakeBox("Box " + std::to_string(i), at, {0.8f, 0.6f, 1.0f});
        }
        go->transform()->SetRotation(Quat::Euler(7.0f * i, 13.0f * i, 3.0f * i));
        AddBody(go, false)->mass = 1.0f + static_cast<float>(i % 3);
    }
    MakeBox("Zone", {0, 0.5f, 0}, {3, 1, 3}, true);
    GameObject* sweeper = MakeBox("Sweeper", {-6, 0.6f, 0}, {0.5f, 1.2f, 8}, true);
    AddBody(sweeper, true);

    digest.TapEveryCollider();
    for (int frame = 0; frame < 300; ++frame) {
        sweeper->transform()->SetPosition({-6.0f + 0.04f * static_cast<float>(frame), 0.6f, 0});
        Steps(app);
        digest.AddPoses();
    }
    return digest;
}

TEST(Determinism, APhysicsSceneRepeatsPosesAndCallbacksExactly) {
    const RunDigest first = RunPile();
    const RunDigest second = RunPile();
    std::printf("physics scene digest: %s and %s (%zu callbacks, %lld poses)\n", first.Hex().c_str(),
                second.Hex().c_str(), first.events().size(), first.poses());
    // The run must exercise what it checks: contacts, and triggers entered and left.
    for (const char* kind : {" CE ", " CS ", " CX ", " TE ", " TS ", " TX "}) {
        bool seen = false;
        for (const auto& e : first.events()) seen = seen || e.find(kind) != std::string::npos;
        EXPECT_TRUE(seen) << "no" << kind << "callback in the run";
    }
    EXPECT_TRUE(SameRun(first, second));
}

}  // namespace
