// The drag orbit camera (drag rules over the UI, gains, pitch clamp, the line cast that pulls the
// camera in) and the vehicle's orbit configuration with its ground report.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cameras/DragMouseConfig.h"
#include "cameras/DragMouseOrbit.h"
#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/LevelFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::DragMouseConfig;
using railsite::DragMouseOrbit;
using railsite::test::LevelFixture;
using railsite::test::TestApp;

namespace {

constexpr Vector2 kOverPanel{100.0f, 360.0f};  // the panel covers the left quarter of the screen
constexpr Vector2 kOverScene{1000.0f, 360.0f};

// A target at the origin and the camera orbiting it, enabled from the pose given.
struct Rig {
    Rig(TestApp& app, const Vector3& cameraEuler = Vector3(10, 0, 0),
        const Vector3& cameraAt = Vector3(0, 0, -5))
        : app(app) {
        target = app.Make("Target");
        camera = app.Make("Main Camera");
        camera->transform()->SetPosition(cameraAt);
        camera->transform()->SetEulerAngles(cameraEuler);
        orbit = camera->AddComponent<DragMouseOrbit>();
        orbit->SetEnabled(false);
        orbit->target = target->transform();
    }

    void Enable() { orbit->SetEnabled(true); }

    // A panel over the left quarter of the screen and the event system that sees it.
    void AddPanel() {
        events = app.Make("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = app.Make("Canvas");
        canvas->AddComponent<RectTransform>();
        auto* c = canvas->AddComponent<Canvas>();
        c->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
        panel = app.Make("Panel", canvas->transform());
        auto* rect = panel->AddComponent<RectTransform>();
        rect->anchorMin = Vector2(0, 0);
        rect->anchorMax = Vector2(0.25f, 1);
        rect->sizeDelta = Vector2(0, 0);
        panel->AddComponent<Image>();
    }

    /// One frame with the pointer at `at`, the primary button as given and a pointer movement.
    void Frame(const Vector2& at, bool held, float mouseX = 0.0f, float mouseY = 0.0f) {
        InputFrame& in = app.input();
        in.pointer = at;
        in.buttons = held ? 1 : 0;
        in.axes["Mouse X"] = mouseX;
        in.axes["Mouse Y"] = mouseY;
        app.Frames(1);
    }

    TestApp& app;
    GameObject* target;
    GameObject* camera;
    DragMouseOrbit* orbit;
    EventSystem* events = nullptr;
    GameObject* panel = nullptr;
};

}  // namespace

TEST(DragMouseOrbit, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, expected;
    };
    for (const Case& c : {Case{45, 45}, Case{350, 80}, Case{-370, -10}, Case{370, 10}, Case{-30, -20},
                          Case{725, 80}, Case{-361, -1}}) {
        EXPECT_FLOAT_EQ(DragMouseOrbit::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
    }
}

TEST(DragMouseOrbit, DragGainsGrowWithDistanceOnlyHorizontallyAndStartAFrameAfterThePress) {
    TestApp app;
    Rig rig(app);
    rig.Enable();
    EXPECT_NEAR(rig.orbit->rotationXAxis, 10.0f, 1e-3f);
    EXPECT_NEAR(rig.orbit->rotationYAxis, 0.0f, 1e-3f);

    rig.Frame(kOverScene, true, 1.0f, 1.0f);  // the press itself adds nothing
    EXPECT_TRUE(rig.orbit->dragging);
    EXPECT_FLOAT_EQ(rig.orbit->velocityX, 0.0f);
    const float yaw = rig.orbit->rotationYAxis, pitch = rig.orbit->rotationXAxis;

    rig.Frame(kOverScene, true, 1.0f, 1.0f);
    EXPECT_NEAR(rig.orbit->rotationYAxis - yaw, 2.0f * 1.0f * 5.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(pitch - rig.orbit->rotationXAxis, 2.0f * 1.0f * 0.02f, 1e-5f);
    // Damped after use, by the frame time.
    EXPECT_NEAR(rig.orbit->velocityX, 0.2f * (1.0f - 2.0f / 60.0f), 1e-5f);
    EXPECT_NEAR(rig.orbit->velocityY, 0.04f * (1.0f - 2.0f / 60.0f), 1e-5f);

    // The camera sits on the sphere, looking at the target.
    const Transform* cam = rig.camera->transform();
    EXPECT_NEAR(Vec3::Distance(cam->position(), Vector3(0, 0, 0)), 5.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(cam->forward(), glm::normalize(-cam->position())), 1.0f, 1e-4f);

    rig.Frame(kOverScene, false);
    EXPECT_FALSE(rig.orbit->dragging);
    // Inertia keeps turning after the release, more slowly each frame.
    const float before = rig.orbit->rotationYAxis;
    rig.Frame(kOverScene, false);
    EXPECT_GT(rig.orbit->rotationYAxis, before);
}

TEST(DragMouseOrbit, PitchStaysWithinItsLimitsAndYawGrowsWithoutWrapping) {
    TestApp app;
    Rig rig(app);
    rig.Enable();
    rig.Frame(kOverScene, true);
    for (int i = 0; i < 60; ++i) rig.Frame(kOverScene, true, 5.0f, 40.0f);
    EXPECT_FLOAT_EQ(rig.orbit->rotationXAxis, -20.0f);
    EXPECT_GT(rig.orbit->rotationYAxis, 360.0f);
    for (int i = 0; i < 60; ++i) rig.Frame(kOverScene, true, 5.0f, -40.0f);
    EXPECT_FLOAT_EQ(rig.orbit->rotationXAxis, 80.0f);
    EXPECT_GT(rig.orbit->rotationYAxis, 720.0f);
}

TEST(DragMouseOrbit, EnablingFreezesTheRotationOfTheCamerasBody) {
    TestApp app;
    Rig rig(app);
    auto* body = rig.camera->AddComponent<Rigidbody>();
    ASSERT_FALSE(body->freezeRotation());
    rig.Enable();
    EXPECT_TRUE(body->freezeRotation());
}

TEST(DragMouseOrbit, PitchReadAsThreeHundredFiftyClampsToTheTop) {
    TestApp app;
    Rig rig(app, Vector3(-10, 0, 0));
    rig.Enable();
    EXPECT_NEAR(rig.orbit->rotationXAxis, 350.0f, 1e-3f);
    rig.Frame(kOverScene, false);
    EXPECT_FLOAT_EQ(rig.orbit->rotationXAxis, 80.0f);
}

TEST(DragMouseOrbit, PointerOverTheUIStartsNoDragAddsNoVelocityAndEndsNoDrag) {
    TestApp app;
    Rig rig(app);
    rig.AddPanel();
    rig.Enable();

    rig.Frame(kOverPanel, false);
    EXPECT_TRUE(rig.orbit->IsPointerOverUIObject());
    rig.Frame(kOverPanel, true);  // a touch that starts on a control
    EXPECT_FALSE(rig.orbit->dragging);
    rig.Frame(kOverPanel, false);

    rig.Frame(kOverScene, true);
    EXPECT_FALSE(rig.orbit->IsPointerOverUIObject());
    EXPECT_TRUE(rig.orbit->dragging);
    const float yaw = rig.orbit->rotationYAxis;
    rig.Frame(kOverPanel, true, 3.0f, 0.0f);  // moving over the panel adds nothing
    EXPECT_TRUE(rig.orbit->dragging);
    EXPECT_FLOAT_EQ(rig.orbit->velocityX, 0.0f);
    EXPECT_FLOAT_EQ(rig.orbit->rotationYAxis, yaw);

    rig.Frame(kOverPanel, false);  // released over the panel: still dragging
    EXPECT_TRUE(rig.orbit->dragging);
    rig.Frame(kOverScene, false);
    EXPECT_TRUE(rig.orbit->dragging);
    rig.Frame(kOverScene, true);
    rig.Frame(kOverScene, false);
    EXPECT_FALSE(rig.orbit->dragging);
}

namespace {

// Holds a UI element selected from each frame's update on, as keyboard navigation would: a press
// on the scene clears the selection in the UI's own input step, before the orbit looks.
class KeepSelected final : public Behaviour {
public:
    Ref<GameObject> element;
    void Update() override {
        if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(element.Get());
    }
};

}  // namespace

TEST(DragMouseOrbit, ASelectedElementBlocksDragsUntilTheSelectionClears) {
    TestApp app;
    Rig rig(app);
    rig.AddPanel();
    rig.Enable();
    auto* keep = app.Make("Navigator")->AddComponent<KeepSelected>();
    keep->element = rig.panel;
    rig.Frame(kOverScene, true);
    EXPECT_FALSE(rig.orbit->dragging);
    rig.Frame(kOverScene, true, 3.0f);
    EXPECT_FLOAT_EQ(rig.orbit->velocityX, 0.0f);
    rig.Frame(kOverScene, false);

    keep->SetEnabled(false);
    rig.Frame(kOverScene, true);
    EXPECT_EQ(rig.events->currentSelectedGameObject(), nullptr);
    EXPECT_TRUE(rig.orbit->dragging);

    // Nor does a release end the drag while an element is selected.
    keep->SetEnabled(true);
    rig.Frame(kOverScene, true);
    rig.Frame(kOverScene, false);
    EXPECT_TRUE(rig.orbit->dragging);
}

TEST(DragMouseOrbit, BlockingWallShortensTheDistanceAndTheShorteningSticks) {
    TestApp app;
    GameObject* wall = app.Make("Wall");
    wall->layer = 9;
    wall->transform()->SetPosition(Vector3(0, 0, -2));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(10, 10, 0.02f));
    Rig rig(app, Vector3(0, 0, 0));
    rig.orbit->Layermask.value = 1 << 9;
    app.Frames(2);
    rig.Enable();

    rig.Frame(kOverScene, false);
    EXPECT_NEAR(rig.orbit->distance, 3.01f, 1e-3f);
    EXPECT_NEAR(rig.camera->transform()->position().z, -3.01f, 1e-3f);
    rig.Frame(kOverScene, false);
    EXPECT_NEAR(rig.orbit->distance, 1.02f, 1e-3f);
    for (int i = 0; i < 10; ++i) rig.Frame(kOverScene, false);
    EXPECT_NEAR(rig.orbit->distance, 1.02f, 1e-3f);

    wall->SetActive(false);  // a clear line does not give the distance back
    for (int i = 0; i < 5; ++i) rig.Frame(kOverScene, false);
    EXPECT_NEAR(rig.orbit->distance, 1.02f, 1e-3f);

    // The next switch to this view with a configured vehicle does.
    rig.target->AddComponent<DragMouseConfig>()->Distance = 5.0f;
    rig.orbit->SetEnabled(false);
    rig.Enable();
    EXPECT_FLOAT_EQ(rig.orbit->distance, 5.0f);
}

TEST(DragMouseOrbit, EmptyLayermaskNeverShortens) {
    TestApp app;
    GameObject* wall = app.Make("Wall");
    wall->transform()->SetPosition(Vector3(0, 0, -2));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(10, 10, 0.02f));
    Rig rig(app, Vector3(0, 0, 0));
    app.Frames(2);
    rig.Enable();
    for (int i = 0; i < 5; ++i) rig.Frame(kOverScene, false);
    EXPECT_FLOAT_EQ(rig.orbit->distance, 5.0f);
}

