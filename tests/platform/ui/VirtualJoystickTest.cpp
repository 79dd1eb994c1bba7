// The on-screen joystick: exactly 0 at rest, the thumb's offset as deflection while a finger drags
// it, clamped to the unit circle, and back to 0 on release.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UITestSupport.h"
#include "platform/ui/VirtualJoystick.h"

using namespace platform;
using namespace railsite::test;

namespace {

struct Stick {
    VirtualJoystick* joystick;
    RectTransform* thumb;
};

// A 200 x 200 ring at the screen's centre with a thumb anchored at its centre.
Stick MakeStick(float handleRange = 1.0f) {
    GameObject* canvas = MakeCanvas();
    GameObject* ring = MakeRect("Joystick", canvas, {0, 0}, {200, 200});
    GameObject* thumb = MakeImage("Handle", ring, {0, 0}, {60, 60});
    thumb->GetComponent<Image>()->raycastTarget = false;
    auto* j = ring->AddComponent<VirtualJoystick>();
    j->handle = thumb;
    j->handleRange = handleRange;
    return {j, thumb->GetComponent<RectTransform>()};
}

}  // namespace

TEST(VirtualJoystick, AxesFollowTheDragAndReturnToExactlyZero) {
    TestApp app;
    Stick s = MakeStick();
    app.Frames(2);
    EXPECT_EQ(s.joystick->GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(s.joystick->GetAxis("Vertical"), 0.0f);

    struct Case {
        Vector2 finger;  // offset from the ring's centre, screen pixels
        Vector2 axes;
    };
    const Case drag[] = {
        {{0, 0}, {0, 0}},
        {{50, 0}, {0.5f, 0}},
        {{50, -25}, {0.5f, -0.25f}},
        {{300, 0}, {1, 0}},                                // beyond the ring: clamped
        {{300, 300}, {std::sqrt(0.5f), std::sqrt(0.5f)}},  // clamped to the circle, not the square
    };
    app.input().buttons = 1;
    for (const Case& c : drag) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        app.input().pointer = ScreenCentre(c.finger);
        app.Frames(1);
        EXPECT_NEAR(s.joystick->GetAxis("Horizontal"), c.axes.x, 1e-5f);
        EXPECT_NEAR(s.joystick->GetAxis("Vertical"), c.axes.y, 1e-5f);
        EXPECT_NEAR(s.thumb->anchoredPosition.x, c.axes.x * 100.0f, 1e-3f)
            << "the thumb follows inside the ring";
        EXPECT_NEAR(s.thumb->anchoredPosition.y, c.axes.y * 100.0f, 1e-3f);
    }
    EXPECT_EQ(s.joystick->GetAxis("Throttle"), 0.0f) << "unknown axes read 0";
    app.input().buttons = 0;
    app.Frames(1);
    EXPECT_EQ(s.joystick->GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(s.joystick->GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(s.thumb->anchoredPosition, Vector2(0, 0));
}

TEST(VirtualJoystick, HandleRangeAndDeadZoneShapeTheDeflection) {
    TestApp app;
    Stick s = MakeStick(0.5f);
    s.joystick->deadZone = 0.2f;
    app.input().buttons = 1;
    app.input().pointer = ScreenCentre({25, 0});  // half of the reduced reach
    app.Frames(1);
    EXPECT_NEAR(s.joystick->GetAxis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_NEAR(s.thumb->anchoredPosition.x, 25.0f, 1e-3f);
    app.input().pointer = ScreenCentre({0, 9});  // inside the dead zone
    app.Frames(1);
    EXPECT_EQ(s.joystick->GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(s.joystick->GetAxis("Horizontal"), 0.0f);

    // Switching the stick off mid-drag releases it.
    app.input().pointer = ScreenCentre({40, 0});
    app.Frames(1);
    EXPECT_GT(s.joystick->GetAxis("Horizontal"), 0.0f);
    s.joystick->gameObject()->SetActive(false);
    EXPECT_EQ(s.joystick->GetAxis("Horizontal"), 0.0f);
}

TEST(VirtualJoystick, StartingTheDragOutsideTheRingDoesNotMoveIt) {
    TestApp app;
    Stick s = MakeStick();
    app.input().buttons = 1;
    app.input().pointer = ScreenCentre({300, 0});
    app.Frames(1);
    app.input().pointer = ScreenCentre({50, 0});  // drags onto the ring
    app.Frames(1);
    EXPECT_EQ(s.joystick->GetAxis("Horizontal"), 0.0f);
}
