#pragma once
// A reusable contact probe: when an object with the compared tag touches it, it fires the event the
// scene wired, then stays quiet for three seconds on that path, or removes itself.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace railsite {

class CollisionAndTriggerHandler final : public platform::Behaviour {
public:
    /// The tag the touching object must carry (exact comparison).
    std::string comparingTag = "PlayerCar";
    /// The collision path is armed.
    bool isCollisionToBeCalled = false;
    /// Remove this component after the collision event fired (the object stays).
    bool isDestroyAfterCollision = false;
    /// Fired on a matching collision.
    platform::SceneEvent collisionCallBack;
    /// The trigger path is armed.
    bool isTriggerToBeCalled = false;
    /// Remove this component after the trigger event fired.
    bool isDestroyAfterTrigger = false;
    /// Fired on a matching trigger entry.
    platform::SceneEvent triggerCallBack;

    static void Reflect(platform::TypeBuilder<CollisionAndTriggerHandler>& b);

    void OnTriggerEnter(platform::Collider& other) override;
    void OnCollisionEnter(platform::Collision& collision) override;

    /// Re-arms the trigger path (invoked by name 3 s after it fired).
    void resetTriggerBool();
    /// Re-arms the collision path (invoked by name 3 s after it fired).
    void resetColliderBool();
};

}  // namespace railsite
