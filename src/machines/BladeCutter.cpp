/*
 * Supplies the blade's own part of the rock breaking run by RockBreakingTool: whether the blade is
 * turning, and what becomes of a broken rock.
 */
#include "machines/BladeCutter.h"


#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "worksite/ObjectShake.h"

namespace railsite {

void BladeCutter::Reflect(platform::TypeBuilder<BladeCutter>& b) {
    b.Field("speed", &BladeCutter::speed)
        .Field("amount", &BladeCutter::amount)
        .Field("PosX", &BladeCutter::PosX)
        .Field("timer", &BladeCutter::timer)
        .Field("seconds", &BladeCutter::seconds)
        .Field("triggering", &BladeCutter::triggering)
        .Field("SmallrocksParent", &BladeCutter::SmallrocksParent);
}

// The count is static, so a new blade does not start from 0 by itself.
void BladeCutter::ResetClassState() { RocksDropCount = 0; }

bool BladeCutter::Running() const { return GameplayScreensHandler::BladerRotate; }

void BladeCutter::BreakRock(platform::GameObject& rock) {
    // The rock stays in the scene, hidden; only its pile of pieces is new.
    rock.SetActive(false);
    // Without a template the rock just disappears. The pile takes the hidden rock's position and
    // rotation.
    if (platform::GameObject* pile = SmallrocksParent.Get()) {
        platform::Transform* t = rock.transform();
        platform::Instantiate(pile, t->position(), t->rotation());
    }
    // Switched off one by one so they would not reappear if the rock were shown again.
    SetChildActive(rock, 0, false);
    SetChildActive(rock, 1, false);
    SetChildActive(rock, 2, false);
}

}  // namespace railsite