TEST(DragMouseOrbit, VehicleDistanceIsAppliedOnEnableAndClampedOnTheFirstFrame) {
    TestApp app;
    Rig rig(app);
    rig.target->AddComponent<DragMouseConfig>()->Distance = 20.0f;
    rig.Enable();
    EXPECT_FLOAT_EQ(rig.orbit->distance, 20.0f);
    rig.Frame(kOverScene, false);
    EXPECT_FLOAT_EQ(rig.orbit->distance, 15.0f);
}

TEST(DragMouseOrbit, WithoutATargetItReportsEveryFrameAndLeavesTheCamera) {
    TestApp app;
    Rig rig(app);
    rig.orbit->target.Reset();
    rig.Enable();
    const Vector3 at = rig.camera->transform()->position();
    for (int i = 0; i < 3; ++i) rig.Frame(kOverScene, true, 2.0f);
    EXPECT_EQ(app.log().Count("Assign Transform"), 3);
    EXPECT_EQ(app.log().Errors(), 3);
    EXPECT_EQ(rig.camera->transform()->position(), at);
}

TEST(DragMouseConfig, SetDistanceReachesOnlyAnActiveOrbitCamera) {
    TestApp app;
    auto* config = app.Make("Roller")->AddComponent<DragMouseConfig>();
    config->Distance = 7.0f;
    config->SetDistance();  // none in the scene at all
    GameObject* camera = app.Make("Main Camera");
    auto* orbit = camera->AddComponent<DragMouseOrbit>();

    orbit->SetEnabled(false);
    config->SetDistance();
    EXPECT_FLOAT_EQ(orbit->distance, 5.0f);
    orbit->SetEnabled(true);
    camera->SetActive(false);
    config->SetDistance();
    EXPECT_FLOAT_EQ(orbit->distance, 5.0f);
    camera->SetActive(true);
    config->SetDistance();
    EXPECT_FLOAT_EQ(orbit->distance, 7.0f);
}

