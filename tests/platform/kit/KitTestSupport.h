#pragma once
// Comparisons the kit's tests share.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Maths.h"

namespace railsite::test {

inline void ExpectNear(const platform::Vector3& actual, const platform::Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Degrees between two rotations, precise near zero (an arc cosine loses small angles in float noise).
inline float TurnDegrees(const platform::Quaternion& a, const platform::Quaternion& b) {
    const platform::Quaternion d = glm::inverse(a) * b;
    const float sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(sine, std::fabs(d.w)) * platform::Mathf::Rad2Deg;
}

}  // namespace railsite::test
