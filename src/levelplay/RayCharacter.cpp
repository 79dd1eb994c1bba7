#include "levelplay/RayCharacter.h"

#include <string>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace railsite {

using namespace platform;

namespace {

void Error(const std::string& text) {
    Debug::LogError("RayCharacter: " + text);
}

void SetShown(const Ref<GameObject>& button, bool shown) {
    if (GameObject* go = button.Get()) go->SetActive(shown);
}

void SetSolid(GameObject* object, const char* what) {
    if (!object) {
        Error(std::string("no ") + what + " recorded; making its collider solid skipped");
        return;
    }
    if (auto* box = object->GetComponent<BoxCollider>()) {
        box->SetIsTrigger(false);
    } else {
        Error(std::string(what) + " '" + object->name + "' has no BoxCollider; making it solid skipped");
    }
}

}  // namespace

void RayCharacter::Reflect(TypeBuilder<RayCharacter>& b) {
    b.Field("PickButton", &RayCharacter::PickButton)
        .Field("DropButton", &RayCharacter::DropButton)
        .Field("Hand", &RayCharacter::Hand)
        .Field("currentMarker", &RayCharacter::currentMarker)
        .Field("bomb", &RayCharacter::bomb)
        .Field("bigRock", &RayCharacter::bigRock);
}

void RayCharacter::FixedUpdate() {
    Transform* self = transform();
    const Vector3 origin = self->position();
    const Vector3 forward = self->forward();
    RaycastHit hit;
    GameObject* target = nullptr;
    if (Physics::Raycast(origin, forward, hit, kReach, Physics::DefaultRaycastLayers) && hit.collider) {
        target = hit.collider->gameObject();
    }

    if (target) {
        Debug::DrawLine(origin, origin + forward * hit.distance, Color::Yellow());
        const int children = target->transform()->childCount();
        if (!currentMarker) {
            if (target->CompareTag("Bomb")) {
                SetShown(PickButton, true);
                bomb = target;
            } else {
                SetShown(PickButton, false);
            }
        } else {
            if (target->CompareTag("BigRock") && children == 1) {
                SetShown(DropButton, true);
                bigRock = target;
            } else if (children >= 2) {
                // A rock with a bomb on it already (or anything as crowded) takes no more.
                SetShown(DropButton, false);
            }
        }
    } else {
        SetShown(PickButton, false);
        SetShown(DropButton, false);
    }

    // A request acts on the object hit in the step it was made, if that object has a child to act
    // on. Otherwise it is held, and a held request waits for what it was meant for, a bomb to pick
    // up or a free big rock to drop onto: taking the next object with a child would pick up rocks
    // or stack bombs.
    const bool actionable = target && target->transform()->childCount() > 0;
    if (GameplayScreensHandler::Pick && actionable && (!pickHeld_ || target->CompareTag("Bomb"))) {
        PickUp(*target);
    }
    if (GameplayScreensHandler::Drop && currentMarker && actionable) {
        // The carried bomb itself can sit in the ray's path; it cannot be its own resting place.
        GameObject* carried = currentMarker.Get();
        const bool onItself = target == carried || target->transform()->IsChildOf(carried->transform());
        const bool freeRock = target->CompareTag("BigRock") && target->transform()->childCount() == 1;
        if (!onItself && (!dropHeld_ || freeRock)) PutDown(*target);
    }
    pickHeld_ = GameplayScreensHandler::Pick;
    dropHeld_ = GameplayScreensHandler::Drop;
}

void RayCharacter::PickUp(GameObject& hit) {
    hit.transform()->GetChild(0)->gameObject()->SetActive(false);
    currentMarker = &hit;
    if (auto* box = hit.GetComponent<BoxCollider>()) {
        box->SetIsTrigger(true);
    } else {
        Error("'" + hit.name + "' has no BoxCollider; making it a trigger skipped");
    }
    if (GameObject* hand = Hand.Get()) {
        hit.transform()->SetPosition(hand->transform()->position());
        hit.transform()->SetParent(hand->transform());
    } else {
        Error("Hand is not set; the picked object stays where it is");
    }
    GameplayScreensHandler::Pick = false;
    SetShown(PickButton, false);
}

void RayCharacter::PutDown(GameObject& hit) {
    GameObject* carried = currentMarker.Get();
    Transform* placement = hit.transform()->GetChild(0);
    carried->transform()->SetPosition(placement->position());
    carried->transform()->SetParent(hit.transform());
    if (auto* box = carried->GetComponent<BoxCollider>()) {
        box->SetIsTrigger(false);
    } else {
        Error("'" + carried->name + "' has no BoxCollider; making it solid skipped");
    }
    GameplayScreensHandler::Drop = false;
    currentMarker.Reset();
    SetShown(DropButton, false);
    SetSolid(bigRock.Get(), "big rock");
    if (GameObject* last = bomb.Get()) {
        if (auto* box = last->GetComponent<BoxCollider>()) {
            box->SetEnabled(false);
        } else {
            Error("bomb '" + last->name + "' has no BoxCollider; disabling it skipped");
        }
    } else {
        Error("no bomb recorded; disabling its collider skipped");
    }
}

}  // namespace railsite
