// The excavator's arm and hand: crossed axes, the hand's stop windows and normalised value, and the
// picked-up / dropped-down states published in the preference store every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "machines/ExcavatorControllsDigging.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/VirtualJoystick.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::ExcavatorControllsDigging;
using railsite::test::TestApp;

namespace {

// Members initialise in declaration order, so app must come first and panel before the two
// components added to it.
struct Digger {
    TestApp app;
    GameObject* panel = app.Make("ExcavatorControl2");
    VirtualJoystick* stick = panel->AddComponent<VirtualJoystick>();
    ExcavatorControllsDigging* dig = panel->AddComponent<ExcavatorControllsDigging>();
    GameObject* hand = app.Make("Bucket");
    GameObject* arm = app.Make("Arm");

    // The joystick is not assigned, only placed on the same object, so the one frame has to run
    // before the first Step. The limits give the hand a span of 300 - 20 = 280 degrees, the
    // divisor in the normalised values expected below.
    Digger() {
        dig->ExcavatorHand = hand;
        dig->ExcavatorArm = arm;
        dig->ExcavatorHandAngleLimitLower = 20;
        dig->ExcavatorHandAngleLimitUpper = 300;
        dig->ExcavatorArmAngleLimitLower = 40;
        dig->ExcavatorArmAngleLimitUpper = 330;
        app.Frames(1);
    }
    // Calls FixedUpdate directly for exactly one step of motion, without running a frame, so tests
    // that use only Step read the component's fields and not the stored keys.
    void Step(float horizontal, float vertical) {
        stick->SetValue(Vector2(horizontal, vertical));
        dig->FixedUpdate();
    }
    // A frame long enough for physics steps, then the frame's key writes.
    void Frame() { app.Frames(1, 0.05f); }
    float HandX() const { return hand->transform()->localEulerAngles().x; }
    float ArmX() const { return arm->transform()->localEulerAngles().x; }
};

// The default of -1 tells a key that was never written from one written as 0.
int PickedKey() {
    return PlayerPrefs::GetInt("HasHandPickedUp", -1);
}
int DroppedKey() {
    return PlayerPrefs::GetInt("HasHandDropedDown", -1);
}

}  // namespace

TEST(ExcavatorControllsDigging, BothKeysReadZeroBeforeTheHandHasMoved) {
    Digger d;
    d.Frame();
    EXPECT_EQ(PickedKey(), 0);
    EXPECT_EQ(DroppedKey(), 0);
}

TEST(ExcavatorControllsDigging, HandStatesUseInclusiveBoundsAndReachTheKeys) {
    struct Case {
        float handX;
        int picked, dropped;
    };
    const Case cases[] = {{49.99f, 0, 0},  {50, 1, 0},  {70, 1, 0},  {90, 1, 0},      {90.01f, 0, 0},
                          {329.99f, 0, 0}, {330, 0, 1}, {350, 0, 1}, {350.01f, 0, 0}, {359.99f, 0, 0}};
    for (const Case& c : cases) {
        Digger d;
        // Only the field is set, not the hand's transform: the states are worked out from handX,
        // and a stick at rest leaves it alone. Picked up holds from 50 to 90, dropped down from
        // 330 to 350.
        d.dig->handX = c.handX;
        d.Frame();
        EXPECT_EQ(PickedKey(), c.picked) << c.handX;
        EXPECT_EQ(DroppedKey(), c.dropped) << c.handX;
    }
}

TEST(ExcavatorControllsDigging, TheKeysAreRewrittenEveryFrame) {
    Digger d;
    d.dig->handX = 60;
    d.Frame();
    // 7 is neither state, so keys written only on a change would keep it and fail here.
    PlayerPrefs::SetInt("HasHandPickedUp", 7);
    PlayerPrefs::SetInt("HasHandDropedDown", 7);
    d.Frame();
    EXPECT_EQ(PickedKey(), 1);
    EXPECT_EQ(DroppedKey(), 0);
}

TEST(ExcavatorControllsDigging, TheStatesLagOneStepBehindTheHand) {
    Digger d;
    d.hand->transform()->SetLocalEulerAngles(Vector3(49, 0, 0));
    // The states are judged from handX before the step moves the hand: this step takes 49 to 50
    // but still judges the old value, and the next one, with the stick at rest, sees 50.
    d.Step(1, 0);
    EXPECT_NEAR(d.dig->handX, 50, 1e-3);
    EXPECT_FALSE(d.dig->HasHandPickedUp);
    d.Step(0, 0);
    EXPECT_TRUE(d.dig->HasHandPickedUp);
}

