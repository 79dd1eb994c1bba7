/*
 * Pins down the conventions for angles, rotations and transforms with worked values, then the
 * number helpers and the seeded random source. Angles are set as Euler degrees, pass through a
 * quaternion and are read back, so a result can be an equal rotation written differently.
 * Comparisons therefore allow for wrap-around and rounding.
 */
#include <gtest/gtest.h>

#include "platform/core/Maths.h"
#include "support/TestApp.h"

using namespace platform;

namespace {
// DeltaAngle measures the short way round and would take -0.5 for 359.5, so the range from 0 up to
// 360 is checked separately.
void ExpectAngles(const Vector3& got, const Vector3& want) {
    for (int i = 0; i < 3; ++i) {
        float d = std::fabs(Mathf::DeltaAngle(got[i], want[i]));
        EXPECT_LT(d, 1e-3f) << "axis " << i << ": got " << got[i] << ", want " << want[i];
        EXPECT_GE(got[i], 0.0f);
        EXPECT_LT(got[i], 360.0f);
    }
}
}  // namespace

TEST(Maths, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 set, read;
    };
    // A pitch of 120 reads back as 60 with yaw and roll at 180, which is the same rotation.
    const Case cases[] = {
        {{-0.5f, 0, 0}, {359.5f, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}},
        {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, 400}, {0, 0, 40}},
        {{90, 0, 0}, {90, 0, 0}},
    };
    for (auto& c : cases) ExpectAngles(Quat::ToEuler(Quat::Euler(c.set)), c.read);
}

TEST(Maths, EulerOrderIsZThenXThenY) {
    // Yaw 90 turns forward (+Z) to the right (+X); pitch 90 turns it down (-Y): left-handed, Y up.
    Vector3 f = Quat::Euler(0, 90, 0) * Vector3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5);
    Vector3 d = Quat::Euler(90, 0, 0) * Vector3(0, 0, 1);
    EXPECT_NEAR(d.y, -1, 1e-5);
    Quaternion q = Quat::Euler(10, 20, 30);
    // The rightmost factor acts first: Z by 30, X by 10, then Y by 20.
    Quaternion composed = Quat::Euler(0, 20, 0) * Quat::Euler(10, 0, 0) * Quat::Euler(0, 0, 30);
    EXPECT_LT(Quat::Angle(q, composed), 1e-3f);
}

TEST(Maths, TransformLocalEulerAndWorldPose) {
    railsite::test::TestApp app({.physics = false});
    GameObject* parent = app.Make("P");
    GameObject* child = app.Make("C", parent->transform());
    parent->transform()->SetPosition({1, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    child->transform()->SetLocalPosition({0, 0, 2});
    // The parent's yaw turns (0, 0, 2) into (2, 0, 0), and its position adds 1, which gives x = 3.
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    child->transform()->SetLocalEulerAngles({-0.5f, 0, 0});
    EXPECT_NEAR(child->transform()->localEulerAngles().x, 359.5f, 1e-3);
    // Leaving the parent keeps the world position.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().x, 3, 1e-5);
}

TEST(Maths, HelpersAndSeededRandom) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0);
    // PingPong climbs to 2 and turns back, so 3 gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    EXPECT_EQ(FormatFloat(2.0f), "2");
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 3));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), a[i]);
    for (int v : a) {
        EXPECT_GE(v, 0);
        // The upper bound is exclusive for integers.
        EXPECT_LT(v, 3);
    }
    for (int i = 0; i < 100; ++i) EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
}
