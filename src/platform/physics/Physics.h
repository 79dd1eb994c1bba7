#pragma once
// Scene queries against the physics world.
#include <limits>
#include <vector>

#include "platform/core/Maths.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    /// Metres from the ray's origin.
    float distance = 0.0f;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    /// Every layer but "Ignore Raycast" (2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr int AllLayers = ~0;

    /// Nearest hit along the ray within maxDistance on the layers of layerMask. Triggers are hit;
    /// a collider that contains the origin is not.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers);
    /// Nearest hit on the segment from `from` to `to`.
    static bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers);
    static bool Linecast(const Vector3& from, const Vector3& to, int layerMask = DefaultRaycastLayers);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = DefaultRaycastLayers);
    /// Colliders overlapping a sphere.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = AllLayers);

    /// Metres per second squared; (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
};

}  // namespace platform
