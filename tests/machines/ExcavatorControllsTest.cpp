// The excavator's joints: the shared joint arithmetic (wrap at 0 and 360, stop windows tested only
// in the direction of motion), which joint each stick axis drives, and the angles recorded when
// the stick is let go.
#include <gtest/gtest.h>

#include "machines/ExcavatorControlls.h"
#include "platform/core/Transform.h"
#include "platform/ui/VirtualJoystick.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::ExcavatorControlls;
using railsite::test::TestApp;

namespace {

// A boom and a turret driven by a joystick on the arm control's own object.
struct Excavator {
    TestApp app;
    GameObject* panel = app.Make("ExcavatorControl1");
    VirtualJoystick* stick = panel->AddComponent<VirtualJoystick>();
    ExcavatorControlls* arm = panel->AddComponent<ExcavatorControlls>();
    GameObject* boom = app.Make("FullArm");
    GameObject* turret = app.Make("ExcBase");

    Excavator() {
        arm->FullArm = boom;
        arm->ExcBase = turret;
        app.Frames(1);  // Start: the joystick on the same object is taken
    }
    // One step of motion: horizontal turns the turret about y, vertical the boom about x.
    // FixedUpdate is called directly, so the number of steps does not depend on frame time.
    void Step(float horizontal, float vertical) {
        stick->SetValue(Vector2(horizontal, vertical));
        arm->FixedUpdate();
    }
    float BoomX() const { return boom->transform()->localEulerAngles().x; }
    float TurretY() const { return turret->transform()->localEulerAngles().y; }
};

// Angles read back with float noise; 359.99 and 0 must still be told apart.
void ExpectAngle(float actual, float expected, const char* what) {
    EXPECT_NEAR(Mathf::DeltaAngle(actual, expected), 0.0f, 2e-3f) << what << ": got " << actual;
}

}  // namespace

TEST(ExcavatorControlls, TakesTheJoystickOfItsOwnObjectWhenNoneIsSet) {
    Excavator x;
    EXPECT_EQ(x.arm->JoyStick.Get(), x.stick);
}

TEST(ExcavatorControlls, BoomStepsFollowTheWrapAndTheStopWindows) {
    struct Case {
        const char* what;
        float start, v, speed, upper, lower, expected;
    };
    // Each row is start + v * speed, wrapped and then tested against the one window that lies in
    // the direction of motion: decreasing, the 10 degrees below upper; increasing, the 10 degrees
    // above lower. With upper 300, 302 - 8 = 294 falls in (290, 300) and goes back to 300, while
    // 301 - 12 = 289 has jumped the window and stays.
    const Case cases[] = {
        {"below 0 lands on 359.99, not 359.5", 0.5f, -1, 1, 300, 40, 359.99f},
        {"above 360 lands on 0, not 0.5", 359.5f, 1, 1, 300, 40, 0},
        {"decreasing into the upper window is caught", 301, -1, 1, 300, 40, 300},
        {"held at the upper stop: 299 is set back", 300, -1, 1, 300, 40, 300},
        {"increasing into the lower window is caught", 39.5f, 1, 1, 300, 40, 40},
        {"upper window ignored while increasing", 295, 1, 1, 300, 40, 296},
        {"lower window ignored while decreasing", 45, -1, 1, 300, 40, 44},
        {"a 20-degree step passes the upper stop", 305, -1, 20, 300, 40, 285},
        {"landing 6 degrees past the upper stop is caught", 302, -1, 8, 300, 40, 300},
        {"landing 11 degrees past the upper stop is not", 301, -1, 12, 300, 40, 289},
        {"a 20-degree step passes the lower stop", 35, 1, 20, 300, 40, 55},
        {"outside the arc 330..40, not pulled back (up)", 60, 1, 1, 330, 40, 61},
        {"outside the arc 330..40, not pulled back (down)", 60, -1, 1, 330, 40, 59},
        {"the step is speed times deflection", 10, 0.5f, 4, 300, 40, 12},
    };
    for (const Case& c : cases) {
        Excavator x;
        x.arm->speed = c.speed;
        x.arm->UpperLimitFullArmAngle = c.upper;
        x.arm->LowerLimitFullArmAngle = c.lower;
        x.boom->transform()->SetLocalEulerAngles(Vector3(c.start, 0, 0));
        x.Step(0, c.v);
        ExpectAngle(x.BoomX(), c.expected, c.what);
        ExpectAngle(x.TurretY(), 0, c.what);
    }
}

TEST(ExcavatorControlls, ExactlyZeroAndExactly360AreNotWrapped) {
    // The inputs are exact in binary, so EXPECT_EQ can be used. Wrapping needs a result strictly
    // below 0 or above 360: 0.5 - 0.5 stays 0, while 0.25 - 0.5 = -0.25 becomes 359.99.
    EXPECT_EQ(ExcavatorControlls::StepJointAngle(0.5f, -0.5f, 1), 0.0f);
    EXPECT_EQ(ExcavatorControlls::StepJointAngle(359.5f, 0.5f, 1), 360.0f);
    EXPECT_EQ(ExcavatorControlls::StepJointAngle(0.25f, -0.5f, 1), 359.99f);
    EXPECT_EQ(ExcavatorControlls::StepJointAngle(359.75f, 0.5f, 1), 0.0f);
    // The window bounds themselves are open.
    EXPECT_EQ(ExcavatorControlls::ApplyJointStops(290, -1, 300, 40), 290.0f);
    // Increasing with lower 40 catches only angles strictly between 40 and 50, so 50 itself
    // passes.
    EXPECT_EQ(ExcavatorControlls::ApplyJointStops(50, 1, 300, 40), 50.0f);
}

