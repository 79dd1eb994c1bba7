#include "machines/BladeCutter.h"

#include <cmath>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "worksite/ObjectShake.h"

namespace railsite {

namespace {

constexpr float kRunLimit = 4.5f;
constexpr float kBreakSeconds = 4.0f;
constexpr int kRocksPerTask = 3;

// Rocks with fewer children than the effects expect simply go without the missing ones.
void SetChildActive(platform::GameObject& rock, int index, bool active) {
    platform::Transform* t = rock.transform();
    if (index < t->childCount()) t->GetChild(index)->gameObject()->SetActive(active);
}

}  // namespace

void BladeCutter::Reflect(platform::TypeBuilder<BladeCutter>& b) {
    b.Field("speed", &BladeCutter::speed)
        .Field("amount", &BladeCutter::amount)
        .Field("PosX", &BladeCutter::PosX)
        .Field("timer", &BladeCutter::timer)
        .Field("seconds", &BladeCutter::seconds)
        .Field("triggering", &BladeCutter::triggering)
        .Field("SmallrocksParent", &BladeCutter::SmallrocksParent);
}

void BladeCutter::Update() {
    if (GameplayScreensHandler::BladerRotate && triggering && seconds < kRunLimit) {
        timer += platform::Time::deltaTime;
        seconds = std::fmod(timer, 60.0f);
    }
}

void BladeCutter::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("MediumRock")) return;
    timer = 0.0f;
    seconds = 0.0f;
}

void BladeCutter::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag("MediumRock")) return;
    timer = 0.0f;
    seconds = 0.0f;
    triggering = false;
}

void BladeCutter::OnTriggerStay(platform::Collider& other) {
    if (!other.CompareTag("MediumRock")) return;
    platform::GameObject& rock = *other.gameObject();
    triggering = true;
    if (!GameplayScreensHandler::BladerRotate) {
        // Work must be continuous: a stopped blade starts over on the next run.
        timer = 0.0f;
        seconds = 0.0f;
        SetChildActive(rock, 1, false);
        SetChildActive(rock, 2, false);
        return;
    }
    if (auto* shake = rock.GetComponent<ObjectShake>()) shake->Shake();
    SetChildActive(rock, 1, true);
    SetChildActive(rock, 2, true);
    if (seconds < kBreakSeconds) return;

    // The timer is left as it is: another rock already inside breaks on its next stay event.
    BreakRock(rock);
    ++RocksDropCount;
    if (RocksDropCount == kRocksPerTask) {
        if (platform::GameObject* handler = platform::GameObject::Find("GamePlaySceneHandler")) {
            if (auto* controller = handler->GetComponent<GameplayScreensHandler>()) controller->TaskHandler();
        }
        RocksDropCount = 0;
    }
}

void BladeCutter::BreakRock(platform::GameObject& rock) {
    // The rock stays in the scene, hidden; only its pile of pieces is new.
    rock.SetActive(false);
    if (platform::GameObject* pile = SmallrocksParent.Get()) {
        platform::Transform* t = rock.transform();
        platform::Instantiate(pile, t->position(), t->rotation());
    }
    SetChildActive(rock, 0, false);
    SetChildActive(rock, 1, false);
    SetChildActive(rock, 2, false);
}

}  // namespace railsite
