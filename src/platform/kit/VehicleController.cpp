// Sections: Bullet glue | controller | wheels model | tracks model | staying upright |
// visual wheels.
//
// Both models are tuned for slow, heavy work machines: a few metres per second, strong brakes that
// hold the machine when nobody drives it, a centre of mass at axle height and little roll from
// cornering, so that the machines feel solid and do not tip over.
#include "platform/kit/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// ---- Bullet glue ---------------------------------------------------------------------------

namespace {

constexpr float kGravity = 9.81f;

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

/// Nearest solid thing under a ray, never the machine itself nor a trigger.
struct GroundRay final : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* selfObject)
        : ClosestRayResultCallback(from, to), self(selfObject) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        int id = self->getUserIndex2();
        return id == 0 || o->getUserIndex2() != id;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        float fraction = r.m_hitFraction;
        if (!PhysicsWorld::RefineRayHit(r.m_collisionObject, child, m_rayFromWorld, m_rayToWorld, fraction,
                                        normal)) {
            return m_closestHitFraction;
        }
        if (fraction > m_closestHitFraction) return m_closestHitFraction;
        btCollisionWorld::LocalRayResult exact(r.m_collisionObject, r.m_localShapeInfo, normal, fraction);
        return ClosestRayResultCallback::addSingleResult(exact, true);
    }
};

class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        GroundRay ray(from, to, &chassis_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld =
            ray.m_hitNormalWorld.length2() > 0 ? ray.m_hitNormalWorld.normalized() : btVector3(0, 1, 0);
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& chassis_;
};

// The raycast vehicle. The world would update it after moving the bodies, leaving the suspension's
// push in the body's velocity at the end of every step; the controller updates it in FixedUpdate
// instead, before the step, so wheel forces and gravity meet inside one step. It stays in the
// world's action list only so that it is dropped with its body.
class WheelVehicle final : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;
    void updateAction(btCollisionWorld*, btScalar) override {}
    /// Quiet while the body is held (kinematic) or asleep: impulses would pile up on a body that
    /// does not move and throw it when it wakes.
    void Update(btScalar step) {
        btRigidBody* body = getRigidBody();
        if (body->isStaticOrKinematicObject() || !body->isActive() || body->getInvMass() == 0) return;
        updateVehicle(step);
    }
};

}  // namespace

struct VehicleController::Native {
    Ref<Rigidbody> rb;
    btRigidBody* body = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<WheelVehicle> vehicle;
    std::vector<Vector3> wheels;  // centres in the body's local axes, scaled
    float steer = 0.0f;           // smoothed, -1..1
    std::vector<float> spin;      // visual wheel angles, degrees
    std::vector<Quaternion> visualBase;
    std::vector<ObjectId> visualOf;
    bool warnedBody = false;
    bool warnedWheels = false;
    bool comSet = false;
};

// ---- controller ----------------------------------------------------------------------------

VehicleController::VehicleController() = default;

VehicleController::VehicleController(const VehicleController& other)
    : Behaviour(other),
      canControl(other.canControl),
      model(other.model),
      engineForce(other.engineForce),
      brakeForce(other.brakeForce),
      maxSteerAngle(other.maxSteerAngle),
      maxSpeed(other.maxSpeed),
      wheelPositions(other.wheelPositions),
      wheelRadius(other.wheelRadius),
      suspensionRestLength(other.suspensionRestLength),
      suspensionStiffness(other.suspensionStiffness),
      wheelVisuals(other.wheelVisuals) {}

VehicleController::~VehicleController() {
    Teardown();
}

void VehicleController::Reflect(TypeBuilder<VehicleController>& b) {
    b.Field("canControl", &VehicleController::canControl)
        .Field("model", &VehicleController::model)
        .Field("engineForce", &VehicleController::engineForce)
        .Field("brakeForce", &VehicleController::brakeForce)
        .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .Field("maxSpeed", &VehicleController::maxSpeed)
        .Field("wheelPositions", &VehicleController::wheelPositions)
        .Field("wheelRadius", &VehicleController::wheelRadius)
        .Field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .Field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .Field("wheelVisuals", &VehicleController::wheelVisuals);
    b.Method("SetCanControl", &VehicleController::SetCanControl);
}

