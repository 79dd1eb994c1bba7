// Trigger callbacks: which pairs produce them, their order over fixed steps, and what happens when a
// collider leaves the world while it is inside a trigger.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PhysicsScene.h"

using namespace physics_test;
using railsite::test::TestApp;

namespace {

struct Visitor {
    const char* name;
    std::function<void(GameObject*)> setUp;  // makes the visitor kinematic, dynamic, or leaves it static
    bool heard;
};

void PrintTo(const Visitor& c, std::ostream* os) { *os << c.name; }


class TriggerSequence : public ::testing::TestWithParam<Visitor> {};

TEST_P(TriggerSequence, EnterThenStayEveryStepThenExit) {
    TestApp app;
    GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneEars = zone->AddComponent<Listener>();
    GameObject* visitor = MakeBox("Visitor", {10, 0, 0}, {1, 1, 1});
    GetParam().setUp(visitor);
    auto* visitorEars = visitor->AddComponent<Listener>();
    Steps(app, 2);
    EXPECT_EQ(zoneEars->Take(), "");

    visitor->transform()->SetPosition({0.5f, 0, 0});
    Steps(app);
    std::string enter = GetParam().heard ? "TE Visitor" : "";
    EXPECT_EQ(zoneEars->Take(), enter);
    EXPECT_EQ(visitorEars->Take(), GetParam().heard ? "TE Zone" : "");

    Steps(app, 3);
    EXPECT_EQ(zoneEars->Take(), GetParam().heard ? "TS Visitor,TS Visitor,TS Visitor" : "");
    EXPECT_EQ(visitorEars->Take(), GetParam().heard ? "TS Zone,TS Zone,TS Zone" : "");

    visitor->transform()->SetPosition({10, 0, 0});
    Steps(app, 2);
    EXPECT_EQ(zoneEars->Take(), GetParam().heard ? "TX Visitor" : "");
    EXPECT_EQ(visitorEars->Take(), GetParam().heard ? "TX Zone" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Visitors, TriggerSequence,
    ::testing::Values(Visitor{"Kinematic", [](GameObject* go) { AddBody(go, true); }, true},
                      Visitor{"Dynamic", [](GameObject* go) { AddBody(go, false, false); }, true},
                      Visitor{"StaticCollider", [](GameObject*) {}, false},
                      Visitor{"StaticTrigger",
                              [](GameObject* go) { go->GetComponent<Collider>()->SetIsTrigger(true); },
                              false},
                      Visitor{"TriggerOnKinematicBody",
                              [](GameObject* go) {
                                  go->GetComponent<Collider>()->SetIsTrigger(true);
                                  AddBody(go, true);
                              },
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerEvents, ThinTriggerSeesABodyOnlyWhileTheyReallyOverlap) {
    TestApp app;
    // A 2 cm slab: its bounding box with margins would reach well past it.
    GameObject* slab = MakeBox("Slab", {0, 0, 0}, {4, 0.02f, 4}, true);
    auto* ears = slab->AddComponent<Listener>();
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    AddBody(ball, true);
    ball->transform()->SetPosition({0, 0.53f, 0});
    Steps(app, 2);
    EXPECT_EQ(ears->Take(), "");
    ball->transform()->SetPosition({0, 0.49f, 0});
    Steps(app);
    EXPECT_EQ(ears->Take(), "TE Ball");
}

TEST(TriggerEvents, CallbacksReachTheBodyObjectOfAChildCollider) {
    TestApp app;
    GameObject* zone = MakeBox("Zone", {3, 0, 0}, {1, 1, 1}, true);
    auto* zoneEars = zone->AddComponent<Listener>();
    GameObject* machine = GameObject::Create("Machine");
    AddBody(machine, true);
    auto* machineEars = machine->AddComponent<Listener>();
    GameObject* arm = MakeBox("Arm", {10, 0, 0}, {1, 1, 1}, false, machine->transform());
    auto* armEars = arm->AddComponent<Listener>();
    Steps(app);
    EXPECT_EQ(arm->GetComponent<Collider>()->attachedRigidbody(), machine->GetComponent<Rigidbody>());
    EXPECT_EQ(zoneEars->Take(), "");

    // The arm swings into the zone relative to its body; the body itself does not move.
    arm->transform()->SetLocalPosition({3, 0, 0});
    Steps(app);
    EXPECT_EQ(zoneEars->Take(), "TE Arm");
    EXPECT_EQ(armEars->Take(), "TE Zone");
    EXPECT_EQ(machineEars->Take(), "TE Zone");

    // Moving the body carries the arm out.
    machine->transform()->SetPosition({0, 5, 0});
    Steps(app);
    EXPECT_EQ(zoneEars->Take(), "TX Arm");
    EXPECT_EQ(machineEars->Take(), "TX Zone");
}

TEST(TriggerEvents, SwitchingIsTriggerEndsTheContactAndStartsAnOverlap) {
    TestApp app;
    GameObject* floor = MakeBox("Floor", {0, 0, 0}, {6, 1, 6});
    GameObject* crate = MakeBox("Crate", {0, 1.2f, 0}, {1, 1, 1});
    AddBody(crate, false);
    auto* ears = crate->AddComponent<Listener>();
    Steps(app, 25);
    std::string settled = ears->Take();
    EXPECT_EQ(settled.rfind("CE Floor", 0), 0u) << settled;
    EXPECT_EQ(settled.find("CX"), std::string::npos) << settled;

    floor->GetComponent<Collider>()->SetIsTrigger(true);
    Steps(app);
    EXPECT_EQ(ears->Take(), "CX Floor,TE Floor");
    Steps(app, 40);
    EXPECT_LT(crate->transform()->position().y, -0.5f);  // nothing holds it up any more
}

struct Leaving {
    const char* name;
    std::function<void(GameObject*)> leave;
    const char* zoneHears;     // the trigger's side
    const char* visitorHears;  // the side that left
};

void PrintTo(const Leaving& c, std::ostream* os) { *os << c.name; }


class LeavingWhileInside : public ::testing::TestWithParam<Leaving> {};

TEST_P(LeavingWhileInside, ExitComesAtOnceAndNothingAfter) {
    TestApp app;
    GameObject* zone = MakeBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneEars = zone->AddComponent<Listener>();
    // The visitor's listener lives on a separate object (its body's), so it outlives a destroyed
    // collider object.
    GameObject* carrier = GameObject::Create("Carrier");
    AddBody(carrier, true);
    // A handle: one of the ways to leave destroys the carrier, and its listener with it.
    Ref<Listener> carrierEars(carrier->AddComponent<Listener>());
    auto heard = [&] { return carrierEars ? carrierEars->Take() : std::string(); };
    GameObject* visitor = MakeBox("Visitor", {0, 0, 0}, {1, 1, 1}, false, carrier->transform());
    Steps(app, 2);
    EXPECT_EQ(zoneEars->Take(), "TE Visitor,TS Visitor");
    heard();

    GetParam().leave(visitor);
    app.Frames(1, 0.0f);  // the end of a frame, without a step: deferred destroys happen here
    EXPECT_EQ(zoneEars->Take(), GetParam().zoneHears);
    EXPECT_EQ(heard(), GetParam().visitorHears);
    Steps(app, 3);
    EXPECT_EQ(zoneEars->Take(), "");
    EXPECT_EQ(heard(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingWhileInside,
    ::testing::Values(
        Leaving{"ColliderDisabled", [](GameObject* go) { go->GetComponent<Collider>()->SetEnabled(false); },
                "TX Visitor", "TX Zone"},
        Leaving{"ObjectDeactivated", [](GameObject* go) { go->SetActive(false); }, "TX Visitor", "TX Zone"},
        Leaving{"ObjectDestroyed", [](GameObject* go) { Destroy(go); }, "TX Visitor", "TX Zone"},
        Leaving{"BodyObjectDestroyed", [](GameObject* go) { Destroy(go->parentObject()); }, "TX Visitor",
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Handlers that tear the world apart while it delivers.
class Vandal final : public Behaviour {
public:
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        if (onEnter) onEnter(other);
    }
};

TEST(TriggerEvents, HandlersMayDisableDestroyAndReparentDuringDelivery) {
    TestApp app;
    GameObject* zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* vandal = zone->AddComponent<Vandal>();
    auto* zoneEars = zone->AddComponent<Listener>();
    std::vector<GameObject*> visitors;
    for (int i = 0; i < 4; ++i) {
        GameObject* v =
            MakeBox("V" + std::to_string(i), {10.0f + 3.0f * static_cast<float>(i), 0, 0}, {1, 1, 1});
        AddBody(v, true);
        visitors.push_back(v);
    }
    GameObject* shelf = GameObject::Create("Shelf");
    vandal->onEnter = [&](Collider& other) {
        // Every visitor that arrives wrecks the rest of this step's deliveries.
        for (GameObject* v : visitors) {
            if (v->name == "V1") v->SetActive(false);
            if (v->name == "V2") Destroy(v);
            if (v->name == "V3") v->GetComponent<Collider>()->SetIsTrigger(true);
        }
        other.transform()->SetParent(shelf->transform());
        zone->GetComponent<Collider>()->SetEnabled(false);
    };
    Steps(app);
    for (GameObject* v : visitors) v->transform()->SetPosition({0, 0, 0});
    Steps(app, 3);
    // The first delivery disabled the zone: it heard one Enter and then Exits for what had entered.
    std::string heard = zoneEars->Take();
    EXPECT_EQ(heard.find("TS"), std::string::npos) << heard;
    EXPECT_FALSE(zone->GetComponent<Collider>()->enabled());
}

}  // namespace
