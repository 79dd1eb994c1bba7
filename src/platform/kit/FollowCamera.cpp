#include "platform/kit/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platform {

namespace {

// The share of the remaining gap closed this frame: exact for any frame length, so the camera lags
// the same at 30 and at 144 frames per second.
float Damp(float ratePerSecond, float dt) {
    if (ratePerSecond <= 0.0f) return 1.0f;
    return 1.0f - std::exp(-ratePerSecond * dt);
}

// Degrees about Y of a direction's ground projection; `fallback` when it points straight up or down.
float HeadingOf(const Vector3& direction, float fallback) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return fallback;
    return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

float LerpAngle(float from, float to, float t) {
    return from + Mathf::DeltaAngle(from, to) * Mathf::Clamp01(t);
}

Vector3 Behind(float headingDegrees, float distance) {
    return Quat::Euler(0.0f, headingDegrees, 0.0f) * Vector3(0.0f, 0.0f, -distance);
}

bool IsTerrain(const Collider* c) {
    if (!c || c->isTrigger()) return false;
    if (dynamic_cast<const GroundCollider*>(c)) return true;
    return c->gameObject() && c->gameObject()->layer == FollowCamera::kTerrainLayer;
}

// Terrain lives on its own layer, but the ground slab may sit on any layer, so the query takes
// every layer and keeps the first terrain hit.
bool FirstTerrainHit(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& out) {
    for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, maxDistance, Physics::AllLayers)) {
        if (IsTerrain(hit.collider)) {
            out = hit;
            return true;
        }
    }
    return false;
}

// Height above the camera (and its look point) from which the ground probe starts, so a camera
// already below a slope still finds the surface over it.
constexpr float kGroundProbeHeight = 50.0f;

}  // namespace

void FollowCamera::Reflect(TypeBuilder<FollowCamera>& b) {
    b.Field("target", &FollowCamera::target)
        .Field("distance", &FollowCamera::distance)
        .Field("height", &FollowCamera::height)
        .Field("lookHeight", &FollowCamera::lookHeight)
        .Field("positionDamping", &FollowCamera::positionDamping)
        .Field("rotationDamping", &FollowCamera::rotationDamping)
        .Field("groundClearance", &FollowCamera::groundClearance);
    b.Method("SetTarget", &FollowCamera::SetTarget);
}

void FollowCamera::SetTarget(GameObject* vehicle) {
    target = vehicle ? vehicle->transform() : nullptr;
    snap_ = true;
}

void FollowCamera::LateUpdate() {
    Transform* followed = target.Get();
    if (!followed) return;
    Transform* camera = transform();
    const float dt = Time::deltaTime;

    const Vector3 targetPosition = followed->position();
    const float wantedHeading = HeadingOf(followed->forward(), heading_);
    heading_ = snap_ ? wantedHeading : LerpAngle(heading_, wantedHeading, Damp(rotationDamping, dt));
    const Vector3 wanted = targetPosition + Behind(heading_, distance) + Vector3(0.0f, height, 0.0f);
    Vector3 position = snap_ ? wanted : Vec3::Lerp(camera->position(), wanted, Damp(positionDamping, dt));
    snap_ = false;

    const Vector3 look = targetPosition + Vector3(0.0f, lookHeight, 0.0f);
    position = KeepClearOfTerrain(look, position);
    camera->SetPosition(position);
    if (glm::length(look - position) > 1e-4f) camera->SetRotation(Quat::LookRotation(look - position));
}

Vector3 FollowCamera::KeepClearOfTerrain(const Vector3& look, Vector3 camera) const {
    RaycastHit hit;
    const Vector3 toCamera = camera - look;
    const float length = glm::length(toCamera);
    if (length > 1e-4f) {
        const Vector3 direction = toCamera / length;
        if (FirstTerrainHit(look, direction, length, hit)) {
            // Stop short of the hill so the near plane does not cut into it.
            camera = look + direction * std::max(hit.distance - groundClearance, 0.0f);
        }
    }

    const float top = std::max(camera.y, look.y) + kGroundProbeHeight;
    const Vector3 probe(camera.x, top, camera.z);
    if (FirstTerrainHit(probe, Vector3(0.0f, -1.0f, 0.0f), std::numeric_limits<float>::infinity(), hit)) {
        camera.y = std::max(camera.y, hit.point.y + groundClearance);
    } else {
        camera.y = std::max(camera.y, groundClearance);
    }
    return camera;
}

void SmoothFollow::Reflect(TypeBuilder<SmoothFollow>& b) {
    b.Field("target", &SmoothFollow::target)
        .Field("distance", &SmoothFollow::distance)
        .Field("height", &SmoothFollow::height)
        .Field("heightDamping", &SmoothFollow::heightDamping)
        .Field("rotationDamping", &SmoothFollow::rotationDamping);
}

void SmoothFollow::LateUpdate() {
    Transform* followed = target.Get();
    if (!followed) return;
    Transform* camera = transform();
    const float dt = Time::deltaTime;

    const Vector3 targetPosition = followed->position();
    const float wantedHeading = HeadingOf(followed->forward(), 0.0f);
    const float currentHeading = HeadingOf(camera->forward(), wantedHeading);
    const float heading = LerpAngle(currentHeading, wantedHeading, Damp(rotationDamping, dt));
    const float y = Mathf::Lerp(camera->position().y, targetPosition.y + height, Damp(heightDamping, dt));

    Vector3 position = targetPosition + Behind(heading, distance);
    position.y = y;
    camera->SetPosition(position);
    camera->LookAt(targetPosition);
}

}  // namespace platform
