#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody up its hierarchy; without one it is
// static. `isTrigger` and `enabled` may change at any time.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

class Rigidbody;
class GameObject;
class Transform;

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

/// A collider's shape in its object's local space, before scale.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    /// Local centre, metres.
    Vector3 center{0, 0, 0};
    /// Box: full size, metres.
    Vector3 size{1, 1, 1};
    /// Sphere and capsule radius, capsule height (caps included), metres.
    float radius = 0.5f;
    float height = 2.0f;
    /// Capsule axis: 0 X, 1 Y, 2 Z.
    int direction = 1;
    bool operator==(const ColliderGeometry&) const = default;
};

/// A collider's shape in world units: lossy scale applied, unusable sizes replaced.
struct WorldShape {
    ColliderGeometry::Kind kind = ColliderGeometry::Kind::Box;
    /// World pose of the shape's centre.
    Vector3 center{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    /// Box half extents, metres.
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    /// Sphere and capsule radius; capsule: half the length of its straight part, and its axis.
    float radius = 0.5f;
    float halfLength = 0.0f;
    int axis = 1;
};

class Collider : public Behaviour {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    /// A trigger reports overlaps (OnTrigger*) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    /// Surface friction 0..1 (0.6 is rubber on dirt).
    float friction = 0.6f;
    float bounciness = 0.0f;

    /// The body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    Bounds bounds() const;
    /// The point on or in this collider nearest to `point` (world space).
    Vector3 ClosestPoint(const Vector3& point) const;

    static void Reflect(TypeBuilder<Collider>& b);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

    void* NativeShape() const { return native_; }

    /// The shape as the physics world builds it.
    virtual ColliderGeometry Geometry() const = 0;
    /// The shape in world units now. Zero, negative or non-finite sizes become 0.01 m and are
    /// reported once per collider as a warning.
    WorldShape ComputeWorldShape() const;

protected:
    /// The shape changed (size, radius, centre): the world rebuilds it before the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    mutable bool shapeWarned_ = false;  // a bad size was reported once
    void* native_ = nullptr;
};

class BoxCollider final : public Collider {
public:
    /// Local centre and full size in metres (zero or negative sizes are logged and made 0.01).
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    void SetSize(const Vector3& s) {
        size = s;
        ShapeChanged();
    }
    void SetCenter(const Vector3& c) {
        center = c;
        ShapeChanged();
    }
    static void Reflect(TypeBuilder<BoxCollider>& b);
    ColliderGeometry Geometry() const override;
};

class SphereCollider final : public Collider {
public:
    Vector3 center{0, 0, 0};
    /// Metres.
    float radius = 0.5f;
    void SetRadius(float r) {
        radius = r;
        ShapeChanged();
    }
    void SetCenter(const Vector3& c) {
        center = c;
        ShapeChanged();
    }
    static void Reflect(TypeBuilder<SphereCollider>& b);
    ColliderGeometry Geometry() const override;
};

class CapsuleCollider final : public Collider {
public:
    Vector3 center{0, 0, 0};
    /// Metres; height includes both caps.
    float radius = 0.5f;
    float height = 2.0f;
    /// 0 along X, 1 along Y, 2 along Z.
    int direction = 1;
    void SetRadius(float r) {
        radius = r;
        ShapeChanged();
    }
    void SetHeight(float h) {
        height = h;
        ShapeChanged();
    }
    void SetCenter(const Vector3& c) {
        center = c;
        ShapeChanged();
    }
    static void Reflect(TypeBuilder<CapsuleCollider>& b);
    ColliderGeometry Geometry() const override;
};

/// Static ground: a box of `size` (a wide thin slab by default) that never moves; the work site's
/// terrain.
class GroundCollider final : public Collider {
public:
    Vector3 center{0, -0.5f, 0};
    Vector3 size{1000, 1, 1000};
    static void Reflect(TypeBuilder<GroundCollider>& b);
    ColliderGeometry Geometry() const override;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

/// What a collision callback receives about the other side.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its body, if any
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;
};

}  // namespace platform
