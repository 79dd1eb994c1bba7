// Pointer look: turns only while the primary button is held away from the user interface; pitch is
// clamped and applied inverted, yaw is free, and the mode decides which of them is written.
#include <gtest/gtest.h>

#include "cameras/MouseLook2.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UITestSupport.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::MouseLook2;
using railsite::test::TestApp;

namespace {

// Members are built in declaration order: the app must exist before the head is made in it, and
// the head before the component is added.
struct Look {
    TestApp app;
    GameObject* head = app.Make("Head");
    MouseLook2* look = head->AddComponent<MouseLook2>();

    // The mode is set before the first frame runs, so that frame already sees the chosen axes.
    explicit Look(MouseLook2::RotationAxes axes) {
        look->axes = axes;
        app.Frames(1);
    }
    // Feeds exactly one frame of input. Axes and buttons are cleared afterwards, so a later frame
    // does not repeat the turn; the pointer position stays.
    void Move(float mouseX, float mouseY, bool button = true, Vector2 pointer = {0, 0}) {
        InputFrame& in = app.input();
        in.pointer = pointer;
        in.buttons = button ? 1 : 0;
        in.axes["Mouse X"] = mouseX;
        in.axes["Mouse Y"] = mouseY;
        app.Frames(1);
        in.axes.clear();
        in.buttons = 0;
    }
    Vector3 Euler() const { return head->transform()->localEulerAngles(); }
};

// Compares angles by their shortest difference, so -60 and 300 count as equal, as do 500 and 140.
void ExpectEuler(const Vector3& actual, const Vector3& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0, 1e-3)
            << what << " axis " << i << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }
}

}  // namespace

TEST(MouseLook2, PitchStopsAtSixtyEitherWayWhileYawIsFree) {
    struct Case {
        const char* what;
        MouseLook2::RotationAxes axes;
        float mouseX, mouseY;
        float rotationY;
        Vector3 euler;
    };
    // The expected values work out at 5 degrees per unit of mouse axis. A mouse Y of 100 gives 500
    // and is clamped to 60, while a mouse X of 100 gives the full 500, which is 140 after one
    // whole turn.
    const Case cases[] = {
        {"up far: pitch -60", MouseLook2::MouseXAndY, 0, 100, 60, {-60, 0, 0}},
        {"down far: pitch +60", MouseLook2::MouseXAndY, 0, -100, -60, {60, 0, 0}},
        {"yaw of 500 degrees", MouseLook2::MouseXAndY, 100, 2, 10, {-10, 140, 0}},
        {"pitch only, up far", MouseLook2::MouseY, 0, 100, 60, {-60, 0, 0}},
        {"pitch only ignores sideways movement", MouseLook2::MouseY, 100, -4, -20, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        Look l(c.axes);
        l.Move(c.mouseX, c.mouseY);
        // The field holds the clamped pitch with the sign of the mouse movement; the transform
        // gets its negative.
        EXPECT_EQ(l.look->rotationY, c.rotationY) << c.what;
        ExpectEuler(l.Euler(), c.euler, c.what);
    }
}

TEST(MouseLook2, YawOnlyModeLeavesPitchAloneAndPitchOnlyModeZeroesTheRoll) {
    {
        Look l(MouseLook2::MouseX);
        // A pitch of 30 is stored beforehand: if this mode applied it, the head would tilt to -30.
        // Yaw goes from 10 to 10 + 2 * 5 = 20.
        l.look->rotationY = 30;
        l.head->transform()->SetLocalEulerAngles({0, 10, 0});
        l.Move(2, 50);
        ExpectEuler(l.Euler(), {0, 20, 0}, "yaw only");
        EXPECT_EQ(l.look->rotationY, 30.0f);
    }
    {
        Look l(MouseLook2::MouseY);
        // The yaw of 40 must survive and the roll of 15 must not; pitch becomes -(2 * 5) = -10.
        l.head->transform()->SetLocalEulerAngles({0, 40, 15});
        l.Move(0, 2);
        ExpectEuler(l.Euler(), {-10, 40, 0}, "pitch only");
    }
}

TEST(MouseLook2, NothingTurnsWithoutTheButton) {
    Look l(MouseLook2::MouseXAndY);
    l.head->transform()->SetLocalEulerAngles({0, 0, 15});
    // Read after the roll is set, so that the test's own write is not counted as a turn.
    const uint32_t version = l.head->transform()->version();
    l.Move(30, 30, false);
    EXPECT_EQ(l.head->transform()->version(), version);
    EXPECT_EQ(l.look->rotationY, 0.0f);
}

TEST(MouseLook2, APointerOverTheInterfaceDoesNotTurn) {
    struct Case {
        const char* what;
        Vector2 offsetFromCentre;
        bool turns;
    };
    // The panel is 200 wide and centred, so it reaches 100 from the centre: 99 is just inside, 300
    // well clear.
    const Case cases[] = {{"over a panel", {0, 0}, false},
                          {"over the panel's edge", {99, 0}, false},
                          {"beside the panel", {300, 0}, true}};
    for (const Case& c : cases) {
        Look l(MouseLook2::MouseXAndY);
        l.app.Make("EventSystem")->AddComponent<EventSystem>();
        railsite::test::MakeImage("Panel", railsite::test::MakeCanvas(), {0, 0}, {200, 200});
        // The event system and the panel were added after the first frame, so they get one of
        // their own before the pointer is tried.
        l.app.Frames(1);
        l.Move(4, 2, true, railsite::test::ScreenCentre(c.offsetFromCentre));
        ExpectEuler(l.Euler(), c.turns ? Vector3(-10, 20, 0) : Vector3(0, 0, 0), c.what);
    }
}

TEST(MouseLook2, FreezesTheRotationOfItsBody) {
    TestApp app;
    GameObject* head = app.Make("Head");
    // The body is added before the look component, which can then find it when it starts.
    auto* body = head->AddComponent<Rigidbody>();
    head->AddComponent<MouseLook2>();
    app.Frames(1);
    EXPECT_TRUE(body->freezeRotation());
}
