/*
 * Frames the followed machine and its work while a tool panel is shown. Each frame LateUpdate
 * decides whether the view applies; Frame then boxes the points to show, derives a centre, heading
 * and distance from the box, and eases the stored view towards them before placing the camera. It
 * must run after the follow camera's own placement, or that would overwrite the result. Leaving
 * tool mode only clears `active_`, which makes the next entry set up the stored view anew.
 */
#include "levelplay/WorkCamera.h"

#include <algorithm>
#include <cmath>

#include "levelplay/TargetMarker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/kit/FollowCamera.h"
#include "platform/render/Camera.h"

namespace railsite {

using platform::Vector3;

namespace {

float Damp(float rate, float dt) {
    // Exponential easing makes two half steps equal one whole step, so the pace does not depend on
    // the frame rate. Rate 3 at 1/60 s covers about 4.9% of the gap; a rate of 0 or less jumps
    // straight there.
    return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt);
}

float HeadingOf(const Vector3& d, float fallback) {
    // A direction with under a millimetre of horizontal length has no usable heading. Otherwise 0
    // degrees is along +z and 90 along +x.
    if (d.x * d.x + d.z * d.z < 1e-6f) return fallback;
    return std::atan2(d.x, d.z) * platform::Mathf::Rad2Deg;
}

bool IsInside(const platform::Transform* t, const platform::Transform* root) {
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}

Vector3 Forward(float headingDegrees, float pitchDegrees) {
    return platform::Quat::Euler(pitchDegrees, headingDegrees, 0.0f) * Vector3(0.0f, 0.0f, 1.0f);
}

}  // namespace

void WorkCamera::Reflect(platform::TypeBuilder<WorkCamera>& b) {
    b.Field("toolPanels", &WorkCamera::toolPanels)
        .Field("tools", &WorkCamera::tools)
        .Field("marker", &WorkCamera::marker)
        .Field("targetReach", &WorkCamera::targetReach)
        .Field("pitch", &WorkCamera::pitch)
        .Field("sideAngle", &WorkCamera::sideAngle)
        .Field("minDistance", &WorkCamera::minDistance)
        .Field("maxDistance", &WorkCamera::maxDistance)
        .Field("fill", &WorkCamera::fill)
        .Field("damping", &WorkCamera::damping);
}

bool WorkCamera::InToolMode() const {
    return std::any_of(toolPanels.begin(), toolPanels.end(),
                       [](const auto& panel) { return panel && panel->activeInHierarchy(); });
}

void WorkCamera::LateUpdate() {
    const platform::FollowCamera* follow = GetComponent<platform::FollowCamera>();
    // A disabled follow camera means another view is in charge, so this one stays out of it.
    const platform::Transform* machine = follow && follow->enabled() ? follow->target.Get() : nullptr;
    if (!machine || !InToolMode()) {
        active_ = false;
        return;
    }
    Frame(*machine, platform::Time::deltaTime);
}

void WorkCamera::Frame(const platform::Transform& machine, float dt) {
    // What must be in view: the machine, its tools that are out, and the target when it is near.
    const Vector3 base = machine.position();
    // The 3 units of height keep the box from being flat when the machine is the only thing in it.
    Vector3 lo = base, hi = base + Vector3(0.0f, 3.0f, 0.0f);
    Vector3 work(0.0f);
    int workPoints = 0;
    for (const auto& tool : tools) {
        const platform::GameObject* t = tool.Get();
        // The list covers several machines, so tools that are not part of the followed one are
        // dropped.
        if (!t || !t->activeInHierarchy() || !IsInside(t->transform(), &machine)) continue;
        const Vector3 p = t->transform()->position();
        lo = glm::min(lo, p), hi = glm::max(hi, p);
        work += p, ++workPoints;
    }
    if (const TargetMarker* m = marker.Get()) {
        if (const platform::GameObject* target = m->CurrentTarget()) {
            const Vector3 p = target->transform()->position();
            if (glm::length(p - base) <= targetReach) {
                lo = glm::min(lo, p), hi = glm::max(hi, p);
                // The target decides which way the work lies.
                work = p, workPoints = 1;
            }
        }
    }
    const Vector3 centre = (lo + hi) * 0.5f;
    // Half the box's diagonal plus a margin of 2, so points on the corners are not right at the
    // edge of the view.
    const float radius = glm::length(hi - lo) * 0.5f + 2.0f;
    // The camera faces from the machine towards the work, turned by `sideAngle`. Work straight
    // above or below the machine has no heading, and the machine's own is used instead.
    const float heading = HeadingOf(workPoints ? work / static_cast<float>(workPoints) - base : machine.forward(),
                                    HeadingOf(machine.forward(), 0.0f)) +
                          sideAngle;

    const auto* lens = GetComponent<platform::Camera>();
    const float halfFov = 0.5f * (lens ? lens->fieldOfView : 60.0f) * platform::Mathf::Deg2Rad;
    // A lone machine has radius 3.5; with a 60 degree lens and fill 0.72 that asks for about 8.4,
    // raised to the minimum of 10. The floor on `fill` prevents a division by zero, and
    // `minDistance` must not exceed `maxDistance`, as std::clamp requires.
    const float distance = std::clamp(radius / (std::tan(halfFov) * std::max(fill, 0.1f)), minDistance, maxDistance);

    platform::Transform* camera = transform();
    if (!active_) {
        // Start from wherever the camera is, so the change of view is a glide.
        active_ = true;
        const Vector3 toCamera = camera->position() - centre;
        distance_ = std::max(glm::length(toCamera), 1.0f);
        heading_ = HeadingOf(-toCamera, heading);
        pitch_ = std::asin(std::clamp(-toCamera.y / distance_, -1.0f, 1.0f)) * platform::Mathf::Rad2Deg;
        centre_ = centre;
    }
    // Easing in angles keeps the camera on a sphere around the work instead of cutting through it.
    const float k = Damp(damping, dt);
    centre_ = glm::mix(centre_, centre, k);
    // DeltaAngle takes the short way round: from 350 to 10 the view turns 20 degrees forward, not
    // 340 back.
    heading_ += platform::Mathf::DeltaAngle(heading_, heading) * k;
    pitch_ += (pitch - pitch_) * k;
    distance_ += (distance - distance_) * k;
    const Vector3 forward = Forward(heading_, pitch_);
    Vector3 position = centre_ - forward * distance_;
    // Keeps the camera at least 1.5 above the machine's position, whatever the pitch.
    position.y = std::max(position.y, base.y + 1.5f);
    camera->SetPosition(position);
    // Looking a little below the work lifts it on screen, clear of the sticks in the bottom corners.
    const Vector3 look = centre_ - Vector3(0.0f, distance_ * 0.12f, 0.0f);
    // Aimed from the position after the height limit, so a raised camera still faces the work.
    camera->SetRotation(platform::Quat::LookRotation(look - position));
}

}  // namespace railsite
