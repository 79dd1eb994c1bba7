/*
 * Converts each collider's local geometry into a world-space shape and keeps the physics world
 * informed of changes to it. Subclasses supply raw sizes through Geometry(); ComputeWorldShape()
 * repairs and scales them, and the bounds and closest-point queries work from that result,
 * computed anew on each call. Enabling and disabling go straight to the current world, while
 * shape, parent and destruction notices are sent only while native_ is set.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Metres. It replaces unusable sizes and is also the floor after scaling, so a zero scale can't
// flatten a shape to nothing.
constexpr float kSmallestSize = 0.01f;

// NaN and infinity fail as well as zero and negative values.
bool Positive(float f) {
    return std::isfinite(f) && f > 0.0f;
}

// A mirrored axis counts by its magnitude, -2 as 2, and a non-finite scale counts as 1.
Vector3 AbsScale(const Vector3& s) {
    auto one = [](float f) { return std::isfinite(f) ? std::fabs(f) : 1.0f; };
    return Vector3(one(s.x), one(s.y), one(s.z));
}

}  // namespace

// ---- Collider ------------------------------------------------------------------------------

Collider::Collider() = default;

// native_ and shapeWarned_ are left at their defaults: the copy must not share the original's
// native shape, and it can give its own warning.
Collider::Collider(const Collider& other)
    : Behaviour(other),
      friction(other.friction),
      bounciness(other.bounciness),
      isTrigger_(other.isTrigger_) {}

// The world may already be gone when a collider dies, hence the check on Current().
Collider::~Collider() {
    if (native_) {
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->ForgetCollider(*this);
    }
}

void Collider::Reflect(TypeBuilder<Collider>& b) {
    b.Field("isTrigger", &Collider::isTrigger_)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}

// Setting the same value again returns early and spares the world a needless rebuild.
void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

// With a native shape the world's own record answers; before that, the hierarchy is searched.
// Ground is excluded from the search, so a Rigidbody above it is not reported.
Rigidbody* Collider::attachedRigidbody() const {
    if (native_) return PhysicsWorld::AttachedBody(*this);
    if (dynamic_cast<const GroundCollider*>(this) || !gameObject()) return nullptr;
    return gameObject()->GetComponentInParent<Rigidbody>();
}

void Collider::Awake() {}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveCollider(*this);
}

void Collider::OnDestroy() {}

// A new parent can put the collider under a different Rigidbody, so the world has to look at the
// hierarchy again.
void Collider::OnTransformParentChanged() {
    if (native_) {
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->HierarchyChanged(*this);
    }
}

// The Set methods call this after storing the new value; a direct write to a public field does not
// pass through here.
void Collider::ShapeChanged() {
    if (native_) {
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->ColliderChanged(*this);
    }
}

WorldShape Collider::ComputeWorldShape() const {
    ColliderGeometry g = Geometry();
    WorldShape ws;
    ws.kind = g.kind;
    const Transform* t = transform();
    Vector3 scale = t ? AbsScale(t->lossyScale()) : Vector3(1, 1, 1);
    // One non-finite component discards the whole centre, and this does not count towards the
    // warning below.
    Vector3 center = std::isfinite(g.center.x) && std::isfinite(g.center.y) && std::isfinite(g.center.z)
                         ? g.center
                         : Vector3(0, 0, 0);
    ws.center = t ? t->TransformPoint(center) : center;
    ws.rotation = t ? t->rotation() : Quaternion(1, 0, 0, 0);

    bool bad = false;
    // Passes a usable size through; otherwise notes the problem for the single warning at the end
    // and substitutes the minimum.
    auto size = [&](float value) {
        if (Positive(value)) return value;
        bad = true;
        return kSmallestSize;
    };
    switch (g.kind) {
        case ColliderGeometry::Kind::Box: {
            Vector3 s(size(g.size.x), size(g.size.y), size(g.size.z));
            // A size of 2 under a scale of -3 gives a full size of 6 and a half extent of 3.
            ws.halfExtents =
                0.5f * Vector3(std::max(s.x * scale.x, kSmallestSize), std::max(s.y * scale.y, kSmallestSize),
                               std::max(s.z * scale.z, kSmallestSize));
            break;
        }
        case ColliderGeometry::Kind::Sphere: {
            // A sphere can't stretch, so the largest axis scale wins: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5.
            float r = size(g.radius) * std::max({scale.x, scale.y, scale.z});
            ws.radius = std::max(r, kSmallestSize);
            break;
        }
        case ColliderGeometry::Kind::Capsule: {
            int axis = g.direction;
            if (axis < 0 || axis > 2) {
                bad = true;
                axis = 1;
            }
            // The radius follows the larger scale of the two axes across the capsule, while the
            // height follows the scale along it.
            float across = axis == 0   ? std::max(scale.y, scale.z)
                           : axis == 1 ? std::max(scale.x, scale.z)
                                       : std::max(scale.x, scale.y);
            float r = std::max(size(g.radius) * across, kSmallestSize);
            float h = size(g.height) * scale[axis];
            ws.radius = r;
            // Height 2 with radius 0.5 leaves a straight part of 1, so 0.5 here. A height below
            // twice the radius gives 0, which makes the capsule a sphere.
            ws.halfLength = std::max(0.0f, 0.5f * h - r);
            ws.axis = axis;
            break;
        }
    }
    if (bad && !shapeWarned_) {
        shapeWarned_ = true;
        const TypeInfo* type = GetTypeInfo();
        Debug::LogWarning(
            (type ? type->name : std::string("Collider")) + " on '" + name() +
            "': sizes must be positive numbers (and direction 0, 1 or 2); 0.01 is used instead");
    }
    return ws;
}

Bounds Collider::bounds() const {
    WorldShape ws = ComputeWorldShape();
    Bounds b;
    b.center = ws.center;
    // Column i of this matrix is the shape's local axis i in world space.
    glm::mat3 r = glm::mat3_cast(ws.rotation);
    switch (ws.kind) {
        case ColliderGeometry::Kind::Box:
            for (int i = 0; i < 3; ++i) {
                // Sums how far each rotated half axis reaches along world axis i. A box with half
                // extents of 1 turned 45 degrees about Y reaches about 1.41 along X and Z.
                b.extents[i] = std::fabs(r[0][i]) * ws.halfExtents.x + std::fabs(r[1][i]) * ws.halfExtents.y +
                               std::fabs(r[2][i]) * ws.halfExtents.z;
            }
            break;
        case ColliderGeometry::Kind::Sphere:
            b.extents = Vector3(ws.radius);
            break;
        case ColliderGeometry::Kind::Capsule: {
            Vector3 axis = r[ws.axis];
            // The box around the two cap centres, widened by the radius on every side.
            b.extents = glm::abs(axis) * ws.halfLength + Vector3(ws.radius);
            break;
        }
    }
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    WorldShape ws = ComputeWorldShape();
    switch (ws.kind) {
        case ColliderGeometry::Kind::Box: {
            // In the box's own frame the nearest point is a plain clamp per axis; a point inside
            // is left unchanged by it and comes back as itself, up to rounding.
            Vector3 local = glm::inverse(ws.rotation) * (point - ws.center);
            local = glm::clamp(local, -ws.halfExtents, ws.halfExtents);
            return ws.center + ws.rotation * local;
        }
        case ColliderGeometry::Kind::Sphere: {
            Vector3 d = point - ws.center;
            float len = glm::length(d);
            // An inside point is its own answer. The test also prevents a division by zero at the
            // centre, because the radius is at least 0.01.
            return len <= ws.radius ? point : ws.center + d * (ws.radius / len);
        }
        case ColliderGeometry::Kind::Capsule: {
            Vector3 axis = glm::mat3_cast(ws.rotation)[ws.axis];
            // Finds the nearest point on the straight part; from there the capsule is handled as a
            // sphere around that point.
            float along = std::clamp(glm::dot(point - ws.center, axis), -ws.halfLength, ws.halfLength);
            Vector3 onSegment = ws.center + axis * along;
            Vector3 d = point - onSegment;
            float len = glm::length(d);
            return len <= ws.radius ? point : onSegment + d * (ws.radius / len);
        }
    }
    return point;
}

// ---- shapes --------------------------------------------------------------------------------

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b) {
    b.Base<Collider>();
    b.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

// Hands over the fields unchecked, as the other shapes do; ComputeWorldShape() deals with bad
// values.
ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.center = center;
    g.size = size;
    return g;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
    b.Base<Collider>();
    b.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& b) {
    b.Base<Collider>();
    b.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.center = center;
    g.radius = radius;
    g.height = height;
    g.direction = direction;
    return g;
}

void GroundCollider::Reflect(TypeBuilder<GroundCollider>& b) {
    b.Base<Collider>();
    b.Field("center", &GroundCollider::center).Field("size", &GroundCollider::size);
}

// Reported as a box, so ground shares the box branches above.
ColliderGeometry GroundCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.center = center;
    g.size = size;
    return g;
}

}  // namespace platform
