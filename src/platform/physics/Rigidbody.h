#pragma once
// A body simulated by the physics world. Colliders on this object and on child objects (down to
// the next Rigidbody) form its shape.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"

namespace platform {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody final : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Kilograms; must be positive on a dynamic body (a non-positive mass logs a warning and 1 is
    /// used).
    float mass = 1.0f;
    /// Linear and angular damping, 0..∞ (0.05 is a light air drag).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Local offset of the centre of mass from the object's origin, metres (a low one keeps
    /// machines upright; (0, -0.4, 0) is typical).
    Vector3 centerOfMass{0, 0, 0};
    /// Kinetic energy per kilogram below which the body may fall asleep, J/kg (0.005 is a calm
    /// rest; 0 keeps it awake for ever).
    float sleepThreshold = 0.005f;

    /// A kinematic body is moved by its transform, not by forces; it still wakes triggers.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    /// No rotation from contacts or forces (the worker, the orbit camera).
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);

    /// Metres per second, world space.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// Radians per second, world space.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// Moves a kinematic body to a pose for the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    static void Reflect(TypeBuilder<Rigidbody>& b);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

    /// The physics world's handle (opaque outside src/platform/physics).
    void* NativeBody() const { return native_; }

private:
    friend class PhysicsWorld;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    // Velocities set while the body is not in the world; it starts with them.
    Vector3 pendingVelocity_{0, 0, 0};
    Vector3 pendingAngularVelocity_{0, 0, 0};
    bool massWarned_ = false;
    void* native_ = nullptr;
};

}  // namespace platform
