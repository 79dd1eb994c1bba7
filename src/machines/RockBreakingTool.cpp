#include "machines/RockBreakingTool.h"

#include <cmath>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "worksite/ObjectShake.h"

namespace railsite {

void RockBreakingTool::SetChildActive(platform::GameObject& rock, int index, bool active) {
    platform::Transform* t = rock.transform();
    if (index < t->childCount()) t->GetChild(index)->gameObject()->SetActive(active);
}

void RockBreakingTool::Update() {
    if (Running() && triggering && seconds < tuning().runLimit) {
        timer += platform::Time::deltaTime;
        seconds = std::fmod(timer, 60.0f);
    }
}

void RockBreakingTool::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("MediumRock")) return;
    timer = 0.0f;
    seconds = 0.0f;
}

void RockBreakingTool::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag("MediumRock")) return;
    // A break hides the rock, which ends its contact at once. That is not the tool moving away: a
    // second rock already inside must still find the work done and break in the same step.
    if (!other.gameObject()->activeInHierarchy()) return;
    timer = 0.0f;
    seconds = 0.0f;
    triggering = false;
}

void RockBreakingTool::OnTriggerStay(platform::Collider& other) {
    if (!other.CompareTag("MediumRock")) return;
    platform::GameObject& rock = *other.gameObject();
    triggering = true;
    if (!Running()) {
        // Work must be continuous: a stopped tool starts over on the next run.
        timer = 0.0f;
        seconds = 0.0f;
        SetChildActive(rock, 1, false);
        SetChildActive(rock, 2, false);
        return;
    }
    if (auto* shake = rock.GetComponent<ObjectShake>()) shake->Shake();
    SetChildActive(rock, 1, true);
    SetChildActive(rock, 2, true);
    if (seconds < tuning().breakSeconds) return;

    // The timer is left as it is: another rock already inside breaks on its next stay event.
    BreakRock(rock);
    int& count = BreakCount();
    ++count;
    Counted();
    if (count == tuning().rocksPerTask) {
        if (platform::GameObject* handler = platform::GameObject::Find("GamePlaySceneHandler")) {
            if (auto* controller = handler->GetComponent<GameplayScreensHandler>()) controller->TaskHandler();
        }
        count = 0;
    }
}

}  // namespace railsite
