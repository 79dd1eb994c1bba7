// The dumper's bed: a fixed fraction of the remaining angle per physics step, towards the pose the
// sign of the vertical deflection picks.
#include <gtest/gtest.h>

#include <cmath>

#include "machines/TruckBackHandler.h"
#include "platform/core/Transform.h"
#include "platform/ui/VirtualJoystick.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::TruckBackHandler;
using railsite::test::TestApp;

namespace {

// Members initialise in declaration order, so app must stay first and panel must precede the two
// components added to it.
struct Dumper {
    TestApp app;
    GameObject* panel = app.Make("TruckLifterControl");
    VirtualJoystick* stick = panel->AddComponent<VirtualJoystick>();
    TruckBackHandler* bed = panel->AddComponent<TruckBackHandler>();
    GameObject* back = app.Make("Back");
    GameObject* raised = app.Make("BackUpperLimit");
    GameObject* lowered = app.Make("BackLowerLimit");

    Dumper() {
        bed->TruckBBackObj = back;
        bed->BackUpperLimit = raised;
        bed->BackLowerLimit = lowered;
        // Only the raised pose is rotated. The bed and the lowered pose keep the same rotation, so
        // every test starts fully lowered, 40 degrees from raised.
        raised->transform()->SetLocalEulerAngles(Vector3(-40, 0, 0));
        app.Frames(1);
    }
    // Calls FixedUpdate directly, so the number of physics steps is exact and does not depend on
    // frame timing. The deflection is set once and holds for all n steps.
    void Steps(int n, float horizontal, float vertical) {
        stick->SetValue(Vector2(horizontal, vertical));
        for (int i = 0; i < n; ++i) bed->FixedUpdate();
    }
    float ToRaised() const {
        return Quat::Angle(back->transform()->localRotation(), raised->transform()->localRotation());
    }
    float ToLowered() const {
        return Quat::Angle(back->transform()->localRotation(), lowered->transform()->localRotation());
    }
};

}  // namespace

TEST(TruckBackHandler, EachStepClosesOnePercentWhateverTheDeflection) {
    for (float v : {0.1f, 1.0f}) {
        Dumper d;
        d.Steps(1, 0, v);
        // One step leaves 99% of the 40 degrees, that is 39.6, for a deflection of 0.1 as for 1.0.
        EXPECT_NEAR(d.ToRaised(), 40 * 0.99f, 1e-2) << v;
        d.Steps(99, 0, v);
        // The fraction applies to what remains, so 100 steps leave 40 * 0.99^100, about 14.6
        // degrees, rather than zero.
        EXPECT_NEAR(d.ToRaised(), 40 * std::pow(0.99f, 100), 2e-2) << v;
    }
}

TEST(TruckBackHandler, ARaisedBedStaysUpAndNegativeDeflectionLowersIt) {
    Dumper d;
    // The pose is copied because stepping there only approaches it and would leave a remainder.
    d.back->transform()->SetLocalRotation(d.raised->transform()->localRotation());
    d.Steps(10, 0, 1);
    EXPECT_NEAR(d.ToRaised(), 0, 1e-2);
    d.Steps(1, 0, -0.3f);
    EXPECT_NEAR(d.ToLowered(), 40 * 0.99f, 1e-2);
}

TEST(TruckBackHandler, HorizontalDeflectionAloneLeavesTheBed) {
    Dumper d;
    // The bed already lies at the lowered pose, so an angle could not reveal a stray move towards
    // it. An unchanged version shows that the transform was not written.
    const uint32_t version = d.back->transform()->version();
    d.Steps(10, 1, 0);
    EXPECT_EQ(d.back->transform()->version(), version);
    // FingerDown follows the horizontal field, which only scene data writes, not the stick.
    EXPECT_FALSE(d.bed->FingerDown);
    d.bed->HorizontalMovement = 1.0f;
    // The stick is centred here, so the field alone must raise FingerDown.
    d.Steps(1, 0, 0);
    EXPECT_TRUE(d.bed->FingerDown);
    EXPECT_EQ(d.back->transform()->version(), version);
}

TEST(TruckBackHandler, AMissingPoseLeavesOutOnlyTheMoveTowardsIt) {
    Dumper d;
    d.bed->BackLowerLimit = nullptr;
    const uint32_t version = d.back->transform()->version();
    d.Steps(5, 0, -1);
    EXPECT_EQ(d.back->transform()->version(), version);
    // The same bed still rises afterwards: the null lower limit disables one direction and leaves
    // the other at its usual one percent per step.
    d.Steps(1, 0, 1);
    EXPECT_NEAR(d.ToRaised(), 40 * 0.99f, 1e-2);
}
