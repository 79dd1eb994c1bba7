/*
 * Gives a random gift from a tier that depends on how far the selected level lies within the level
 * count. The level and the count come from the preference store, TierOf turns them into an index,
 * and GiveRandomGiftFromTier draws the gift, shows its message and brings up the done button that
 * Start had hidden. GiftMessage is a separate step that notifies another object.
 */
#include "progress/RandomCardGiftGenerator.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace railsite {

using platform::Debug;
using platform::PlayerPrefs;

void RandomCardGiftGenerator::Reflect(platform::TypeBuilder<RandomCardGiftGenerator>& b) {
    using G = RandomCardGiftGenerator;
    b.Field("CardResultShowText", &G::CardResultShowText)
        .Field("Buttons", &G::Buttons)
        .Field("HideButtonsOnGiftGive", &G::HideButtonsOnGiftGive)
        .Field("Tiers", &G::Tiers)
        .Field("ObjectToRecieveMessageAfterGiftRecieve", &G::ObjectToRecieveMessageAfterGiftRecieve)
        .Field("Message", &G::Message)
        .Field("DoneButton", &G::DoneButton);
    b.Method("GiveRandomGiftWithSelectedLevel", &G::GiveRandomGiftWithSelectedLevel)
        .Method("GiveRandomGiftFromTier", &G::GiveRandomGiftFromTier)
        .Method("GiftMessage", &G::GiftMessage);
}

void RandomCardGiftGenerator::Start() {
    if (DoneButton) DoneButton->SetActive(false);
    // An object of this name with a Text on it takes precedence over the label already set;
    // otherwise that label stays.
    if (platform::GameObject* result = platform::GameObject::Find("RandomCardResult")) {
        if (auto* text = result->GetComponent<platform::Text>()) CardResultShowText = text;
    }
}

// Maps a level to a tier in proportion. Level 7 of 20 with 4 tiers gives 1.4 and so tier 1; level
// 20 gives 4.0, which is clamped to the last tier, 3. A negative level lands in tier 0.
int RandomCardGiftGenerator::TierOf(int selected, int total, int tiers) {
    // No valid index exists; GiveRandomGiftFromTier treats -1 as out of range and shows "No Gift".
    if (tiers <= 0) return -1;
    // Avoids dividing by zero: without a level count, a positive level gets the last tier and
    // anything else the first.
    if (total <= 0) return selected > 0 ? tiers - 1 : 0;
    const float share = static_cast<float>(selected) / static_cast<float>(total) * static_cast<float>(tiers);
    // Clamped as a float first: a level far outside the count must not overflow the conversion.
    return static_cast<int>(std::clamp(share, 0.0f, static_cast<float>(tiers - 1)));
}

void RandomCardGiftGenerator::GiveRandomGiftWithSelectedLevel() {
    const int s = PlayerPrefs::GetInt("SelectedLevel");
    const int n = PlayerPrefs::GetInt("TotalLevels");
    Debug::Log("Selected Tier is " + std::to_string(s) + "  Tier " + std::to_string(n));
    GiveRandomGiftFromTier(TierOf(s, n, GetTotalTiersCount()));
}

// Also registered to be called by name, so it checks the index itself and does not rely on TierOf.
void RandomCardGiftGenerator::GiveRandomGiftFromTier(int t) {
    Debug::Log("Tier " + std::to_string(t));
    std::string message = "No Gift";
    if (t >= 0 && t < GetTotalTiersCount()) {
        message = Tiers[t].GiveRandomGift();
    } else {
        // The screen still offers its done button, so the level can go on.
        Debug::LogError("RandomCardGiftGenerator: tier " + std::to_string(t) + " is not one of the " +
                        std::to_string(GetTotalTiersCount()) + " tiers; no gift");
    }
    if (platform::Text* result = CardResultShowText.Get()) result->SetText(message);
    if (HideButtonsOnGiftGive) {
        for (auto& button : Buttons)
            if (button) button->SetActive(false);
    }
    Debug::Log("Gift Message 1");
    if (DoneButton) DoneButton->SetActive(true);
}

void RandomCardGiftGenerator::GiftMessage() {
    Debug::Log("Gift Message 2");
    // Without a receiver, only the log line above is produced.
    if (platform::GameObject* receiver = ObjectToRecieveMessageAfterGiftRecieve.Get()) receiver->SendMessage(Message);
}

}  // namespace railsite
