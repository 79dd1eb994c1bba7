// The aim camera: its object on a sphere of fixed radius around the target, driven by dragging,
// with the main camera turned to face the target.
#include <gtest/gtest.h>

#include "cameras/AimCamera.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::AimCamera;
using railsite::test::TestApp;

namespace {

// Drives an orbiting camera rig with synthetic pointer input and compares where it ends up with
// positions worked out by hand. Each test builds its own Orbit, runs frames through the app, and
// reads back the rig, the target or the main camera. The rig and the main camera are separate
// objects, except in the test that puts the component on the camera itself. The target stands away
// from the origin, so an orbit wrongly centred on the origin would fail the checks.
const Vector3 kTarget{1, 2, 3};

struct Orbit {
    // Must stay the first member: the initialisers below call app.Make, and members are
    // initialised in declaration order.
    TestApp app;
    GameObject* cameraObject = app.Make("Main Camera");
    GameObject* targetObject = app.Make("Target");
    GameObject* rig = app.Make("Aim");
    AimCamera* aim = nullptr;

    explicit Orbit(bool withTarget = true, bool withCamera = true) {
        cameraObject->tag = "MainCamera";
        if (withCamera) cameraObject->AddComponent<Camera>();
        cameraObject->transform()->SetPosition({0, 10, -10});
        targetObject->transform()->SetPosition(kTarget);
        // A spot off the orbit sphere, so a rig still standing here shows that the component never
        // placed it.
        rig->transform()->SetPosition({7, 7, 7});
        aim = rig->AddComponent<AimCamera>();
        if (withTarget) aim->target = targetObject->transform();
    }
    // One frame of pointer movement, then a frame at rest.
    void Drag(float mouseX, float mouseY, bool button = true, bool alt = false) {
        // Axes and keys are cleared after the first frame so the movement counts once; left in
        // place, 18 units would turn the rig by 180 degrees instead of 90. The button is not
        // cleared and keeps its state through the second frame.
        InputFrame& in = app.input();
        in.buttons = button ? 1 : 0;
        in.axes["Mouse X"] = mouseX;
        in.axes["Mouse Y"] = mouseY;
        if (alt) in.keys.insert("left alt");
        app.Frames(1);
        in.axes.clear();
        in.keys.clear();
        app.Frames(1);
    }
    Vector3 Offset() const { return rig->transform()->position() - kTarget; }
};

// Compares by distance with a small tolerance, because sines and cosines of right angles in
// floating point leave tiny residues where the expected value is 0.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_LT(Vec3::Distance(actual, expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace

TEST(AimCamera, WithoutInputItSitsFiveUnitsBehindTheTargetAndTheCameraFacesIt) {
    Orbit o;
    o.app.Frames(1);
    ExpectNear(o.Offset(), {0, 0, 5}, "offset");
    const Vector3 toTarget = glm::normalize(kTarget - o.cameraObject->transform()->position());
    ExpectNear(o.cameraObject->transform()->forward(), toTarget, "camera forward");
}

TEST(AimCamera, DraggingTurnsTheSphericalAnglesFiveDegreesPerUnit) {
    struct Case {
        const char* what;
        float mouseX, mouseY;
        bool button, alt;
        Vector3 offset;
    };
    // With azimuth a and elevation e, these offsets follow x = 5 sin a cos e, y = -5 sin e, z = 5
    // cos a cos e. So 18 units sideways give a = 90 and {5, 0, 0}, while 18 units up give e = 90
    // and {0, -5, 0}: raising the elevation lowers the rig.
    const Case cases[] = {
        {"18 units sideways turn the azimuth by 90 degrees", 18, 0, true, false, {5, 0, 0}},
        {"-36 units sideways turn it by -180 degrees", -36, 0, true, false, {0, 0, -5}},
        {"18 units up raise the elevation parameter by 90 degrees", 0, 18, true, false, {0, -5, 0}},
        {"left alt held: no move", 18, 18, true, true, {0, 0, 5}},
        {"button up: no move", 18, 18, false, false, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        Orbit o;
        o.app.Frames(1);
        o.Drag(c.mouseX, c.mouseY, c.button, c.alt);
        ExpectNear(o.Offset(), c.offset, c.what);
    }
}

// Nothing in the game pans, but scene data may: the target then moves along the main camera's
// right and up every frame of a drag, until the button is up or "left alt" is held.
TEST(AimCamera, APanFromSceneDataMovesTheTargetWhileDragging) {
    for (const bool alt : {false, true}) {
        Orbit o;
        o.aim->loc_x = 0.5f;
        o.aim->loc_y = 0.25f;
        const Transform* cam = o.cameraObject->transform();
        // Taken before the frame runs, because facing the target turns the camera and changes its
        // right and up vectors.
        const Vector3 pan = cam->right() * 0.5f + cam->up() * 0.25f;
        o.app.input().buttons = 1;
        o.app.Frames(1);
        ExpectNear(o.targetObject->transform()->position(), kTarget + pan, "panned");

        if (alt) o.app.input().keys.insert("left alt");
        // With alt the button stays down, so the key alone has to stop the pan; without it,
        // releasing the button does. The target keeps the one step it has already made.
        o.app.input().buttons = alt ? 1 : 0;
        o.app.Frames(2);
        EXPECT_EQ(o.aim->loc_x, 0.0f) << alt;
        EXPECT_EQ(o.aim->loc_y, 0.0f) << alt;
        ExpectNear(o.targetObject->transform()->position(), kTarget + pan, alt ? "alt held" : "button up");
    }
}

TEST(AimCamera, AnglesGrowWithoutLimitsOverThePoles) {
    Orbit o;
    o.app.Frames(1);
    // Two drags of 18 units at 5 degrees each make 180, which the field holds in radians as pi. A
    // clamp at the pole would stop the rig at {0, -5, 0}.
    for (int i = 0; i < 2; ++i) o.Drag(0, 18);  // 180 degrees up
    EXPECT_NEAR(o.aim->fai, Mathf::PI, 1e-4);
    ExpectNear(o.Offset(), {0, 0, -5}, "past the pole");
}

TEST(AimCamera, OnTheMainCameraItselfItOrbitsAndFacesTheTarget) {
    Orbit o;
    auto* own = o.cameraObject->AddComponent<AimCamera>();
    own->target = o.targetObject->transform();
    // The rig's own component would turn the same main camera, so it is switched off to leave one
    // in control.
    o.aim->SetEnabled(false);
    o.app.Frames(1);
    o.Drag(9, 0);  // 45 degrees
    // At 45 degrees sine and cosine are both sqrt(0.5), so x and z are each about 3.54. The
    // position is read from the camera because Offset() measures the rig.
    const float s = 5 * std::sqrt(0.5f);
    ExpectNear(o.cameraObject->transform()->position() - kTarget, {s, 0, s}, "camera offset");
    ExpectNear(o.cameraObject->transform()->forward(), glm::normalize(Vector3(-1, 0, -1)), "camera forward");
}

TEST(AimCamera, WithoutTargetOrMainCameraTheFrameIsSkipped) {
    for (bool withTarget : {false, true}) {
        // Exactly one of the two is lacking on each pass: first the target, then the Camera
        // component. The drag must be dropped entirely, leaving the angle at 0 as well as the rig
        // unmoved, or it would take effect later.
        Orbit o(withTarget, !withTarget);
        o.app.Frames(1);
        o.Drag(18, 0);
        EXPECT_EQ(o.aim->theta, 0.0f) << withTarget;
        ExpectNear(o.rig->transform()->position(), {7, 7, 7}, withTarget ? "no camera" : "no target");
    }
}

TEST(AimCamera, RecordsItsStartAnglesAndClampsAnglesOnce) {
    Orbit o;
    o.rig->transform()->SetEulerAngles({10, 30, 0});
    o.app.Frames(1);
    EXPECT_NEAR(o.aim->x, 30, 1e-3);
    EXPECT_NEAR(o.aim->y, 10, 1e-3);

    struct Case {
        float angle, min, max, expected;
    };
    // A full turn is added or taken off at most once, before clamping: -800 becomes -440, not -80,
    // and the wide range lets that through. 100 and -30 need no turn and are simply cut to the
    // limits.
    const Case cases[] = {{-370, -360, 360, -10},
                          {370, -360, 360, 10},
                          {-800, -1000, 1000, -440},
                          {100, -20, 80, 80},
                          {-30, -20, 80, -20}};
    for (const Case& c : cases)
        EXPECT_EQ(AimCamera::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}
