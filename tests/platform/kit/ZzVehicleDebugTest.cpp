/*
 * Prints the motion of a driven machine and of dropped capsules to standard output, for reading by
 * eye; neither test asserts anything. The first test takes its ground, vehicle model, keys and
 * print interval from environment variables, then lets the machine settle, drives it and switches
 * its control off. The second drops three capsules, lists where they come to rest and casts two
 * rays at the ground.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Physics.h"
#include "platform/core/Engine.h"
#include "support/TestApp.h"
using namespace platform;
TEST(ZzVehicleDebug, Print) {
    railsite::test::TestApp app;
    GameObject* ground = GameObject::Create("Ground");
    // Setting SMALL to anything swaps the ground for a 40 m box whose top is also at y = 0 (centre
    // at -0.5, height 1).
    if (getenv("SMALL")) { auto* g = ground->AddComponent<BoxCollider>(); g->SetSize({40, 1, 40}); g->SetCenter({0, -0.5f, 0}); } else ground->AddComponent<GroundCollider>();
    GameObject* machine = GameObject::Create("Machine");
    machine->transform()->SetPosition({0, 0.1f, 0});
    auto* rb = machine->AddComponent<Rigidbody>();
    rb->mass = 3000;
    auto* hull = machine->AddComponent<BoxCollider>();
    hull->SetSize({2.4f, 1.0f, 4.5f});
    hull->SetCenter({0, 1.3f, 0});
    auto* vc = machine->AddComponent<VehicleController>();
    vc->model = getenv("MODEL") ? getenv("MODEL") : "Wheels";
    vc->engineForce = 20000; vc->maxSpeed = 5; vc->maxSteerAngle = 30;
    vc->wheelPositions = {{-1.1f, 0.45f, 1.6f}, {1.1f, 0.45f, 1.6f}, {-1.1f, 0.45f, -1.6f}, {1.1f, 0.45f, -1.6f}};
    vc->canControl = true;
    const char* keys = getenv("KEYS");
    for (int i = 0; i < 360; ++i) {
        // After 60 frames of settling, each character of KEYS becomes a held key of its own: "wa"
        // holds w and a. Longer key names such as "up" cannot be given this way.
        if (i == 60 && keys) { std::string k = keys; for (char c : k) app.input().keys.insert(std::string(1, c)); }
        // The keys stay held, so the last 60 frames show the machine with control off.
        if (i == 300) vc->SetCanControl(false);
        app.Frames(1);
        if (i % (getenv("EVERY") ? atoi(getenv("EVERY")) : 6) == 0) {
            auto p = machine->transform()->position(); auto v = rb->velocity();
            printf("%3d p=(%.3f %.3f %.3f) v=(%.3f %.3f %.3f) up=%.3f fwd=(%.2f %.2f) sp=%.2f\n", i, p.x, p.y, p.z, v.x, v.y, v.z, machine->transform()->up().y, machine->transform()->forward().x, machine->transform()->forward().z, vc->ForwardSpeed());
        }
    }
}
TEST(ZzVehicleDebug, Capsule) {
    railsite::test::TestApp app;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<GroundCollider>();
    for (int k = 0; k < 3; ++k) {
        GameObject* w = GameObject::Create("W");
        w->transform()->SetPosition({float(k) * 50.0f, 1, 0});
        // The centre offset is half the height, so the object's position is at the capsule's foot
        // and the resting height printed should be near 0, not 0.9.
        auto* c = w->AddComponent<CapsuleCollider>(); c->radius = 0.35f; c->height = 1.8f; c->center = {0, 0.9f, 0};
        auto* rb = w->AddComponent<Rigidbody>(); rb->mass = 80; rb->SetFreezeRotation(true);
    }
    app.Seconds(3);
    for (auto* rb : FindObjectsOfType<Rigidbody>()) { auto p = rb->transform()->position(); printf("capsule rests at %.4f (x=%.0f) v=%.4f\n", p.y, p.x, rb->velocity().y); }
    RaycastHit hit; Physics::Raycast({3, 5, 7}, {0, -1, 0}, hit); printf("ray hit distance %.4f\n", hit.distance);
    Physics::Raycast({300, 5, 7}, {0.1f, -1, 0}, hit); printf("ray hit y %.4f\n", hit.point.y);
}