TEST(DragMouseConfig, ArmedReportLogsTheCountAndAdvancesTheTaskOnce) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 4});
    auto* config = level.Machine(1)->AddComponent<DragMouseConfig>();
    config->groundCount = 3;
    app.Frames(2);
    EXPECT_EQ(app.log().CountPrefix("ground count: "), 0);

    config->checkGrounds = true;
    app.Frames(3);
    EXPECT_EQ(app.log().Count("ground count: 3"), 1);
    EXPECT_FALSE(config->checkGrounds);
    EXPECT_EQ(config->groundCount, 3);
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
}

TEST(DragMouseConfig, ReportWithoutTheControllerIsSkippedAndStillDisarmed) {
    TestApp app;
    auto* config = app.Make("Roller")->AddComponent<DragMouseConfig>();
    config->groundCount = 6;
    config->checkGrounds = true;
    app.Frames(2);
    EXPECT_EQ(app.log().Count("ground count: 6"), 1);
    EXPECT_FALSE(config->checkGrounds);
    EXPECT_EQ(app.log().Errors(), 1);
}

// The shipped scene: whichever machine a task gives the orbit camera, dragging it to the lowest
// pitch leaves the camera above the ground, at the vehicle's distance.
struct OrbitedMachine {
    int level, task, machine;
};

