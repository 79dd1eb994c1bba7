// The render components as the render system sees them: which draws a frame gets, where they are,
// the main camera and its screen mapping, debug lines and particle effects.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/TestApp.h"

namespace railsite::test {
namespace {

using namespace platform;

RenderFrame Build() {
    RenderFrame frame;
    RenderSystem::BuildFrame(frame, nullptr);
    return frame;
}

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RenderComponents, MeshRendererDrawsOnlyWhileEnabledAndActive) {
    TestApp app;
    GameObject* go = app.Make("Box");
    auto* mesh = go->AddComponent<MeshRenderer>();
    mesh->color = Color(0.9f, 0.1f, 0.1f);
    app.Frames(1);
    ASSERT_EQ(Build().meshes.size(), 1u);
    EXPECT_EQ(Build().meshes[0].color, Color(0.9f, 0.1f, 0.1f));

    mesh->SetEnabled(false);
    EXPECT_TRUE(Build().meshes.empty());
    mesh->SetEnabled(true);
    GameObject* parent = app.Make("Parent");
    go->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    EXPECT_TRUE(Build().meshes.empty());
    parent->SetActive(true);
    EXPECT_EQ(Build().meshes.size(), 1u);
}

TEST(RenderComponents, MeshMatrixIsObjectTimesMeshOffsetRotationAndSize) {
    TestApp app;
    GameObject* parent = app.Make("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    GameObject* child = app.Make("Child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 2});
    child->transform()->SetLocalScale({2, 2, 2});
    auto* mesh = child->AddComponent<MeshRenderer>();
    mesh->offset = {0, 1, 0};
    mesh->rotation = {0, 0, 90};
    mesh->size = {1, 3, 1};

    const RenderFrame frame = Build();
    ASSERT_EQ(frame.meshes.size(), 1u);
    const Matrix4& m = frame.meshes[0].model;
    // The child sits 2 m along the parent's forward, which the 90 degree turn points along +X.
    ExpectNear(Vector3(m * glm::vec4(0, 0, 0, 1)), {12, 2, 0});
    // The mesh's own 3 m height along Y is laid along -X by its 90 degree roll, doubled by the
    // child's scale, and the yaw turns -X to +Z.
    ExpectNear(Vector3(m * glm::vec4(0, 1, 0, 0)), {0, 0, 6});
}

TEST(RenderComponents, MainCameraIsTheFirstEnabledTaggedOne) {
    TestApp app;
    GameObject* untagged = app.Make("Free");
    untagged->AddComponent<Camera>();
    GameObject* first = app.Make("First");
    first->tag = "MainCamera";
    auto* disabled = first->AddComponent<Camera>();
    GameObject* second = app.Make("Second");
    second->tag = "MainCamera";
    auto* wanted = second->AddComponent<Camera>();
    wanted->fieldOfView = 35;

    disabled->SetEnabled(false);
    EXPECT_EQ(Camera::main(), wanted);
    EXPECT_EQ(Build().camera.fieldOfView, 35);
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::main(), disabled);
    second->SetActive(false);
    first->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Without a main camera any enabled one shows the scene rather than nothing.
    EXPECT_TRUE(Build().drawScene);
}

TEST(RenderComponents, WorldToScreenPointMapsThroughTheScreenSize) {
    TestApp app;
    Screen::width = 1280;
    Screen::height = 720;
    GameObject* go = app.Make("Camera");
    go->tag = "MainCamera";
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 90;
    go->transform()->SetPosition({0, 1, -10});

    struct Case {
        Vector3 world, screen;
    } cases[] = {
        {{0, 1, 0}, {640, 360, 10}},        // straight ahead: the centre, 10 m away
        {{0, 11, 0}, {640, 720, 10}},       // 45 degrees up with a 90 degree view: the top edge
        {{5, 1, -5}, {640 + 360, 360, 5}},  // right: half the half-height to the right (aspect kept)
        {{0, 1, -12}, {640, 360, -2}},      // behind the camera: negative depth
    };
    for (const auto& c : cases) {
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.5f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 0.5f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
    }
    Vector3 origin, direction;
    camera->ScreenPointToRay({640, 360}, origin, direction);
    ExpectNear(direction, {0, 0, 1});
}

TEST(RenderComponents, LightAndSkyReachTheFrame) {
    TestApp app;
    GameObject* sun = app.Make("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.5f;
    GameObject* skyObject = app.Make("Sky");
    auto* sky = skyObject->AddComponent<Sky>();
    sky->skyColor = Color(0.1f, 0.2f, 0.3f);
    sky->SetFloat("_Rotation", 45);

    const RenderFrame frame = Build();
    ExpectNear(frame.light.direction, {0, -1, 0});
    EXPECT_EQ(frame.light.intensity, 0.5f);
    EXPECT_EQ(frame.skyColor, Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(Sky::current()->GetFloat("_Rotation"), 45);
    EXPECT_EQ(app.log().Warnings(), 0);
    sky->SetFloat("_Tint", 1);
    sky->SetFloat("_Tint", 1);
    EXPECT_EQ(app.log().Warnings(), 1);  // once per unknown property, not per frame
}

TEST(RenderComponents, DebugLinesShowOnlyInTheOverlayAndExpire) {
    TestApp app;
    RenderSystem system;
    app.engine().AddSystem(&system);
    Debug::DebugLines().clear();
    Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::Yellow(), 0.5f);
    EXPECT_TRUE(Build().lines.empty());

    app.input().keys = {"f3"};
    app.Frames(1);
    app.input().keys.clear();
    ASSERT_TRUE(RenderSystem::DebugOverlay());
    EXPECT_EQ(Build().lines.size(), 1u);
    app.Frames(40);  // past the half second
    EXPECT_TRUE(Build().lines.empty());
    EXPECT_TRUE(Debug::DebugLines().empty());
    app.engine().RemoveSystem(&system);
}

TEST(RenderComponents, ParticlesLiveTheirLifetimeWithoutTouchingTheGamesRandomSequence) {
    Random::InitState(7);
    const float expected[3] = {Random::value(), Random::value(), Random::value()};

    TestApp app;
    Random::InitState(7);
    GameObject* go = app.Make("Blast");
    auto* blast = go->AddComponent<ParticleEffect>();
    blast->preset = "Explosion";
    blast->lifetime = 0.5f;
    blast->Restart();  // OnEnable ran before the fields were set
    EXPECT_EQ(blast->ParticleCount(), 40);
    app.Frames(3);
    EXPECT_GT(Build().particles.size(), 0u);
    app.Frames(60);
    EXPECT_EQ(blast->ParticleCount(), 0);  // a burst does not emit again
    for (float e : expected) EXPECT_EQ(Random::value(), e);

    auto* dust = go->AddComponent<ParticleEffect>();
    dust->rate = 30;
    dust->duration = 1;
    app.Frames(30);
    EXPECT_NEAR(dust->ParticleCount(), 15, 2);
    go->SetActive(false);
    EXPECT_EQ(dust->ParticleCount(), 0);
}

}  // namespace
}  // namespace railsite::test
