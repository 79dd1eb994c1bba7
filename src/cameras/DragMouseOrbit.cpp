/*
 * Builds the camera's pose from a yaw, a pitch and a distance that live in the component. Drag
 * input adds to two velocities, the velocities add to the angles, the angles give rotation and
 * position, and the velocities then decay, which gives the inertia. Work is done in LateUpdate,
 * and OnEnable must run first to take the starting angles from the current transform.
 */
#include "cameras/DragMouseOrbit.h"

#include <vector>

#include "cameras/DragMouseConfig.h"
#include "platform/core/Debug.h"
#include "platform/core/InputState.h"
#include "platform/core/Maths.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"

namespace railsite {

using namespace platform;

void DragMouseOrbit::Reflect(TypeBuilder<DragMouseOrbit>& b) {
    b.Field("target", &DragMouseOrbit::target)
        .Field("distance", &DragMouseOrbit::distance)
        .Field("xSpeed", &DragMouseOrbit::xSpeed)
        .Field("ySpeed", &DragMouseOrbit::ySpeed)
        .Field("yMinLimit", &DragMouseOrbit::yMinLimit)
        .Field("yMaxLimit", &DragMouseOrbit::yMaxLimit)
        .Field("distanceMin", &DragMouseOrbit::distanceMin)
        .Field("distanceMax", &DragMouseOrbit::distanceMax)
        .Field("smoothTime", &DragMouseOrbit::smoothTime)
        .Field("Layermask", &DragMouseOrbit::Layermask)
        .Field("rotationYAxis", &DragMouseOrbit::rotationYAxis)
        .Field("rotationXAxis", &DragMouseOrbit::rotationXAxis)
        .Field("velocityX", &DragMouseOrbit::velocityX)
        .Field("velocityY", &DragMouseOrbit::velocityY)
        .Field("dragging", &DragMouseOrbit::dragging);
    b.Method("CameraSet", &DragMouseOrbit::CameraSet);
}

void DragMouseOrbit::OnEnable() {
    // The controller retargets this camera while it is off, so every switch to this view starts
    // from the pose the other camera left and from the new vehicle's distance.
    const Vector3 euler = transform()->eulerAngles();
    rotationYAxis = euler.y;
    rotationXAxis = euler.x;
    if (auto* body = GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
    if (Transform* t = target.Get()) {
        // The vehicle's config looks the orbit camera up and writes its distance; a target without
        // a config leaves the present distance in force.
        if (auto* config = t->GetComponent<DragMouseConfig>()) config->SetDistance();
    }
}

// One turn at most is removed before the clamp: 370 becomes 10, but 800 becomes 440 and ends at
// max.
float DragMouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Mathf::Clamp(angle, min, max);
}

// Casts the pointer position through the event system and counts any hit as UI. With no event
// system nothing can block the drag.
bool DragMouseOrbit::IsPointerOverUIObject() const {
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    PointerEventData data;
    const Vector3 pointer = Input::mousePosition();
    data.position = Vector2(pointer.x, pointer.y);
    std::vector<RaycastResult> results;
    events->RaycastAll(data, results);
    return !results.empty();
}

// Changes the target alone. The new vehicle's distance is fetched in OnEnable, so retargeting an
// enabled camera keeps the old distance.
void DragMouseOrbit::CameraSet(Transform* tar) {
    target = tar;
}

void DragMouseOrbit::LateUpdate() {
    Transform* t = target.Get();
    if (!t) {
        Debug::LogError("Assign Transform");
        return;
    }
    // Only new input is skipped over the UI; the angles below still advance, so a swing already
    // under way coasts on.
    if (!IsPointerOverUIObject()) {
        EventSystem* events = EventSystem::current();
        const bool selected = events && events->currentSelectedGameObject();
        if (Input::GetMouseButtonDown(0) && !selected) {
            // A hold turns the camera only while this flag is set, and the press that sets it must
            // land clear of the UI with nothing selected.
            dragging = true;
        } else if (Input::GetMouseButtonUp(0) && !selected) {
            dragging = false;
        } else if (Input::GetMouseButton(0) && dragging && !selected) {
            // Far away, the same finger movement must sweep a longer arc to feel the same.
            velocityX += xSpeed * Input::GetAxis("Mouse X") * distance * 0.02f;
            velocityY += ySpeed * Input::GetAxis("Mouse Y") * 0.02f;
        }
    }
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    const Quaternion rotation = Quat::Euler(rotationXAxis, rotationYAxis, 0.0f);

    // SetDistance stores a vehicle's value unchecked, so the bounds are applied here: with the
    // defaults 20 becomes 15.
    distance = Mathf::Clamp(distance, distanceMin, distanceMax);
    RaycastHit hit;
    if (Physics::Linecast(t->position(), transform()->position(), hit, Layermask.value)) {
        distance -= hit.distance;
    }
    // Backing off along the rotation's own forward axis makes the same rotation face the target,
    // so no separate look-at is needed. At zero angles and distance 5 the camera sits at the
    // target plus (0, 0, -5).
    const Vector3 position = rotation * Vector3(0.0f, 0.0f, -distance) + t->position();
    transform()->SetRotation(rotation);
    transform()->SetPosition(position);

    // At 60 frames a second and smoothTime 2 each frame keeps about 96.7% of the velocity, so a
    // single push of 0.2 sweeps about 6 degrees in all before it dies out.
    velocityX = Mathf::Lerp(velocityX, 0.0f, Time::deltaTime * smoothTime);
    velocityY = Mathf::Lerp(velocityY, 0.0f, Time::deltaTime * smoothTime);
}

}  // namespace railsite