void PrintTo(const OrbitedMachine& m, std::ostream* os) { *os << "level " << m.level << " task " << m.task; }

class ShippedOrbit : public ::testing::TestWithParam<OrbitedMachine> {};

TEST_P(ShippedOrbit, ADragToTheLowestPitchKeepsTheCameraAboveTheGround) {
    const OrbitedMachine m = GetParam();
    TestApp app;
    PlayerPrefs::SetInt("SelectedLevel", m.level);
    PlayerPrefs::SetInt("TotalLevels", 6);
    app.LoadScene("Gameplay");
    app.Seconds(0.5f);
    auto* controller = railsite::GameplayScreensHandler::Instance.Get();
    ASSERT_NE(controller, nullptr);
    for (int t = 0; t < m.task; ++t) controller->TaskHandler();  // as the task's reporter would
    app.Seconds(1.0f);  // the machine settles on the ground
    GameObject* machine = controller->Vehicles[m.machine].Get();
    ASSERT_NE(machine, nullptr);

    app.input().clickPath = "/Canvas/Camera Button";
    app.Frames(2);
    auto* orbit = controller->MainCamera->GetComponent<DragMouseOrbit>();
    ASSERT_TRUE(orbit->enabled());
    ASSERT_EQ(orbit->target.Get(), machine->transform());

    // A long upward drag over the open view, well past the lowest pitch.
    InputFrame& in = app.input();
    in.pointer = Vector2(700, 420);
    in.buttons = 1;
    app.Frames(1);
    in.axes["Mouse Y"] = 3.0f;
    app.Frames(120);
    in.axes["Mouse Y"] = 0.0f;
    in.buttons = 0;
    app.Frames(60);

    EXPECT_FLOAT_EQ(orbit->rotationXAxis, orbit->yMinLimit);
    const Vector3 camera = orbit->transform()->position();
    EXPECT_GT(camera.y, 0.3f);  // the ground's top is at 0
    EXPECT_NEAR(Vec3::Distance(camera, machine->transform()->position()),
                machine->GetComponent<DragMouseConfig>()->Distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Machines, ShippedOrbit,
                         ::testing::Values(OrbitedMachine{0, 0, 0}, OrbitedMachine{1, 0, 4}, OrbitedMachine{1, 1, 2},
                                           OrbitedMachine{2, 0, 1}, OrbitedMachine{2, 1, 5}, OrbitedMachine{3, 1, 3},
                                           OrbitedMachine{4, 0, 1}, OrbitedMachine{5, 0, 1}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Task" +
                                    std::to_string(info.param.task);
                         });