void VehicleController::Awake() {
    if (model != "Wheels" && model != "Tracks") {
        Debug::LogWarning("VehicleController on '" + name() + "': model '" + model +
                          "' is unknown (Wheels or Tracks); Wheels is used");
        model = "Wheels";
    }
}

void VehicleController::OnEnable() {}

void VehicleController::OnDisable() {
    Teardown();
}

void VehicleController::OnDestroy() {
    Teardown();
}

float VehicleController::ForwardSpeed() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || !transform()) return 0.0f;
    return glm::dot(rb->velocity(), transform()->forward());
}

void VehicleController::Teardown() {
    Native* n = native_.get();
    if (!n) return;
    PhysicsWorld* w = PhysicsWorld::Current();
    if (n->vehicle && w) w->RemoveBodyAction(n->vehicle.get());
    n->vehicle.reset();
    n->raycaster.reset();
    n->body = nullptr;
    if (Rigidbody* rb = n->rb.Get(); rb && w) w->SetFrictionOverride(*rb, -1.0f);
}

VehicleController::Native* VehicleController::Ensure() {
    if (!native_) native_ = std::make_unique<Native>();
    Native* n = native_.get();
    PhysicsWorld* w = PhysicsWorld::Current();
    Rigidbody* rb = n->rb.Get();
    if (!rb) rb = GetComponent<Rigidbody>();
    if (!w || !rb) {
        if (!rb && !n->warnedBody) {
            Debug::LogWarning("VehicleController on '" + name() + "' needs a Rigidbody on the same object");
            n->warnedBody = true;
        }
        return nullptr;
    }
    n->rb = rb;

    if (n->wheels.empty()) {
        Vector3 scale = transform()->lossyScale();
        for (const Vector3& p : wheelPositions) n->wheels.push_back(p * scale);
        if (n->wheels.empty()) {
            for (auto& v : wheelVisuals) {
                if (GameObject* go = v.Get()) {
                    n->wheels.push_back(glm::inverse(transform()->rotation()) *
                                        (go->transform()->position() - transform()->position()));
                }
            }
        }
        if (n->wheels.empty()) {
            // Four wheels under the corners of the machine's colliders, their bottoms at the
            // object's origin (or at the hull's bottom when that is lower).
            Vector3 lo(1e9f), hi(-1e9f);
            for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
                if (c->isTrigger()) continue;
                Bounds b = c->bounds();
                lo = glm::min(lo, b.min());
                hi = glm::max(hi, b.max());
            }
            if (lo.x > hi.x) lo = hi = transform()->position();
            Vector3 c = (lo + hi) * 0.5f - transform()->position();
            Vector3 h = (hi - lo) * 0.5f;
            float y = std::min(wheelRadius, c.y - h.y + wheelRadius);
            for (float z : {h.z * 0.7f, -h.z * 0.7f}) {
                for (float x : {-h.x * 0.8f, h.x * 0.8f}) n->wheels.emplace_back(c.x + x, y, c.z + z);
            }
            // Tracks roll on rollers under the hull anyway; a wheeled machine should say where.
            if (model == "Wheels" && !n->warnedWheels) {
                Debug::LogWarning("VehicleController on '" + name() +
                                  "' has no wheelPositions; four wheels are put under its corners");
                n->warnedWheels = true;
            }
        }
    }
    if (!n->comSet) {
        n->comSet = true;
        // A centre of mass at axle height: cornering and slopes cannot roll the machine over.
        if (rb->centerOfMass == Vector3(0, 0, 0) && !n->wheels.empty()) {
            float y = 0;
            for (const Vector3& p : n->wheels) y += p.y;
            rb->centerOfMass = Vector3(0, y / static_cast<float>(n->wheels.size()), 0);
        }
    }

    btRigidBody* body = w->BulletBody(*rb);
    if (!body) return nullptr;
    const bool tracks = model == "Tracks";
    // A hull that touches the ground slides; the tracks' grip is made in DriveTracks.
    if (tracks) w->SetFrictionOverride(*rb, 0.1f);
    if (n->vehicle && n->body == body) return n;

    if (n->vehicle) w->RemoveBodyAction(n->vehicle.get());
    n->vehicle.reset();
    n->body = body;
    n->raycaster = std::make_unique<WheelRaycaster>(w->BulletWorld(), *body);
    float mass = rb->mass > 0.0f && std::isfinite(rb->mass) ? rb->mass : 1.0f;
    float k = std::max(suspensionStiffness, 1.0f);
    float rest = std::max(suspensionRestLength, 0.05f);
    float radius = std::max(wheelRadius, 0.05f);
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet's spring and dampers work per kilogram; sqrt(k) is critical damping for a quarter of
    // the machine on each wheel.
    tuning.m_suspensionStiffness = k;
    tuning.m_suspensionCompression = 0.6f * std::sqrt(k);
    tuning.m_suspensionDamping = 1.0f * std::sqrt(k);
    tuning.m_maxSuspensionTravelCm = rest * 100.0f * 0.9f;
    // Tracks ride on the same suspension, but their grip comes from the force model: no tyre grip.
    tuning.m_frictionSlip = tracks ? 0.0f : 2.0f;
    tuning.m_maxSuspensionForce = mass * kGravity * 4.0f;
    n->vehicle = std::make_unique<WheelVehicle>(tuning, body, n->raycaster.get());
    n->vehicle->setCoordinateSystem(0, 1, 2);
    Vector3 com = rb->centerOfMass;
    for (size_t i = 0; i < n->wheels.size(); ++i) {
        Vector3 top = n->wheels[i] + Vector3(0, rest, 0) - com;
        // Axle along -X makes Bullet's forward +Z, and a positive steering angle turns right.
        btWheelInfo& wheel = n->vehicle->addWheel(Bt(top), btVector3(0, -1, 0), btVector3(-1, 0, 0), rest,
                                                  radius, tuning, !tracks && i < 2);
        wheel.m_rollInfluence = 0.05f;
    }
    Native* raw = n;
    w->AddBodyAction(*rb, n->vehicle.get(), [raw] {
        raw->vehicle.reset();
        raw->raycaster.reset();
        raw->body = nullptr;
    });
    return n;
}

