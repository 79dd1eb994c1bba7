// Driving a machine on flat ground with each model: forward, reverse, left and right turns, and the
// brakes that hold it when its control is switched off. Facing +Z, left is towards -X.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/DrivingInput.h"
#include "platform/kit/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::TestApp;

namespace {

struct Manoeuvre {
    const char* name;
    std::set<std::string> keys;
    float travel;   // +1 forward, -1 backward along the machine
    float turning;  // +1 right (clockwise from above), -1 left, 0 straight
};



void PrintTo(const Manoeuvre& m, std::ostream* os) {
    *os << m.name;
}

/// Heading about the up axis in degrees, growing clockwise seen from above.
float Heading(const Transform& t) {
    return std::atan2(t.forward().x, t.forward().z) * Mathf::Rad2Deg;
}

class Driving : public ::testing::TestWithParam<std::tuple<const char*, Manoeuvre>> {
protected:
    GameObject* MakeMachine(const std::string& model) {
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<GroundCollider>();
        GameObject* machine = GameObject::Create("Machine");
        machine->transform()->SetPosition({0, 0.1f, 0});
        auto* rb = machine->AddComponent<Rigidbody>();
        rb->mass = 3000;
        auto* hull = machine->AddComponent<BoxCollider>();
        hull->SetSize({2.4f, 1.0f, 4.5f});
        hull->SetCenter({0, 1.3f, 0});
        // The wheels' visuals: the front left one is checked for steering.
        GameObject* frontLeft = GameObject::Create("Front Left", machine->transform());
        frontLeft->transform()->SetLocalPosition({-1.1f, 0.45f, 1.6f});
        auto* vc = machine->AddComponent<VehicleController>();
        vc->model = model;
        vc->engineForce = 20000;
        vc->maxSpeed = 5;
        vc->maxSteerAngle = model == std::string("Tracks") ? 40.0f : 30.0f;
        vc->wheelPositions = {
            {-1.1f, 0.45f, 1.6f}, {1.1f, 0.45f, 1.6f}, {-1.1f, 0.45f, -1.6f}, {1.1f, 0.45f, -1.6f}};
        vc->wheelVisuals = {Ref<GameObject>(frontLeft)};
        vc->canControl = true;
        return machine;
    }
};

TEST_P(Driving, GoesWhereTheKeysSayStaysUprightAndStopsWhenControlIsOff) {
    const auto& [model, m] = GetParam();
    TestApp app;
    GameObject* machine = MakeMachine(model);
    auto* vc = machine->GetComponent<VehicleController>();
    Transform* t = machine->transform();
    app.Seconds(1.0f);
    Vector3 start = t->position();
    Vector3 v = machine->GetComponent<Rigidbody>()->velocity();
    EXPECT_LT(glm::length(v), 0.05f) << "it moves at rest";

    app.input().keys = m.keys;
    float lowestUp = 1.0f, turned = 0.0f, last = Heading(*t);
    for (int i = 0; i < 4 * 60; ++i) {
        app.Frames(1);
        lowestUp = std::min(lowestUp, t->up().y);
        turned += Mathf::DeltaAngle(last, Heading(*t));
        last = Heading(*t);
    }
    // Straight runs stay on the line they started on; turns go the way of the key.
    Vector3 moved = t->position() - start;
    if (m.turning == 0.0f) {
        EXPECT_GT(moved.z * m.travel, 6.0f);
        EXPECT_LT(std::fabs(moved.x), 0.3f);
        EXPECT_LT(std::fabs(turned), 3.0f);
    } else {
        EXPECT_GT(turned * m.turning, 45.0f) << turned;
        EXPECT_GT(moved.x * m.turning, 2.0f) << moved.x;
    }
    EXPECT_GT(lowestUp, 0.95f) << "it tipped";
    float speed = vc->ForwardSpeed() * m.travel;
    EXPECT_GT(speed, 1.0f);
    EXPECT_LT(speed, 5.3f) << "faster than its top speed";
    if (m.turning != 0.0f && std::string(model) == "Wheels") {
        // The front wheel's visual is steered with the wheels (its axle turns; rolling leaves it).
        Vector3 axle =
            GameObject::Find("Machine/Front Left")->transform()->localRotation() * Vector3(1, 0, 0);
        EXPECT_GT(-axle.z * m.turning, 0.4f) << axle.z;
    }

    // Nobody drives it any more: the brakes hold, whatever keys are still down.
    vc->SetCanControl(false);
    app.Seconds(3.0f);
    Vector3 held = t->position();
    app.Seconds(1.0f);
    EXPECT_LT(glm::length(t->position() - held), 0.03f);
    EXPECT_LT(std::fabs(vc->ForwardSpeed()), 0.1f);
}

const Manoeuvre kManoeuvres[] = {
    {"Forward", {"w"}, 1, 0},
    {"Reverse", {"s"}, -1, 0},
    {"ForwardLeft", {"w", "a"}, 1, -1},
    {"ForwardRight", {"up", "right"}, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Models, Driving,
                         ::testing::Combine(::testing::Values("Wheels", "Tracks"),
                                            ::testing::ValuesIn(kManoeuvres)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

TEST(DrivingInput, KeysStickAndPanelMergeIntoOneRange) {
    TestApp app;
    app.input().keys = {"w", "up", "a"};
    app.input().axes["Horizontal"] = -0.5f;
    app.Frames(1);
    EXPECT_FLOAT_EQ(DrivingInput::Throttle(), 1.0f);
    EXPECT_FLOAT_EQ(DrivingInput::Steer(), -1.0f);
    EXPECT_FLOAT_EQ(DrivingInput::Brake(), 0.0f);

    app.input().keys = {"space"};
    app.input().axes["Horizontal"] = 0.25f;
    app.Frames(1);
    DrivingInput::SetPanelHeld(DrivingInput::PanelButton::Reverse, true);
    EXPECT_FLOAT_EQ(DrivingInput::Throttle(), -1.0f);
    EXPECT_FLOAT_EQ(DrivingInput::Steer(), 0.25f);
    EXPECT_FLOAT_EQ(DrivingInput::Brake(), 1.0f);
    DrivingInput::Reset();
    EXPECT_FLOAT_EQ(DrivingInput::Throttle(), 0.0f);
}

}  // namespace
