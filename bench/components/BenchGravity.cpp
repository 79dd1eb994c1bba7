/*
 * Copies a reflected vector into the physics world through a static call, so one instance sets
 * gravity for everything.
 */
#include "components/BenchGravity.h"

#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsWorld.h"

namespace bench {

void BenchGravity::Reflect(platform::TypeBuilder<BenchGravity>& b) {
    b.Field("gravity", &BenchGravity::gravity);
}

void BenchGravity::Awake() {
    platform::PhysicsWorld::SetGravity(gravity);
}

}  // namespace bench