TEST(ExcavatorControlls, TheBoomRestsAtTheUpperStopWhileTheStickIsHeld) {
    Excavator x;
    x.arm->UpperLimitFullArmAngle = 300;
    x.arm->LowerLimitFullArmAngle = 40;
    x.boom->transform()->SetLocalEulerAngles(Vector3(303, 0, 0));
    // Three steps bring 303 to 300; each later one would give 299, inside (290, 300), and is set
    // back to 300, so the boom stays at the stop however long the stick is held.
    for (int i = 0; i < 20; ++i) x.Step(0, -1);
    ExpectAngle(x.BoomX(), 300, "after 20 steps down");
}

TEST(ExcavatorControlls, TheTurretWrapsButHasNoStops) {
    struct Case {
        const char* what;
        float start, h, expected;
    };
    const Case cases[] = {
        {"below 0 lands on 359.99", 0.5f, -1, 359.99f},
        {"above 360 lands on 0", 359.5f, 1, 0},
        {"the upper window of the boom does not apply", 299.5f, -1, 298.5f},
        {"the lower window of the boom does not apply", 39.5f, 1, 40.5f},
    };
    for (const Case& c : cases) {
        Excavator x;
        // The boom's limits are set so that a turret sharing its stops would show: 298.5 would
        // come back as 300 and 40.5 as 40.
        x.arm->UpperLimitFullArmAngle = 300;
        x.arm->LowerLimitFullArmAngle = 40;
        x.turret->transform()->SetLocalEulerAngles(Vector3(0, c.start, 0));
        x.Step(c.h, 0);
        ExpectAngle(x.TurretY(), c.expected, c.what);
    }
}

TEST(ExcavatorControlls, EachStickAxisDrivesItsOwnJoint) {
    struct Case {
        float h, v;
        bool boomMoves, turretMoves;
    };
    const Case cases[] = {
        {0, 0, false, false}, {1, 0, false, true}, {0, 1, true, false}, {0.7f, -0.7f, true, true}};
    for (const Case& c : cases) {
        Excavator x;
        // Outside its arc: a stick at rest must still leave it alone.
        x.arm->UpperLimitFullArmAngle = 330;
        x.arm->LowerLimitFullArmAngle = 40;
        x.boom->transform()->SetLocalEulerAngles(Vector3(60, 0, 0));
        // The versions are taken after the starting pose is set, so a later difference comes from
        // the step alone.
        const uint32_t boomVersion = x.boom->transform()->version();
        const uint32_t turretVersion = x.turret->transform()->version();
        x.Step(c.h, c.v);
        EXPECT_EQ(x.boom->transform()->version() != boomVersion, c.boomMoves) << c.h << "," << c.v;
        EXPECT_EQ(x.turret->transform()->version() != turretVersion, c.turretMoves) << c.h << "," << c.v;
    }
}

TEST(ExcavatorControlls, LettingGoOfTheTurnRecordsBothAnglesOnce) {
    Excavator x;
    x.boom->transform()->SetLocalEulerAngles(Vector3(20, 0, 0));
    // Two steps turn the turret from 0 to 2. LastBaseAngle stays 0 while the stick is deflected,
    // because the angles are recorded only on the step that finds the horizontal deflection gone.
    x.Step(1, 0);
    x.Step(1, 0);
    EXPECT_TRUE(x.arm->FingerDown);
    EXPECT_EQ(x.arm->LastBaseAngle, 0.0f);

    x.Step(0, 0);
    EXPECT_FALSE(x.arm->FingerDown);
    ExpectAngle(x.arm->LastBaseAngle, 2, "turret on release");
    ExpectAngle(x.arm->LastFullArmAngle, 20, "boom on release");

    // At rest nothing more is recorded, and a vertical push alone does not count as a finger.
    x.boom->transform()->SetLocalEulerAngles(Vector3(30, 0, 0));
    x.Step(0, 0);
    // Here the horizontal axis counts as the finger, unlike the digging control, where the
    // vertical does. The boom's move to 30 must therefore leave the recorded 20 untouched.
    x.Step(0, 1);
    x.Step(0, 0);
    EXPECT_FALSE(x.arm->FingerDown);
    ExpectAngle(x.arm->LastFullArmAngle, 20, "boom after more steps");
}

TEST(ExcavatorControlls, WithoutAJoystickNothingMoves) {
    TestApp app;
    GameObject* panel = app.Make("Panel");
    auto* arm = panel->AddComponent<ExcavatorControlls>();
    GameObject* boom = app.Make("FullArm");
    arm->FullArm = boom;
    const uint32_t version = boom->transform()->version();
    // Five frames of 0.05 s are long enough for physics steps, so FixedUpdate runs with JoyStick
    // null; it must neither touch the boom nor log an error.
    app.Frames(5, 0.05f);
    EXPECT_EQ(arm->JoyStick.Get(), nullptr);
    EXPECT_EQ(boom->transform()->version(), version);
    EXPECT_EQ(app.log().Errors(), 0);
}
