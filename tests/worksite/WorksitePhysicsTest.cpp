// The physics world, not the test, delivers the contacts: a rock landing on the terrain and a rail
// falling into a drop area.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestApp.h"
#include "worksite/RailCheck.h"
#include "worksite/RockDropCheck.h"

using namespace platform;
using railsite::RailCheck;
using railsite::RockDropCheck;
using railsite::test::TestApp;

namespace {

// Drops two tagged boxes with rigid bodies and lets two seconds of simulation bring about the
// contacts, without calling a handler. The rock has to land on solid ground, while the rail has to
// enter a trigger box, so both kinds of contact are covered.
GameObject* Falling(TestApp& app, const std::string& name, const std::string& tag, const Vector3& at) {
    GameObject* go = app.Make(name);
    go->tag = tag;
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    go->AddComponent<Rigidbody>();
    return go;
}

}  // namespace

TEST(WorksitePhysics, ContactsFromTheWorldReachTheSiteComponents) {
    TestApp app;
    GameObject* ground = app.Make("Ground");
    ground->tag = "Terrain";
    ground->AddComponent<GroundCollider>();

    Falling(app, "Rock", "MediumRock", {0, 2, 0})->AddComponent<RockDropCheck>();

    GameObject* areaObject = app.Make("Drop area");
    // Ten units along x keep the rail and its area well clear of the rock falling at x = 0.
    areaObject->transform()->SetPosition({10, 1, 0});
    auto* areaBox = areaObject->AddComponent<BoxCollider>();
    areaBox->SetSize({3, 2, 3});
    // As a trigger the box reports the rail's entry without holding it up. A solid box would stop
    // it on top instead.
    areaBox->SetIsTrigger(true);
    auto* area = areaObject->AddComponent<RailCheck>();
    GameObject* rail = Falling(app, "Rail", "Rail", {10, 5, 0});

    app.Seconds(2.0f);
    // The counter belongs to the class, not to this rock, so expecting exactly 1 relies on it
    // being zero when the test begins.
    EXPECT_EQ(RockDropCheck::FallCount, 1);
    EXPECT_EQ(area->railCount, 1);
    EXPECT_EQ(rail->transform()->parent(), nullptr);
}
