/*
 * Fires scene events when a tagged object touches this one, over two independent paths, trigger
 * and collision, each with its own armed flag. A path that fires disarms itself and has Invoke
 * call its reset method by name later, so the strings passed to Invoke must match the names
 * registered in Reflect. Both flags are down by default, and a path stays silent until it is
 * armed.
 */
#include "worksite/CollisionAndTriggerHandler.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"

namespace railsite {

namespace {
// How long a path stays quiet after it fired, in seconds of game time.
constexpr float kQuietSeconds = 3.0f;
}  // namespace

void CollisionAndTriggerHandler::Reflect(platform::TypeBuilder<CollisionAndTriggerHandler>& b) {
    using C = CollisionAndTriggerHandler;
    b.Field("comparingTag", &C::comparingTag)
        .Field("isCollisionToBeCalled", &C::isCollisionToBeCalled)
        .Field("isDestroyAfterCollision", &C::isDestroyAfterCollision)
        .Field("collisionCallBack", &C::collisionCallBack)
        .Field("isTriggerToBeCalled", &C::isTriggerToBeCalled)
        .Field("isDestroyAfterTrigger", &C::isDestroyAfterTrigger)
        .Field("triggerCallBack", &C::triggerCallBack);
    b.Method("resetTriggerBool", &C::resetTriggerBool);
    b.Method("resetColliderBool", &C::resetColliderBool);
}

void CollisionAndTriggerHandler::OnTriggerEnter(platform::Collider& other) {
    // Ignored contacts leave before the flag is touched, so a wrong tag does not start the quiet
    // time.
    if (!isTriggerToBeCalled || !other.gameObject() || !other.gameObject()->CompareTag(comparingTag)) return;
    platform::Debug::Log("Trigger Called");
    // Disarmed before the event fires, so a callback that brings about another entry finds this
    // path already quiet.
    isTriggerToBeCalled = false;
    Invoke("resetTriggerBool", kQuietSeconds);
    triggerCallBack.Invoke();
    if (isDestroyAfterTrigger) platform::Destroy(this);
}

void CollisionAndTriggerHandler::OnCollisionEnter(platform::Collision& collision) {
    if (!isCollisionToBeCalled || !collision.gameObject || !collision.gameObject->CompareTag(comparingTag))
        return;
    platform::Debug::Log("Collision called");
    isCollisionToBeCalled = false;
    // The flag is already down here too, but the reset is scheduled only after the callback
    // returns, the reverse of the trigger path.
    collisionCallBack.Invoke();
    Invoke("resetColliderBool", kQuietSeconds);
    if (isDestroyAfterCollision) platform::Destroy(this);
}

void CollisionAndTriggerHandler::resetTriggerBool() {
    isTriggerToBeCalled = true;
}

// Touches the collision flag alone; the trigger path keeps its own quiet time.
void CollisionAndTriggerHandler::resetColliderBool() {
    isCollisionToBeCalled = true;
}

}  // namespace railsite
