#pragma once
// The Bullet world behind Rigidbody, the colliders and the Physics queries. It is an engine system:
// FixedStep runs exactly one Bullet step per fixed step, keeps bodies and transforms in step both
// ways, and delivers the step's trigger and collision callbacks. Bullet's headers stay out of
// this file so that game code including it compiles fast.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Maths.h"
#include "platform/physics/Physics.h"

class btActionInterface;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btVector3;

namespace platform {

class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of this run, or null when the run has no physics.
    static PhysicsWorld* Current();

    /// One Bullet step of `dt` seconds (0.02), then the step's callbacks.
    void FixedStep(float dt) override;
    /// Physics runs before the other systems' fixed work.
    int Order() const override { return -100; }

    /// Brings the world up to date with the transforms (queries do this themselves).
    void SyncTransforms();

    // Queries (Physics forwards here).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask);
    /// Metres per second squared, (0, -9.81, 0); kept for the process, used by later worlds too.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    /// Puts gravity back to (0, -9.81, 0) for the next run.
    static void ResetClassState();

    /// Fixed steps run so far.
    long long stepCount() const;

    // Components report to the world (they call these from their hooks).
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    /// Code set the body's velocity, pushed it or woke it: it is looked at before the next step.
    void BodyTouched(Rigidbody& body);
    void AddCollider(Collider& collider);
    /// Ends the collider's contacts (Exit callbacks now) and takes it out of the world.
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    /// A parent changed somewhere above `component`: owners and poses are looked at again.
    void HierarchyChanged(Component& component);
    /// The component is being deleted without OnDisable (engine shutdown): no callbacks.
    void ForgetBody(Rigidbody& body);
    void ForgetCollider(Collider& collider);

    // Bullet access for the driving controller (src/platform/kit).
    btDiscreteDynamicsWorld& BulletWorld();
    /// The body's Bullet object, built if needed; null when the body is not in the world.
    btRigidBody* BulletBody(Rigidbody& body);
    /// Adds `action` to the world for as long as `body` is in it; `onBodyGone` runs (and the action
    /// leaves the world) when the body goes first.
    void AddBodyAction(Rigidbody& body, btActionInterface* action, std::function<void()> onBodyGone);
    void RemoveBodyAction(btActionInterface* action);
    /// Friction used for every solid collider of `body` instead of theirs (< 0: theirs). Force-based
    /// machines slide on their hull and make their own grip.
    void SetFrictionOverride(Rigidbody& body, float friction);
    /// The body's Bullet object as it is now (no sync), or null while it is not registered.
    static btRigidBody* NativeBody(const Rigidbody& body);
    /// The registered body a collider belongs to, or null (static, or not in the world).
    static Rigidbody* AttachedBody(const Collider& collider);
    /// The body a Bullet object belongs to (for ray filters), or null.
    static Rigidbody* BodyOf(const btCollisionObject* object);
    /// Whether a Bullet object is a trigger or otherwise pushes nothing.
    static bool IsSolid(const btCollisionObject* object);
    /// Bullet's ray test iterates and can be centimetres off on a large box (the ground); this
    /// recomputes a hit on a box or sphere exactly. `childIndex` picks a compound's child (-1:
    /// none). Returns false when the ray does not really enter the shape from outside; other
    /// shapes keep Bullet's answer.
    static bool RefineRayHit(const btCollisionObject* object, int childIndex, const btVector3& from,
                             const btVector3& to, float& fraction, btVector3& normal);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
