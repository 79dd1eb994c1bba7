// Rotation tweens: the eased angle over time for each loop kind, which angles move and which way,
// replacing and stopping, and what bad argument tables do.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/kit/KitTestSupport.h"
#include "platform/kit/Tween.h"
#include "platform/kit/TweenRunner.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::TestApp;

namespace {

// Members initialise in declaration order, so app must stay first: blade is made through it, and t
// is read from blade. Physics is off because only transforms are checked.
struct TweenRig {
    TestApp app{TestApp::Options{.physics = false}};
    GameObject* blade = app.Make("Blade");
    Transform* t = blade->transform();

    // Runs to `seconds` after the start in whole 1/60 s frames.
    void RunTo(float seconds) {
        // The target is counted from the start rather than from the last call, and only the
        // difference is run, so rounding never adds up over several samples. RunTo(0.5f) and then
        // RunTo(0.75f) run 30 and then 15 frames. Times must not go backwards within one rig, or
        // the frame count turns negative.
        const int target = static_cast<int>(std::lround(seconds * 60.0f));
        app.Frames(target - framesRun_);
        framesRun_ = target;
    }
    // Left unsigned as the transform reports it. Callers wrap it in Signed when the angle may sit
    // near 0, where float noise can read as almost 360.
    float Y() const { return t->localEulerAngles().y; }

private:
    int framesRun_ = 0;
};

// The angle as read back, in (-180, 180].
float Signed(float degrees) {
    // Takes an angle of at most 360: 270 becomes -90, while 180 stays 180. Without it, a reading
    // of 359.999 would fail a comparison with 0.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

TEST(Tween, EasesAndLoopsTheAngleOverTime) {
    struct Sample {
        float at, y;
    };
    struct Case {
        const char* ease;
        const char* loop;
        float delay;
        std::vector<Sample> samples;
    };
    // easeInOutCubic: 4 t^3 up to half time, so a quarter of the way in it has turned 1/16.
    const float quarter = 90.0f * 4.0f * 0.25f * 0.25f * 0.25f;
    // Samples are in rising time order, as RunTo needs. On the pingPong way back, 1.75 s is 0.25 s
    // before the return to 0, so it mirrors the first sample at 5.625 degrees. With the 0.5 s
    // delay, 1.25 s is three quarters through the turn: 67.5. The loop case restarts from 0, so
    // 1.25 s reads 22.5, and its samples keep off whole seconds, where the angle jumps.
    const std::vector<Case> cases = {
        {"easeInOutCubic",
         "pingPong",
         0.0f,
         {{0.25f, quarter},
          {0.5f, 45},
          {1.0f, 90},
          {1.5f, 45},
          {1.75f, quarter},
          {2.0f, 0},
          {2.5f, 45},
          {3.0f, 90}}},
        {"linear", "none", 0.5f, {{0.5f, 0}, {1.0f, 45}, {1.25f, 67.5f}, {1.5f, 90}, {3.0f, 90}}},
        {"linear", "loop", 0.0f, {{0.5f, 45}, {0.75f, 67.5f}, {1.25f, 22.5f}, {2.5f, 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ease) + " " + c.loop);
        // A fresh rig for each case restarts the frame count and the log, which the final checks
        // rely on.
        TweenRig r;
        Tween::RotateTo(r.blade, Tween::Hash("y", 90, "time", 1.0f, "delay", c.delay, "easetype", c.ease,
                                             "looptype", c.loop));
        for (const Sample& s : c.samples) {
            r.RunTo(s.at);
            EXPECT_NEAR(Signed(r.Y()), s.y, 0.01f) << "at " << s.at << " s";
            EXPECT_NEAR(Signed(r.t->localEulerAngles().x), 0.0f, 1e-3f);
        }
        // By the last sample the "none" tween has ended (0.5 s delay plus 1 s, sampled at 3 s),
        // while the repeating kinds still run. The runner component must outlast its tween, since
        // it is dereferenced here in both situations.
        EXPECT_EQ(r.blade->GetComponent<TweenRunner>()->IsRotating(), std::string(c.loop) != "none");
        EXPECT_EQ(r.app.log().Errors() + r.app.log().Warnings(), 0);
    }
}

TEST(Tween, TurnsOnlyTheGivenAnglesAndTheShortWay) {
    struct Case {
        const char* name;
        Vector3 start;
        TweenArgs args;
        Vector3 half, end;  // signed angles at half time and at the end
    };
    // One app serves all the cases, so objects from earlier cases stay alive. They share the names
    // Parent and Thing, which is why the loop works through pointers and never looks them up.
    TestApp app{TestApp::Options{.physics = false}};
    GameObject* pose = app.Make("Pose");
    pose->transform()->SetLocalEulerAngles({0, 60, 20});
    // No case passes a time, so the half and end columns rest on the default duration being one
    // second. "short way" asks for 270 from 0 and expects -90, passing -45 at half time. "y only"
    // starts with x at 30 and must keep it there.
    const std::vector<Case> cases = {
        {"y only", {30, 0, 0}, Tween::Hash("y", 90, "easetype", "linear"), {30, 45, 0}, {30, 90, 0}},
        {"short way", {0, 0, 0}, Tween::Hash("y", 270, "easetype", "linear"), {0, -45, 0}, {0, -90, 0}},
        {"text",
         {0, 10, 0},
         Tween::Hash("rotation", "20, 50, 0", "easetype", "linear"),
         {10, 30, 0},
         {20, 50, 0}},
        {"object", {0, 0, 0}, Tween::Hash("rotation", pose, "easetype", "linear"), {0, 30, 10}, {0, 60, 20}},
        {"world",
         {0, 0, 0},
         Tween::Hash("y", 80, "islocal", false, "easetype", "linear"),
         {0, 40, 0},
         {0, 80, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = app.Make("Parent");
        parent->transform()->SetEulerAngles({0, 100, 0});
        GameObject* thing = app.Make("Thing", parent->transform());
        thing->transform()->SetLocalEulerAngles(c.start);
        // Looks at whether the key is present, not at its value, so a case passing "islocal" as
        // true would be measured in world space.
        const bool local = c.args.count("islocal") == 0;
        auto angles = [&] {
            Vector3 e = local ? thing->transform()->localEulerAngles() : thing->transform()->eulerAngles();
            return Vector3(Signed(e.x), Signed(e.y), Signed(e.z));
        };
        // The parent is turned by 100 degrees, so a local start of 0 would be 100 in the world.
        // The world case therefore sets its start again in world space, before the tween reads it.
        if (!local) thing->transform()->SetEulerAngles(c.start);
        Tween::RotateTo(thing, c.args);
        app.Frames(30);
        railsite::test::ExpectNear(angles(), c.half, 0.01f);
        // With the 30 frames before, this makes 61, one past the full second, so the end pose has
        // been applied.
        app.Frames(31);
        railsite::test::ExpectNear(angles(), c.end, 0.01f);
    }
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(Tween, ANewRotationReplacesTheRunningOneAndStopHolds) {
    TweenRig r;
    Tween::RotateTo(r.blade,
                    Tween::Hash("y", 90, "time", 1.0f, "easetype", "linear", "looptype", "pingPong"));
    r.RunTo(0.5f);
    // Takes over at 45 degrees and heads for 0 in half a second, so 0.75 s should read 22.5. Had
    // the first tween kept running, it would read 67.5 there.
    Tween::RotateTo(r.blade, Tween::Hash("y", 0, "time", 0.5f, "easetype", "linear"));
    EXPECT_EQ(r.blade->GetComponents<TweenRunner>().size(), 1u);
    r.RunTo(0.75f);
    EXPECT_NEAR(Signed(r.Y()), 22.5f, 0.01f);
    r.RunTo(2.0f);
    EXPECT_NEAR(Signed(r.Y()), 0.0f, 0.01f);

    Tween::RotateTo(r.blade, Tween::Hash("y", 90, "time", 1.0f, "easetype", "linear", "looptype", "loop"));
    r.RunTo(2.5f);
    Tween::Stop(r.blade);
    // The held angle is read after Stop and compared with itself 1.5 s later, so the check is
    // about holding still, not about the exact angle reached.
    const float held = r.Y();
    r.RunTo(4.0f);
    EXPECT_NEAR(r.Y(), held, 1e-4f);
    EXPECT_FALSE(r.blade->GetComponent<TweenRunner>()->IsRotating());
}

TEST(Tween, BadArgumentsAreLoggedWithASafeOutcome) {
    struct Case {
        const char* name;
        TweenArgs args;
        const char* logged;  // start of the one line written
        float endY;          // after 2 s
    };
    // A bad ease or loop name and an unused argument still let the turn play to 90. A missing or
    // unreadable angle leaves the blade at 0.
    const std::vector<Case> cases = {
        {"unknown ease", Tween::Hash("y", 90, "easetype", "wobbly"),
         "Tween.RotateTo on 'Blade': unknown easetype 'wobbly'; using linear", 90},
        {"unknown loop", Tween::Hash("y", 90, "looptype", "sometimes"),
         "Tween.RotateTo on 'Blade': unknown looptype 'sometimes'; playing once", 90},
        {"no angles", Tween::Hash("time", 1.0f), "Tween.RotateTo on 'Blade': none of", 0},
        {"bad rotation", Tween::Hash("rotation", "ninety"), "Tween.RotateTo on 'Blade': argument 'rotation'",
         0},
        {"wrong type", Tween::Hash("y", "ninety"), "Tween.RotateTo on 'Blade': argument 'y' is not a number",
         0},
        {"unused", Tween::Hash("y", 90, "speed", 3),
         "Tween.RotateTo on 'Blade': argument 'speed' is not used", 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenRig r;
        Tween::RotateTo(r.blade, c.args);
        r.RunTo(2.0f);
        EXPECT_EQ(r.app.log().CountPrefix(c.logged), 1);
        // Together with the prefix count this proves that the expected line is the only warning or
        // error, whichever of the two levels it has.
        EXPECT_EQ(r.app.log().Errors() + r.app.log().Warnings(), 1);
        EXPECT_NEAR(Signed(r.Y()), c.endY, 0.01f);
    }

    TestApp app{TestApp::Options{.physics = false}};
    Tween::RotateTo(nullptr, Tween::Hash("y", 90));
    // Stop has to accept a null target too. Just the RotateTo call is expected to log.
    Tween::Stop(nullptr);
    EXPECT_EQ(app.log().CountPrefix("Tween.RotateTo: no target object"), 1);
}
