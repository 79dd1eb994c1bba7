/*
 * Turns stick or keyboard input into a heading and a ground velocity once per fixed step. The step
 * reads the input, works out the turn and the walk either from the camera's view or from the
 * worker's own heading, writes an upright rotation, and then hands the walk velocity to the
 * Rigidbody. The body is looked up through a cached reference, and without one the transform is
 * moved instead.
 */
#include "platform/kit/WorkerMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/VirtualJoystick.h"

namespace platform {

namespace {

// Deflections below this count as rest (keyboard axes and stick noise).
constexpr float kRest = 1e-3f;

// Degrees about the vertical axis: 0 along +Z, 90 along +X. A direction with almost no horizontal
// part has no heading, so the fallback is returned.
float HeadingOf(const Vector3& direction, float fallback) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return fallback;
    return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

// Limits the turn to maxDegrees either way. The sum isn't wrapped: from 170 towards -170 with a
// limit of 7.2 it gives 177.2.
float TurnTowards(float current, float target, float maxDegrees) {
    const float delta = Mathf::DeltaAngle(current, target);
    return current + std::clamp(delta, -maxDegrees, maxDegrees);
}

// Unit length on the ground plane, or exactly zero for a near-vertical vector; FixedUpdate tests
// for that exact zero.
Vector3 OnGround(const Vector3& v) {
    Vector3 flat(v.x, 0.0f, v.z);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : Vector3(0.0f);
}

}  // namespace

void WorkerMovement::Reflect(TypeBuilder<WorkerMovement>& b) {
    b.Field("joystick", &WorkerMovement::joystick)
        .Field("walkSpeed", &WorkerMovement::walkSpeed)
        .Field("turnSpeed", &WorkerMovement::turnSpeed)
        .Field("cameraRelative", &WorkerMovement::cameraRelative);
}

void WorkerMovement::Awake() {
    FindBody();
}

Rigidbody* WorkerMovement::FindBody() {
    if (Rigidbody* body = body_.Get()) return body;
    // Code may add the body after this component; look again until one turns up.
    Rigidbody* body = GetComponent<Rigidbody>();
    // A failed search stores null, so the next call searches again.
    body_ = body;
    if (body) {
        // Contacts with rocks must never tip the capsule over.
        body->SetFreezeRotation(true);
    }
    return body;
}

Vector2 WorkerMovement::ReadInput() const {
    Vector2 input(0.0f);
    if (const VirtualJoystick* stick = joystick.Get()) {
        input = Vector2(stick->GetAxis("Horizontal"), stick->GetAxis("Vertical"));
    }
    if (glm::length(input) < kRest) input = Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    const float length = glm::length(input);
    // Caps diagonals: (1, 1) becomes about (0.71, 0.71), so walking diagonally is no faster.
    // Shorter deflections keep their length and give a slower walk.
    return length > 1.0f ? input / length : input;
}

void WorkerMovement::FixedUpdate() {
    Transform* t = transform();
    const float dt = Time::fixedDeltaTime;
    const Vector2 input = ReadInput();
    const float amount = glm::length(input);
    const float heading = HeadingOf(t->forward(), 0.0f);
    float newHeading = heading;
    Vector3 walk(0.0f);

    if (amount >= kRest) {
        if (cameraRelative) {
            Vector3 forward(0, 0, 1), right(1, 0, 0);
            if (GameObject* camera = GameObject::FindWithTag("MainCamera")) {
                const Transform* view = camera->transform();
                // A camera looking straight down still has a ground heading: the top of its image.
                forward = OnGround(view->forward());
                if (forward == Vector3(0.0f)) forward = OnGround(view->up());
                // The ground heading turned a quarter to the right: (0, 0, 1) gives (1, 0, 0).
                right = Vector3(forward.z, 0.0f, -forward.x);
            }
            Vector3 direction = right * input.x + forward * input.y;
            if (glm::length(direction) > 1e-4f) {
                direction = glm::normalize(direction);
                newHeading = TurnTowards(heading, HeadingOf(direction, heading), turnSpeed * dt);
                // The walk takes the wanted direction at once while the heading catches up at
                // turnSpeed. Half deflection at walkSpeed 3 gives 1.5 m/s.
                walk = direction * (walkSpeed * amount);
            }
        } else {
            newHeading = heading + input.x * turnSpeed * dt;
            walk = Quat::Euler(0.0f, newHeading, 0.0f) * Vector3(0.0f, 0.0f, input.y * walkSpeed);
        }
    }

    const Quaternion upright = Quat::Euler(0.0f, newHeading, 0.0f);
    // Also rights a worker tilted by more than about 0.8 degrees, even when the heading stays the
    // same.
    if (newHeading != heading || t->up().y < 0.9999f) t->SetRotation(upright);
    Rigidbody* body = FindBody();
    if (body) {
        // Walking, contact friction would brake every step below the set speed; standing, the
        // collider's own friction holds the worker on a slope.
        if (PhysicsWorld* world = PhysicsWorld::Current()) {
            world->SetFrictionOverride(*body, walk == Vector3(0.0f) ? -1.0f : 0.0f);
        }
        const Vector3 v = body->velocity();
        // Runs with zero walk too, so releasing the stick stops horizontal motion in the same
        // step.
        body->SetVelocity(Vector3(walk.x, v.y, walk.z));
    } else {
        if (!warnedNoBody_) {
            Debug::LogWarning("WorkerMovement on '" + name() +
                              "': no Rigidbody; the worker moves without collisions");
            warnedNoBody_ = true;
        }
        // The walk has no vertical part, so the height stays as it was.
        t->SetPosition(t->position() + walk * dt);
    }
}

}  // namespace platform