TEST(ExcavatorControllsDigging, HandStepsFollowItsOwnWindowsAndGiveAnUnclampedPosition) {
    struct Case {
        const char* what;
        float start, u, expectedX, expectedNormalized;
    };
    // Limits: lower 20, upper 300; normalised = (x - 20) / 280.
    const Case cases[] = {
        {"increasing into (20, 30) is set to 20", 25, 1, 20, 0},
        {"decreasing into (290, 300) is set to 300", 301, -1, 300, 1},
        {"below 0 lands on 359.99", 0.5f, -1, 359.99f, (359.99f - 20) / 280},
        {"between the limits nothing is caught", 60, 1, 61, 41.0f / 280},
        {"beyond the lower limit gives a negative value", 10, -1, 9, -11.0f / 280},
    };
    for (const Case& c : cases) {
        Digger d;
        d.hand->transform()->SetLocalEulerAngles(Vector3(c.start, 0, 0));
        d.Step(c.u, 0);
        EXPECT_NEAR(d.dig->handX, c.expectedX, 1e-3) << c.what;
        EXPECT_NEAR(Mathf::DeltaAngle(d.HandX(), c.expectedX), 0, 2e-3) << c.what;
        EXPECT_NEAR(d.dig->ExcavatorHandNormalizedValue, c.expectedNormalized, 1e-5) << c.what;
        EXPECT_NEAR(d.ArmX(), 0, 1e-4) << c.what;
    }
}

TEST(ExcavatorControllsDigging, AHandWrappedTo35999IsNotDroppedDown) {
    Digger d;
    d.hand->transform()->SetLocalEulerAngles(Vector3(0.5f, 0, 0));
    // 0.5 - 1 is below 0 and becomes 359.99, past the 350 that ends the dropped-down range. The
    // second, resting step is needed because the states lag by one.
    d.Step(-1, 0);
    d.Step(0, 0);
    EXPECT_FALSE(d.dig->HasHandDropedDown);
    d.Frame();
    EXPECT_EQ(DroppedKey(), 0);
}

TEST(ExcavatorControllsDigging, VerticalDeflectionMovesOnlyTheArm) {
    Digger d;
    d.dig->handX = 60;
    // 60 would normalise to 40 / 280, about 0.143, so 0.25 survives only if a step without
    // horizontal deflection skips the calculation.
    d.dig->ExcavatorHandNormalizedValue = 0.25f;
    d.arm->transform()->SetLocalEulerAngles(Vector3(35, 0, 0));
    const uint32_t handVersion = d.hand->transform()->version();
    d.Step(0, 1);
    // 36 is still short of the arm's lower limit 40: a plain step.
    EXPECT_NEAR(d.ArmX(), 36, 2e-3);
    d.dig->speed = 5;
    d.Step(0, 1);
    EXPECT_NEAR(d.ArmX(), 40, 2e-3);  // 41 lies in (40, 50)
    EXPECT_EQ(d.hand->transform()->version(), handVersion);
    EXPECT_EQ(d.dig->handX, 60.0f);
    EXPECT_EQ(d.dig->ExcavatorHandNormalizedValue, 0.25f);
    EXPECT_TRUE(d.dig->HasHandPickedUp);
}

TEST(ExcavatorControllsDigging, EqualHandLimitsGiveANonFiniteValueAndNoCrash) {
    Digger d;
    d.dig->ExcavatorHandAngleLimitLower = 100;
    d.dig->ExcavatorHandAngleLimitUpper = 100;
    d.hand->transform()->SetLocalEulerAngles(Vector3(10, 0, 0));
    // The hand goes to 11 and the value becomes (11 - 100) / 0, which in floating point is
    // negative infinity.
    d.Step(1, 0);
    EXPECT_FALSE(std::isfinite(d.dig->ExcavatorHandNormalizedValue));
}

TEST(ExcavatorControllsDigging, ReleasingTheVerticalDeflectionRecordsArmAndHand) {
    Digger d;
    d.hand->transform()->SetLocalEulerAngles(Vector3(60, 0, 0));
    d.Step(0, 1);
    EXPECT_TRUE(d.dig->FingerDown);
    // The hand is recorded before this step turns it from 60 to 61, hence the 60 expected below;
    // the arm's 1 comes from the step before.
    d.Step(1, 0);  // the horizontal deflection alone does not hold the finger
    EXPECT_FALSE(d.dig->FingerDown);
    EXPECT_NEAR(d.dig->LastArmAngle, 1, 2e-3);
    EXPECT_NEAR(d.dig->LastHandAngle, 60, 2e-3);
}