void VehicleController::FixedUpdate() {
    Native* n = Ensure();
    if (!n || !n->body) return;
    Rigidbody* rb = n->rb.Get();
    if (!rb || rb->isKinematic()) return;
    float throttle = canControl ? DrivingInput::Throttle() : 0.0f;
    float steer = canControl ? DrivingInput::Steer() : 0.0f;
    float brake = canControl ? DrivingInput::Brake() : 1.0f;
    if (throttle != 0.0f || steer != 0.0f) n->body->activate(true);
    float dt = Time::fixedDeltaTime;
    float rate = (std::fabs(steer) < std::fabs(n->steer) ? 4.0f : 2.5f) * dt;
    n->steer += std::clamp(steer - n->steer, -rate, rate);
    if (model == "Tracks") {
        DriveTracks(*n, throttle, n->steer, brake);
    } else {
        DriveWheels(*n, throttle, n->steer, brake);
    }
    KeepUpright(*n);
}

namespace {

/// Splits the driver's wishes into engine (signed, -1..1) and brake (0..1): pushing against the
/// motion brakes first, and the engine fades out near the top speed.
void Wishes(float throttle, float brakeIn, float speed, float maxSpeed, float& drive, float& brake) {
    drive = 0.0f;
    brake = brakeIn;
    if (throttle > 0.05f) {
        if (speed < -0.5f) {
            brake = std::max(brake, throttle);
        } else {
            drive = throttle;
        }
    } else if (throttle < -0.05f) {
        if (speed > 0.5f) {
            brake = std::max(brake, -throttle);
        } else {
            drive = throttle;
        }
    }
    if (brake > 0.0f) drive = 0.0f;
    float limit = drive >= 0.0f ? maxSpeed : 0.5f * maxSpeed;
    if (drive * speed > 0.0f) {
        float fade = std::clamp((limit - std::fabs(speed)) / (0.15f * limit + 0.1f), 0.0f, 1.0f);
        drive *= fade;
    }
}

}  // namespace

