#pragma once
// Game maths: left-handed, Y up, Z forward, X right; metres and degrees. GLM underneath.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// RGBA colour, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
/// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Hermite smoothing between from and to, t clamped.
float SmoothStep(float from, float to, float t);
/// t wrapped into [0, length).
float Repeat(float t, float length);
/// t bounced back and forth in [0, length].
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);
float Sign(float f);  // 1 for f >= 0, -1 otherwise
bool Approximately(float a, float b);
}  // namespace Mathf

namespace Vec3 {
inline Vector3 Zero() { return {0, 0, 0}; }
inline Vector3 One() { return {1, 1, 1}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Right() { return {1, 0, 0}; }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Distance(const Vector3& a, const Vector3& b);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime);
}  // namespace Vec3

namespace Quat {
inline Quaternion Identity() { return {1, 0, 0, 0}; }
/// Rotation from Euler angles in degrees, applied Z, then X, then Y (Ry * Rx * Rz).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
/// Euler angles in degrees read back in [0, 360): X from [-90, 90], Y and Z from (-180, 180].
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Spherical interpolation, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion Normalize(const Quaternion& q);
/// Angle between two rotations in degrees.
float Angle(const Quaternion& a, const Quaternion& b);
}  // namespace Quat

/// Float formatting of log texts and labels: shortest text that reads back to the same float.
std::string FormatFloat(float value);
std::string FormatFloat(double value);

/// The one seedable random generator (--seed).
class Random {
public:
    static void InitState(uint64_t seed);
    /// The seed last given to InitState (a fixed default before that). Subsystems that draw from
    /// generators of their own (the ad networks) derive them from it, so a run repeats whole.
    static uint64_t Seed();
    /// Integer in [min, max) (max exclusive); min when max <= min.
    static int Range(int min, int max);
    /// Float in [min, max] (both inclusive).
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float value();
    /// A point inside the unit sphere.
    static Vector3 insideUnitSphere();
    /// A point on the unit circle's disc.
    static Vector2 insideUnitCircle();
};

}  // namespace platform
