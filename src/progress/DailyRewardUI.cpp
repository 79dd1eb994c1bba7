/*
 * Dresses one reward cell as the day that is due now. It recolours the heading, moves the glow
 * object it is given under the cell and attaches ScaleUpDown to the icon, name and amount. A part
 * that is not set is skipped, so a partly filled cell is still marked.
 */
#include "progress/DailyRewardUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ScaleUpDown.h"

namespace railsite {

void DailyRewardUI::Reflect(platform::TypeBuilder<DailyRewardUI>& b) {
    b.Field("Heading", &DailyRewardUI::Heading)
        .Field("Name", &DailyRewardUI::Name)
        .Field("Ammount", &DailyRewardUI::Ammount)
        .Field("Icon", &DailyRewardUI::Icon)
        .Field("Claimed", &DailyRewardUI::Claimed);
}

namespace {
// Adds the component only where it is absent, so marking a cell twice does not stack two on one
// object.
void Pulse(platform::Component* part) {
    if (part && !part->GetComponent<ScaleUpDown>()) part->gameObject()->AddComponent<ScaleUpDown>();
}
}  // namespace

void DailyRewardUI::MarkAsClaim(platform::GameObject* Glow) {
    if (platform::Text* heading = Heading.Get()) {
        heading->color = platform::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
        heading->SetText("Today");
    }
    if (Glow) {
        Glow->SetActive(true);
        Glow->transform()->SetParent(transform(), false);
        // Relative to the new parent, so this has to follow SetParent.
        Glow->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        // Behind the cell's own graphics, so it rings the cell instead of covering it.
        Glow->transform()->SetAsFirstSibling();
    }
    Pulse(Icon.Get());
    Pulse(Name.Get());
    Pulse(Ammount.Get());
}

}  // namespace railsite
