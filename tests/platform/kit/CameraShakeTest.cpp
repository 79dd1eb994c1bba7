// The shared camera shake: which instance is shared, the jitter's size over its fade-in and
// fade-out, and that the jitter rides on whatever pose the camera has without ever drifting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/KitTestSupport.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::TestApp;
using railsite::test::TurnDegrees;

namespace {

// Another camera component: puts the camera on a moving pose every LateUpdate.
class Dolly final : public Behaviour {
public:
    // The pose is a plain function of time, so a test can work out the base pose of the current
    // frame without reading it from the shaken transform.
    static Vector3 PositionAt(float t) { return {t, 2.0f, -3.0f}; }
    static Quaternion RotationAt(float t) { return Quat::Euler(10.0f, 20.0f * t, 0.0f); }
    void LateUpdate() override {
        transform()->SetPosition(PositionAt(Time::time));
        transform()->SetRotation(RotationAt(Time::time));
    }
};

// The members are built in this order: app makes the camera, and the camera gives the transform.
// The rest pose is turned on two axes, so an offset applied in world space instead of camera space
// would show.
struct ShakeRig {
    TestApp app{TestApp::Options{.physics = false}};
    GameObject* camera = app.Make("Main Camera");
    Transform* t = camera->transform();
    const Vector3 restPosition{1, 2, 3};
    const Quaternion restRotation = Quat::Euler(10, 20, 0);

    ShakeRig() {
        t->SetPosition(restPosition);
        t->SetRotation(restRotation);
    }
};

}  // namespace

