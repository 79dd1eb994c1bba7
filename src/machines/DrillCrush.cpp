/*
 * Supplies the crusher drill's own part of the rock breaking run by RockBreakingTool: when it is
 * running, a log line with the count, and the break itself. A broken rock is handed to physics and
 * destroyed shortly after, not kept hidden in the scene.
 */
#include "machines/DrillCrush.h"

#include <string>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "worksite/ObjectShake.h"

namespace railsite {

void DrillCrush::Reflect(platform::TypeBuilder<DrillCrush>& b) {
    b.Field("speed", &DrillCrush::speed)
        .Field("amount", &DrillCrush::amount)
        .Field("PosX", &DrillCrush::PosX)
        .Field("timer", &DrillCrush::timer)
        .Field("seconds", &DrillCrush::seconds)
        .Field("triggering", &DrillCrush::triggering);
}

void DrillCrush::ResetClassState() { RocksDropCount = 0; }

bool DrillCrush::Running() const { return GameplayScreensHandler::CrusherRotate; }

void DrillCrush::Counted() { platform::Debug::Log("rock drop count: " + std::to_string(RocksDropCount)); }

void DrillCrush::BreakRock(platform::GameObject& rock) {
    // The shaker hides the rock on its next frame.
    if (auto* shake = rock.GetComponent<ObjectShake>()) shake->life = 0;
    // Non-kinematic and solid together let physics move the rock and have it collide. Each
    // component is optional, and a missing one is skipped.
    if (auto* body = rock.GetComponent<platform::Rigidbody>()) body->SetIsKinematic(false);
    if (auto* box = rock.GetComponent<platform::BoxCollider>()) box->SetIsTrigger(false);
    // Left solid after a break; switching the crusher into crush mode makes it a trigger again.
    if (platform::GameObject* drill = platform::GameObject::Find("drill")) {
        if (auto* capsule = drill->GetComponent<platform::CapsuleCollider>()) capsule->SetIsTrigger(false);
    }
    SetChildActive(rock, 0, false);
    SetChildActive(rock, 1, false);
    SetChildActive(rock, 2, false);
    // The half-second delay gives the shaker its next frame before the rock is gone.
    platform::Destroy(&rock, 0.5f);
}

}  // namespace railsite