// ---- wheels model --------------------------------------------------------------------------

void VehicleController::DriveWheels(Native& n, float throttle, float steer, float brakeIn) {
    WheelVehicle* v = n.vehicle.get();
    Rigidbody* rb = n.rb.Get();
    if (!v || !rb) return;
    int count = v->getNumWheels();
    if (count == 0) return;
    float mass = 1.0f / std::max(n.body->getInvMass(), 1e-6f);
    float dt = Time::fixedDeltaTime;
    float speed = ForwardSpeed();
    float drive, brake;
    Wishes(throttle, brakeIn, speed, maxSpeed, drive, brake);

    float perWheel = engineForce * drive / static_cast<float>(count);
    float stopping = std::max(brakeForce, 0.5f * mass * kGravity / static_cast<float>(count));
    float rolling = 0.05f * mass * kGravity / static_cast<float>(count);
    float brakeImpulse = (brake > 0.0f ? brake * stopping : (drive == 0.0f ? rolling : 0.0f)) * dt;
    float angle = steer * maxSteerAngle * Mathf::Deg2Rad;
    for (int i = 0; i < count; ++i) {
        v->applyEngineForce(perWheel, i);
        v->setBrake(brakeImpulse, i);
        if (i < 2) v->setSteeringValue(angle, i);
    }
    v->Update(dt);

    // Anti-roll bars: each axle pair pushes its more extended wheel down and the other up.
    float rest = std::max(suspensionRestLength, 0.05f);
    btVector3 up = n.body->getWorldTransform().getBasis().getColumn(1);
    float antiRoll = 0.5f * mass * kGravity;
    for (int i = 0; i + 1 < count; i += 2) {
        const btWheelInfo& l = v->getWheelInfo(i);
        const btWheelInfo& r = v->getWheelInfo(i + 1);
        float travelL = l.m_raycastInfo.m_isInContact ? l.m_raycastInfo.m_suspensionLength / rest : 1.0f;
        float travelR = r.m_raycastInfo.m_isInContact ? r.m_raycastInfo.m_suspensionLength / rest : 1.0f;
        float force = (travelL - travelR) * antiRoll;
        btVector3 com = n.body->getCenterOfMassPosition();
        if (l.m_raycastInfo.m_isInContact)
            n.body->applyForce(up * -force, l.m_raycastInfo.m_contactPointWS - com);
        if (r.m_raycastInfo.m_isInContact)
            n.body->applyForce(up * force, r.m_raycastInfo.m_contactPointWS - com);
    }
}

// ---- tracks model --------------------------------------------------------------------------

void VehicleController::DriveTracks(Native& n, float throttle, float steer, float brakeIn) {
    btRigidBody& body = *n.body;
    WheelVehicle* v = n.vehicle.get();
    if (!v) return;
    float dt = Time::fixedDeltaTime;
    v->Update(dt);
    int onGround = 0;
    for (int i = 0; i < v->getNumWheels(); ++i)
        onGround += v->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    if (onGround == 0) return;  // in the air: tracks do nothing
    // Grip shrinks when only some rollers touch (driving over an edge).
    float grip = static_cast<float>(onGround) / static_cast<float>(v->getNumWheels());

    float mass = 1.0f / std::max(body.getInvMass(), 1e-6f);
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    btVector3 right = basis.getColumn(0), up = basis.getColumn(1), fwd = basis.getColumn(2);
    btVector3 vel = body.getLinearVelocity();
    float speed = vel.dot(fwd);
    float drive, brake;
    Wishes(throttle, brakeIn, speed, maxSpeed, drive, brake);

    if (drive != 0.0f) {
        body.applyCentralForce(fwd * (engineForce * drive * grip));
    } else {
        // Brakes, or the drag of idle tracks, take speed off along the hull.
        float stopping = std::max(brakeForce * 4.0f, 0.5f * mass * kGravity);
        float force = brake > 0.0f ? brake * stopping : 0.1f * mass * kGravity;
        float dv = std::min(std::fabs(speed), grip * force * dt / mass);
        body.applyCentralImpulse(fwd * (speed > 0.0f ? -dv : dv) * mass);
    }
    // Tracks do not slide sideways.
    body.applyCentralImpulse(right * (-vel.dot(right) * 0.8f * grip * mass));

    // Steering: a yaw torque towards the wanted turn rate (degrees per second).
    float wanted = steer * maxSteerAngle * Mathf::Deg2Rad;
    float current = body.getAngularVelocity().dot(up);
    btVector3 invIUp = body.getInvInertiaTensorWorld() * up;
    float inverseYaw = up.dot(invIUp);
    if (inverseYaw > 1e-9f) {
        float change = (wanted - current) * std::min(1.0f, 8.0f * dt) * grip;
        body.applyTorqueImpulse(up * (change / inverseYaw));
    }
}

