// The drill bit spins per second of game time, the blade's cutter per rendered frame; both start
// switched off in every scene.
#include <gtest/gtest.h>

#include "levelplay/GameplayScreensHandler.h"
#include "machines/RotateBlader.h"
#include "machines/RotateDrill.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::GameplayScreensHandler;
using railsite::RotateBlader;
using railsite::RotateDrill;
using railsite::test::TestApp;

namespace {

// Gives the angle between the object's local rotation and the unrotated pose. It says nothing
// about the axis, so each spinning test also checks a direction vector.
float TurnedDegrees(GameObject* go) {
    return Quat::Angle(Quat::Identity(), go->transform()->localRotation());
}

}  // namespace

TEST(ToolSpinners, TheDrillTurnsPerSecondOfGameTimeAboutItsForwardAxis) {
    struct Case {
        float dt;
        int frames;
        float timeScale;
        float degrees;
    };
    // At 360 degrees per second, 15 frames of 1/60 s make 90 degrees and 8 frames of 1/30 s make
    // 96. The last case runs 60 frames at time scale 0 and must not turn at all.
    const Case cases[] = {{1.0f / 60, 15, 1, 90}, {1.0f / 30, 8, 1, 96}, {1.0f / 60, 60, 0, 0}};
    for (const Case& c : cases) {
        TestApp app;
        GameObject* bit = app.Make("Drill bit");
        bit->AddComponent<RotateDrill>()->speed = 360;
        app.Frames(1);  // Start switches the crusher off
        GameplayScreensHandler::CrusherRotate = true;
        Time::timeScale = c.timeScale;
        app.Frames(c.frames, c.dt);
        EXPECT_NEAR(TurnedDegrees(bit), c.degrees, 0.05) << c.dt << " x " << c.frames;
        // A turn about the bit's own z axis leaves forward at z = 1; a tilt about x or y would
        // lower it even if the angle matched.
        const Vector3 forward = bit->transform()->forward();
        EXPECT_NEAR(forward.z, 1, 1e-5);
    }
}

TEST(ToolSpinners, TheBladeTurnsPerRenderedFrameEvenAtTimeScaleZero) {
    struct Case {
        float dt;
        float timeScale;
    };
    // Ten frames at 5 degrees each give 50 in all three cases, so neither frame length nor time
    // scale may enter the sum.
    const Case cases[] = {{1.0f / 60, 1}, {1.0f / 120, 1}, {1.0f / 60, 0}};
    for (const Case& c : cases) {
        TestApp app;
        GameObject* cutter = app.Make("Cutter");
        cutter->AddComponent<RotateBlader>()->speed = 5;
        // The flag can be raised only after this frame, because the spinner clears it when it
        // starts.
        app.Frames(1);
        GameplayScreensHandler::BladerRotate = true;
        Time::timeScale = c.timeScale;
        app.Frames(10, c.dt);
        EXPECT_NEAR(TurnedDegrees(cutter), 50, 0.05) << c.dt << " at scale " << c.timeScale;
        EXPECT_NEAR(cutter->transform()->up().y, 1, 1e-5);
    }
}

TEST(ToolSpinners, AFlagLeftOnByAnEarlierSceneIsClearedWhenTheSpinnerStarts) {
    TestApp app;
    // The flags are static and are raised before either spinner exists, as a previous scene would
    // leave them.
    GameplayScreensHandler::CrusherRotate = true;
    GameplayScreensHandler::BladerRotate = true;
    GameObject* bit = app.Make("Drill bit");
    bit->AddComponent<RotateDrill>()->speed = 360;
    GameObject* cutter = app.Make("Cutter");
    cutter->AddComponent<RotateBlader>()->speed = 5;
    // With a surviving flag the cutter would have gained 5 degrees on a frame, far outside the
    // tolerance below.
    app.Frames(3);
    EXPECT_FALSE(GameplayScreensHandler::CrusherRotate);
    EXPECT_FALSE(GameplayScreensHandler::BladerRotate);
    EXPECT_NEAR(TurnedDegrees(bit), 0, 1e-3);
    EXPECT_NEAR(TurnedDegrees(cutter), 0, 1e-3);
}
