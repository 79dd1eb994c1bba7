/*
 * Provides scalar, vector and rotation helpers, float formatting and seeded random numbers. Angles
 * come in and go out in degrees and become radians just for the trigonometry. Euler and ToEuler
 * rely on the same rotation order, so they must change together. The random functions share one
 * generator, so an added or removed draw shifts every later result for the same seed.
 */
#include "platform/core/Maths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

namespace platform {

namespace Mathf {
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The weight 3t² - 2t³ is flat at both ends: t = 0.25 gives 0.15625.
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Floor makes negative input wrap upwards: t = -30 with length 360 gives 330. The clamp catches
// rounding just outside the range. The length is a divisor and must not be zero.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// With length 3, t = 4 stays 4 within the doubled range of 6, and 3 - |4 - 3| gives 2, on the way
// back.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Returning the target itself prevents overshoot and jitter around it. A negative maxDelta moves
// away from the target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// The shortest signed turn, in (-180, 180]: from 350 to 10 gives 20, from 10 to 350 gives -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
// The tolerance is 1e-6 up to magnitude 1 and grows in proportion beyond it, to about 0.001 at
// 1000.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

namespace Vec3 {
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}
// The caller keeps velocity between calls, as it carries the motion from step to step. With a
// deltaTime of zero nothing moves and velocity stays as it was.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    // Critically damped spring; stable for any step.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of e^-x, the spring's decay over this step.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 result = target + (change + temp) * exp;
    // A positive dot product means the result went past the target, so it snaps there and velocity
    // becomes zero.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = (result - target) / std::max(deltaTime, 1e-6f);
    }
    return result;
}
}  // namespace Vec3

namespace Quat {
Quaternion Euler(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(d.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(d.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

// fmod keeps the sign, so -30 needs 360 added to become 330. A tiny negative such as -1e-6 rounds
// to exactly 360 when added, which the last test turns into 0.
static float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 ToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; m[row][col] below, GLM stores columns.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = -at(1, 2);
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999995f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With X at 90 or -90, Y and Z turn about the same axis and cannot be told apart. Z
        // becomes 0 and Y takes the whole turn: (90, 50, 20) reads back as (90, 30, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float len = glm::length(axis);
    if (len < 1e-9f) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / len);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    float len = glm::length(forwardIn);
    if (len < 1e-9f) return Identity();
    Vector3 f = forwardIn / len;
    Vector3 r = glm::cross(upIn, f);
    // An up parallel to forward leaves no usable right vector, so world Y stands in, or X when
    // forward is itself nearly vertical.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Normalize(const Quaternion& q) {
    float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // Written as a negated comparison so that a NaN length also yields the identity.
    if (!(len > 1e-12f) || !std::isfinite(len)) return Identity();
    return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation; the absolute value treats them alike and keeps the angle
    // within 0 to 180.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}
}  // namespace Quat

std::string FormatFloat(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, res.ptr);
}

std::string FormatFloat(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

namespace {
constexpr uint64_t kDefaultSeed = 0x5eed5eedULL;
uint64_t g_seed = kDefaultSeed;
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(kDefaultSeed);
    return engine;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    Engine().seed(seed);
}

uint64_t Random::Seed() { return g_seed; }

int Random::Range(int min, int max) {
    // An empty range returns without drawing, leaving the generator's sequence where it was.
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Engine());
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 bits of mantissa give every representable step in [0, 1] with both ends reachable.
    uint64_t bits = Engine()() >> 40;
    // The largest 24-bit value divided by itself gives exactly 1, so max can be reached.
    float u = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * u;
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector3 Random::insideUnitSphere() {
    // Redraws until a point of the cube falls inside the sphere, which keeps the spread even.
    // About 52% are accepted, so the number of draws varies per call.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace platform
