/*
 * Forwards static query calls to the current physics world, so callers need not hold one. With no
 * world, ray and line tests return false and the list queries return empty vectors. Gravity goes
 * to static functions of PhysicsWorld and needs no current world.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

// Null when nothing was hit, and also when the collider hit is static.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Without a world the call stops before the query, and `hit` keeps whatever the caller had in it;
// read it only after a true result.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

// The segment becomes a ray limited to its own length: from (0, 0, 0) to (0, 0, 5) passes
// direction (0, 0, 5), not normalised, and distance 5.
bool Physics::Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(from, to - from, glm::length(to - from), layerMask, &hit);
}

bool Physics::Linecast(const Vector3& from, const Vector3& to, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(from, to - from, glm::length(to - from), layerMask, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() {
    return PhysicsWorld::gravity();
}

void Physics::SetGravity(const Vector3& g) {
    PhysicsWorld::SetGravity(g);
}

}  // namespace platform
