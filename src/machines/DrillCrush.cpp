#include "machines/DrillCrush.h"

#include <cmath>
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

namespace {

constexpr float kRunLimit = 3.5f;
constexpr float kBreakSeconds = 3.0f;
constexpr int kRocksPerTask = 4;

// Rocks with fewer children than the effects expect simply go without the missing ones.
void SetChildActive(platform::GameObject& rock, int index, bool active) {
    platform::Transform* t = rock.transform();
    if (index < t->childCount()) t->GetChild(index)->gameObject()->SetActive(active);
}

}  // namespace

void DrillCrush::Reflect(platform::TypeBuilder<DrillCrush>& b) {
    b.Field("speed", &DrillCrush::speed)
        .Field("amount", &DrillCrush::amount)
        .Field("PosX", &DrillCrush::PosX)
        .Field("timer", &DrillCrush::timer)
        .Field("seconds", &DrillCrush::seconds)
        .Field("triggering", &DrillCrush::triggering);
}

void DrillCrush::Update() {
    if (GameplayScreensHandler::CrusherRotate && triggering && seconds < kRunLimit) {
        timer += platform::Time::deltaTime;
        seconds = std::fmod(timer, 60.0f);
    }
}

void DrillCrush::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("MediumRock")) return;
    timer = 0.0f;
    seconds = 0.0f;
}

void DrillCrush::OnTriggerExit(platform::Collider& other) {
    if (!other.CompareTag("MediumRock")) return;
    timer = 0.0f;
    seconds = 0.0f;
    triggering = false;
}

void DrillCrush::OnTriggerStay(platform::Collider& other) {
    if (!other.CompareTag("MediumRock")) return;
    platform::GameObject& rock = *other.gameObject();
    triggering = true;
    if (!GameplayScreensHandler::CrusherRotate) {
        // Work must be continuous: a stopped drill starts over on the next run.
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
    platform::Debug::Log("rock drop count: " + std::to_string(RocksDropCount));
    if (RocksDropCount == kRocksPerTask) {
        if (platform::GameObject* handler = platform::GameObject::Find("GamePlaySceneHandler")) {
            if (auto* controller = handler->GetComponent<GameplayScreensHandler>()) controller->TaskHandler();
        }
        RocksDropCount = 0;
    }
}

void DrillCrush::BreakRock(platform::GameObject& rock) {
    // The shaker hides the rock on its next frame.
    if (auto* shake = rock.GetComponent<ObjectShake>()) shake->life = 0;
    if (auto* body = rock.GetComponent<platform::Rigidbody>()) body->SetIsKinematic(false);
    if (auto* box = rock.GetComponent<platform::BoxCollider>()) box->SetIsTrigger(false);
    // Left solid after a break; switching the crusher into crush mode makes it a trigger again.
    if (platform::GameObject* drill = platform::GameObject::Find("drill")) {
        if (auto* capsule = drill->GetComponent<platform::CapsuleCollider>()) capsule->SetIsTrigger(false);
    }
    SetChildActive(rock, 0, false);
    SetChildActive(rock, 1, false);
    SetChildActive(rock, 2, false);
    platform::Destroy(&rock, 0.5f);
}

}  // namespace railsite
