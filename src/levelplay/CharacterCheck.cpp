/*
 * Both trigger events lead to one helper that filters by tag, finds the level controller by name
 * and sets its detonate button. No count of occupants is kept, so the latest enter or exit
 * decides.
 */
#include "levelplay/CharacterCheck.h"

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Debug.h"
#include "platform/physics/Collider.h"

namespace railsite {

using namespace platform;

void CharacterCheck::OnTriggerEnter(Collider& other) {
    ShowExplodeButton(other, true);
}

void CharacterCheck::OnTriggerExit(Collider& other) {
    ShowExplodeButton(other, false);
}

void CharacterCheck::ShowExplodeButton(Collider& other, bool shown) {
    // Other objects crossing the zone must not touch the button, so the tag is tested before the
    // search and its error logs.
    if (!other.gameObject() || !other.gameObject()->CompareTag("Character")) return;
    GameObject* handler = GameObject::Find("GamePlaySceneHandler");
    auto* controller = handler ? handler->GetComponent<GameplayScreensHandler>() : nullptr;
    if (!controller) {
        Debug::LogError(
            "CharacterCheck: no active object 'GamePlaySceneHandler' with a GameplayScreensHandler; "
            "detonate button left as it is");
        return;
    }
    // The reference can be empty; that is logged and the button's state is left alone.
    if (GameObject* button = controller->ExplodeButton.Get()) {
        button->SetActive(shown);
    } else {
        Debug::LogError(
            "CharacterCheck: the controller's ExplodeButton is not set; detonate button left as it is");
    }
}

}  // namespace railsite