TEST(CameraShake, TheSharedInstanceIsTheLastEnabledOne) {
    TestApp app{TestApp::Options{.physics = false}};
    EXPECT_EQ(CameraShake::Instance(), nullptr);
    auto* first = app.Make("First")->AddComponent<CameraShake>();
    auto* second = app.Make("Second")->AddComponent<CameraShake>();
    // Enabling order decides: second came last and is shared. Disabling it falls back to first,
    // deactivating first's object leaves none, and enabling second again makes it shared once
    // more.
    EXPECT_EQ(CameraShake::Instance(), second);
    second->SetEnabled(false);
    EXPECT_EQ(CameraShake::Instance(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(CameraShake::Instance(), nullptr);
    second->SetEnabled(true);
    EXPECT_EQ(CameraShake::Instance(), second);
}

TEST(CameraShake, JittersWithinItsEnvelopeAndLeavesThePoseAsItWas) {
    struct Case {
        float magnitude, roughness, fadeIn, fadeOut;
    };
    // The first case has no fade-in and starts at full strength; the second rises for 1 s and
    // falls for 1.5 s.
    for (Case c : {Case{2, 10, 0, 5}, Case{4, 3, 1, 1.5f}}) {
        SCOPED_TRACE(c.fadeIn);
        ShakeRig r;
        auto* shake = r.camera->AddComponent<CameraShake>();
        r.app.Frames(1);
        shake->ShakeOnce(c.magnitude, c.roughness, c.fadeIn, c.fadeOut);
        const float length = c.fadeIn + c.fadeOut;
        const float start = Time::time;

        float largestTurn = 0.0f, largestShift = 0.0f;
        // Stops 0.1 s before the end, so that the shake still counts as active after the loop. The
        // 0.15 s run afterwards carries it past its end.
        while (Time::time - start < length - 0.1f) {
            r.app.Frames(1);
            const float age = Time::time - start;
            // With fadeIn 1 and fadeOut 1.5, age 0.5 gives 0.5 and age 1.75 gives 1 - 0.75 / 1.5 =
            // 0.5. With fadeIn 0 the first branch is not taken, so nothing is divided by zero.
            const float envelope = age < c.fadeIn ? age / c.fadeIn : 1.0f - (age - c.fadeIn) / c.fadeOut;
            const float turn = TurnDegrees(shake->RotationOffset(), Quat::Identity());
            const float shift = glm::length(shake->PositionOffset());
            // Each axis jitters by at most magnitude times the envelope.
            ASSERT_LE(turn, 3.0f * c.magnitude * envelope + 1e-4f) << "at " << age;
            // The square root of 3 is the length of a vector whose three parts are all at their
            // limit, and 0.15 is the shift per unit of magnitude. Magnitude 2 at full envelope
            // allows about 0.52, and a turn of 6 degrees above.
            ASSERT_LE(shift, std::sqrt(3.0f) * 0.15f * c.magnitude * envelope + 1e-4f) << "at " << age;
            largestTurn = std::max(largestTurn, turn);
            largestShift = std::max(largestShift, shift);
            // The pose is the rest pose plus this frame's offset, never last frame's on top.
            ASSERT_LT(
                Vec3::Distance(r.t->position(), r.restPosition + r.restRotation * shake->PositionOffset()),
                1e-4f);
            ASSERT_LT(TurnDegrees(r.t->rotation(), r.restRotation * shake->RotationOffset()), 1e-3f);
        }
        // The limits above would also pass for a shake that did nothing, so the largest turn and
        // shift must reach a minimum, 0.4 degrees and 0.04 for magnitude 2.
        EXPECT_GT(largestTurn, 0.2f * c.magnitude);
        EXPECT_GT(largestShift, 0.02f * c.magnitude);
        EXPECT_EQ(shake->ActiveShakes(), 1);

        r.app.Seconds(0.15f);
        EXPECT_EQ(shake->ActiveShakes(), 0);
        EXPECT_LT(Vec3::Distance(r.t->position(), r.restPosition), 1e-5f);
        EXPECT_LT(TurnDegrees(r.t->rotation(), r.restRotation), 1e-3f);
        EXPECT_EQ(glm::length(shake->PositionOffset()), 0.0f);
    }
}

TEST(CameraShake, RidesOnThePoseOtherComponentsSetThisFrame) {
    ShakeRig r;
    r.camera->AddComponent<Dolly>();
    auto* shake = r.camera->AddComponent<CameraShake>();
    shake->ShakeOnce(2, 10, 0, 1);
    for (int i = 0; i < 30; ++i) {
        r.app.Frames(1);
        // Dolly sets a new base pose in each LateUpdate, and the shake's offset must sit on this
        // frame's pose. An offset added to the previous one would lag behind the moving camera.
        const Quaternion base = Dolly::RotationAt(Time::time);
        ASSERT_LT(
            Vec3::Distance(r.t->position(), Dolly::PositionAt(Time::time) + base * shake->PositionOffset()),
            1e-4f);
        ASSERT_LT(TurnDegrees(r.t->rotation(), base * shake->RotationOffset()), 1e-3f);
    }
    // Shows that the loop compared real offsets and not zeros. The shake lasts 1 s, so the further
    // second below outlasts it and only Dolly's pose remains.
    EXPECT_GT(glm::length(shake->PositionOffset()), 0.0f);
    r.app.Seconds(1);
    EXPECT_LT(Vec3::Distance(r.t->position(), Dolly::PositionAt(Time::time)), 1e-5f);
}

TEST(CameraShake, ShakesAddAndEndOnTheirOwn) {
    ShakeRig r;
    auto* shake = r.camera->AddComponent<CameraShake>();
    shake->ShakeOnce(2, 10, 0, 1);
    // The first shake lasts 1 s and this one 0.5 + 2.5 = 3 s. After about 1.1 s one is left, and
    // about 3.1 s after the start none is.
    shake->ShakeOnce(1, 4, 0.5f, 2.5f);
    r.app.Frames(1);
    EXPECT_EQ(shake->ActiveShakes(), 2);
    r.app.Seconds(1.1f);
    EXPECT_EQ(shake->ActiveShakes(), 1);
    EXPECT_GT(glm::length(shake->PositionOffset()), 0.0f);
    r.app.Seconds(2);
    EXPECT_EQ(shake->ActiveShakes(), 0);
    EXPECT_LT(Vec3::Distance(r.t->position(), r.restPosition), 1e-5f);
}

TEST(CameraShake, DisablingMidShakeRestoresThePoseAndDropsTheShake) {
    ShakeRig r;
    auto* shake = r.camera->AddComponent<CameraShake>();
    shake->ShakeOnce(3, 10, 0, 5);
    r.app.Seconds(0.5f);
    // The camera must be visibly off its rest pose here, or the restore below would prove nothing.
    ASSERT_GT(Vec3::Distance(r.t->position(), r.restPosition), 1e-4f);
    shake->SetEnabled(false);
    // No frame runs in between, so SetEnabled(false) itself has to take the offset off the
    // transform.
    EXPECT_LT(Vec3::Distance(r.t->position(), r.restPosition), 1e-5f);
    EXPECT_LT(TurnDegrees(r.t->rotation(), r.restRotation), 1e-3f);
    shake->SetEnabled(true);
    r.app.Frames(5);
    // About 4.5 s of the 5 s shake were left when it was disabled; enabling again must not resume
    // it.
    EXPECT_EQ(shake->ActiveShakes(), 0);
    EXPECT_LT(Vec3::Distance(r.t->position(), r.restPosition), 1e-5f);
}
