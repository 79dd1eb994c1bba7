/*
 * Turns its object every frame about the chosen axes, at Speed degrees per second for each.
 */
#include "shell/RotateLoop.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

using platform::Space;
using platform::Vector3;

void RotateLoop::Reflect(platform::TypeBuilder<RotateLoop>& b) {
    b.Field("Speed", &RotateLoop::Speed)
        .Field("RotateX", &RotateLoop::RotateX)
        .Field("RotateY", &RotateLoop::RotateY)
        .Field("RotateZ", &RotateLoop::RotateZ);
}

void RotateLoop::Update() {
    // Scaling by the frame time keeps the rate independent of the frame rate: Speed 90 over 0.02
    // seconds gives 1.8 degrees.
    const float degrees = Speed * platform::Time::deltaTime;
    platform::Transform* t = transform();
    // X turns about the object's own axis, Y and Z about the world's. Rotations do not commute, so
    // with several axes chosen the order of these steps affects the pose.
    if (RotateX) t->Rotate(Vector3(1, 0, 0), degrees, Space::Self);
    if (RotateY) t->Rotate(Vector3(0, 1, 0), degrees, Space::World);
    if (RotateZ) t->Rotate(Vector3(0, 0, 1), degrees, Space::World);
}

}  // namespace railsite
