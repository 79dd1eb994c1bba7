/*
 * Gives a game object's body its settings, its velocity and its pushes, and passes these on to
 * Bullet while the body is registered with the current world. Velocity calls look up the Bullet
 * object first: with one they act on the simulation, without one they read or write the pending
 * velocities. OnEnable registers the body and OnDisable takes it out, saving its motion first.
 * Changed flags are stored here and then reported to the world, while pushes go straight to Bullet
 * and mark the body as touched. Poses take another path, through the transform.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 Gm(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}

// One NaN or infinite component is enough to reject the whole vector.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Non-finite input is refused with a warning (a NaN in a velocity would spread through the world).
bool Usable(const Rigidbody& rb, const Vector3& v, const char* what) {
    if (Finite(v)) return true;
    Debug::LogWarning("Rigidbody on '" + rb.name() + "': " + what + " is not a number; it is ignored");
    return false;
}

// A body the world may think at rest: it takes a fresh look before the next step.
void Touched(Rigidbody& rb) {
    // Without a current world this does nothing.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyTouched(rb);
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Copies the settings only. The handle stays null, because a Bullet object belongs to one body,
// and the pending velocities start at zero, so a copy of a moving body starts at rest and
// unregistered.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      centerOfMass(other.centerOfMass),
      sleepThreshold(other.sleepThreshold),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      freezeRotation_(other.freezeRotation_) {}

// A handle still set here means the body is being deleted while registered, so the world must drop
// its reference before this memory goes.
Rigidbody::~Rigidbody() {
    if (native_) {
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->ForgetBody(*this);
    }
}

// The three flags are bound as plain members, so a write through them does not run the setters or
// their BodyChanged call.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& b) {
    b.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("freezeRotation", &Rigidbody::freezeRotation_)
        .Field("centerOfMass", &Rigidbody::centerOfMass)
        .Field("sleepThreshold", &Rigidbody::sleepThreshold);
}

void Rigidbody::Awake() {}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Must come before RemoveBody, while the Bullet object can still be read. The saved velocities
    // are what the getters return while the body is disabled.
    if (btRigidBody* body = PhysicsWorld::NativeBody(*this)) {
        pendingVelocity_ = Gm(body->getLinearVelocity());
        pendingAngularVelocity_ = Gm(body->getAngularVelocity());
    }
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {}

void Rigidbody::OnTransformParentChanged() {
    if (native_) {
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->HierarchyChanged(*this);
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the same value again returns early, so the world isn't told to update the body for
    // nothing.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (native_) {
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
    }
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    if (native_) {
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
    }
}

void Rigidbody::SetFreezeRotation(bool value) {
    if (freezeRotation_ == value) return;
    freezeRotation_ = value;
    if (native_) {
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->BodyChanged(*this);
    }
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* body = PhysicsWorld::NativeBody(*this)) return Gm(body->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Usable(*this, v, "velocity")) return;
    if (btRigidBody* body = PhysicsWorld::NativeBody(*this)) {
        body->setLinearVelocity(Bt(v));
        // Setting a velocity does not wake a sleeping Bullet body, and a sleeping body is not
        // moved, so it must be activated as well.
        body->activate();
        Touched(*this);
    } else {
        pendingVelocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = PhysicsWorld::NativeBody(*this)) return Gm(body->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Usable(*this, w, "angular velocity")) return;
    if (btRigidBody* body = PhysicsWorld::NativeBody(*this)) {
        body->setAngularVelocity(Bt(w));
        body->activate();
        Touched(*this);
    } else {
        pendingAngularVelocity_ = w;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Usable(*this, force, "force")) return;
    btRigidBody* body = PhysicsWorld::NativeBody(*this);
    // Zero, negative, NaN or infinite mass counts as 1, which keeps the division and the products
    // below finite for ordinary input.
    float m = mass > 0.0f && std::isfinite(mass) ? mass : 1.0f;
    if (!body) {
        // Not simulated yet: only instant changes can be kept.
        if (mode == ForceMode::VelocityChange) pendingVelocity_ += force;
        // An impulse of 10 on a mass of 2 adds 5 m/s. Force and Acceleration need a step's
        // duration to become a velocity, so they are dropped here.
        if (mode == ForceMode::Impulse) pendingVelocity_ += force / m;
        return;
    }
    if (isKinematic_) return;
    body->activate();
    Touched(*this);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(Bt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies a force by the inverse mass, so scaling by the mass first cancels
            // it: acceleration 3 on mass 2 is applied as force 6.
            body->applyCentralForce(Bt(force * m));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(Bt(force));
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + Bt(force));
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Usable(*this, torque, "torque")) return;
    btRigidBody* body = PhysicsWorld::NativeBody(*this);
    if (!body) {
        // Only a direct velocity change can be kept; turning an impulse into spin needs the
        // inertia, which the Bullet object holds.
        if (mode == ForceMode::VelocityChange) pendingAngularVelocity_ += torque;
        return;
    }
    if (isKinematic_ || freezeRotation_) return;
    body->activate();
    Touched(*this);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(Bt(torque));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(Bt(torque));
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: the world inertia times it.
            btMatrix3x3 invI = body->getInvInertiaTensorWorld();
            // With an inverse inertia of 0.5 on each axis, an acceleration of 3 becomes a torque
            // of 6. The determinant test avoids inverting a singular matrix, such as the all-zero
            // one of a body that cannot turn.
            if (std::fabs(invI.determinant()) > 1e-12f) body->applyTorque(invI.inverse() * Bt(torque));
            break;
        }
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + Bt(torque));
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!Usable(*this, force, "force") || !Usable(*this, worldPoint, "force position")) return;
    btRigidBody* body = PhysicsWorld::NativeBody(*this);
    if (!body) {
        // Without a Bullet object there is no centre of mass to measure from, so the point is
        // ignored and no spin is stored.
        AddForce(force, mode);
        return;
    }
    if (isKinematic_) return;
    body->activate();
    Touched(*this);
    float m = mass > 0.0f && std::isfinite(mass) ? mass : 1.0f;
    // Bullet expects the offset from the centre of mass in world axes, not a world point. It adds
    // the torque rel × force: a force (0, 0, 10) at offset (2, 0, 0) gives torque (0, -20, 0).
    btVector3 rel = Bt(worldPoint) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(Bt(force), rel);
            break;
        case ForceMode::Acceleration:
            body->applyForce(Bt(force * m), rel);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(Bt(force), rel);
            break;
        case ForceMode::VelocityChange:
            // Scaled by mass so the centre of mass gains `force` as velocity; the spin follows
            // from the offset.
            body->applyImpulse(Bt(force * m), rel);
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!Usable(*this, position, "position")) return;
    // Only the transform is written; the Bullet object follows when the world syncs transforms.
    transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w)) {
        Debug::LogWarning("Rigidbody on '" + name() + "': rotation is not a number; it is ignored");
        return;
    }
    transform()->SetRotation(rotation);
}

void Rigidbody::Sleep() {
    if (btRigidBody* body = PhysicsWorld::NativeBody(*this)) {
        // Kinematic bodies and those with a threshold of zero or less are never put to sleep, and
        // keep their velocity.
        if (isKinematic_ || sleepThreshold <= 0.0f) return;
        // Cleared first, so that a later wake-up does not resume the old motion.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = PhysicsWorld::NativeBody(*this)) {
        // The true forces activation on kinematic bodies too, which a plain activate() leaves
        // alone.
        body->activate(true);
        Touched(*this);
    }
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = PhysicsWorld::NativeBody(*this);
    // A body outside the world reports false, not asleep.
    return body && !body->isActive();
}

}  // namespace platform
