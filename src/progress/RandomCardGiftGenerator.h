#pragma once
// The gift screen after a completed level: picking a face-down card draws a gift from the tier of
// the level reached, shows what it was, and reveals the done button, whose message hands back to
// the level play controller.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "progress/RandomCardTier.h"

namespace platform {
class Text;
}

namespace railsite {

class RandomCardGiftGenerator final : public platform::Behaviour {
public:
    /// Where the result is shown; taken from the active object "RandomCardResult" on start.
    platform::Ref<platform::Text> CardResultShowText;
    std::vector<platform::Ref<platform::GameObject>> Buttons;
    bool HideButtonsOnGiftGive = true;
    /// From the first levels' tier to the last levels'.
    std::vector<RandomCardTier> Tiers;
    platform::Ref<platform::GameObject> ObjectToRecieveMessageAfterGiftRecieve;
    /// Method invoked on the receiver by the done button.
    std::string Message;
    platform::Ref<platform::GameObject> DoneButton;

    static void Reflect(platform::TypeBuilder<RandomCardGiftGenerator>& b);
    void Start() override;

    /// The cards: a gift from the tier of "SelectedLevel" among "TotalLevels".
    void GiveRandomGiftWithSelectedLevel();
    void GiveRandomGiftFromTier(int t);
    /// The done button.
    void GiftMessage();
    int GetTotalTiersCount() const { return static_cast<int>(Tiers.size()); }

    /// The tier of level `selected` (zero-based) among `total` levels with `tiers` tiers:
    /// selected / total * tiers in single precision, truncated; outside the levels (or with no
    /// level count) the nearest tier.
    static int TierOf(int selected, int total, int tiers);
};

}  // namespace railsite