// ---- staying upright -----------------------------------------------------------------------

void VehicleController::KeepUpright(Native& n) {
    btRigidBody& body = *n.body;
    btVector3 up = body.getWorldTransform().getBasis().getColumn(1);
    btVector3 axis = up.cross(btVector3(0, 1, 0));
    float sinTilt = axis.length();
    float tilt = std::atan2(sinTilt, up.y());
    const float allowed = 20.0f * Mathf::Deg2Rad;
    if (tilt <= allowed || sinTilt < 1e-6f) return;
    axis /= sinTilt;
    btVector3 invIAxis = body.getInvInertiaTensorWorld() * axis;
    float inverse = axis.dot(invIAxis);
    if (inverse <= 1e-9f) return;
    // Spring back towards the allowed tilt, damped by the roll rate about the same axis.
    float dt = Time::fixedDeltaTime;
    float rollRate = body.getAngularVelocity().dot(axis);
    float change = ((tilt - allowed) * 6.0f - rollRate * 2.0f) * dt;
    body.applyTorqueImpulse(axis * (change / inverse));
}

// ---- visual wheels -------------------------------------------------------------------------

void VehicleController::Update() {
    if (wheelVisuals.empty()) return;
    if (!native_) native_ = std::make_unique<Native>();
    Native* n = native_.get();
    size_t count = wheelVisuals.size();
    if (n->spin.size() != count) {
        n->spin.assign(count, 0.0f);
        n->visualBase.assign(count, Quaternion(1, 0, 0, 0));
        n->visualOf.assign(count, ObjectId{});
    }
    Rigidbody* rb = GetComponent<Rigidbody>();
    float speed = ForwardSpeed();
    float yawRate = rb ? glm::dot(rb->angularVelocity(), transform()->up()) : 0.0f;
    float radius = std::max(wheelRadius, 0.05f);
    float dt = Time::deltaTime;
    for (size_t i = 0; i < count; ++i) {
        GameObject* go = wheelVisuals[i].Get();
        if (!go || go == gameObject()) continue;
        Transform* t = go->transform();
        if (n->visualOf[i] != go->Id()) {
            n->visualOf[i] = go->Id();
            n->visualBase[i] = t->localRotation();
            n->spin[i] = 0.0f;
        }
        // Tracks turn in place: each side's wheels roll at the speed of their side.
        float x = glm::dot(t->position() - transform()->position(), transform()->right());
        float rolling = model == "Tracks" ? speed - yawRate * x : speed;
        n->spin[i] = std::fmod(n->spin[i] + rolling * dt / radius * Mathf::Rad2Deg, 360.0f);
        float steerDeg = model == "Wheels" && i < 2 ? n->steer * maxSteerAngle : 0.0f;
        t->SetLocalRotation(Quat::AngleAxis(steerDeg, Vector3(0, 1, 0)) *
                            Quat::AngleAxis(n->spin[i], Vector3(1, 0, 0)) * n->visualBase[i]);
    }
}

}  // namespace platform
