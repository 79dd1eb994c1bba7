#pragma once
// One reward-day cell of the daily-reward dialog.
#include "platform/core/Component.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace railsite {

class DailyRewardUI final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> Heading;
    platform::Ref<platform::Text> Name;
    platform::Ref<platform::Text> Ammount;
    platform::Ref<platform::Image> Icon;
    /// Shown once the day has been claimed.
    platform::Ref<platform::GameObject> Claimed;

    static void Reflect(platform::TypeBuilder<DailyRewardUI>& b);

    /// Marks this cell as the day due now: a yellow "Today" heading, the glow moved onto the cell
    /// and a pulse on its icon, name and amount.
    void MarkAsClaim(platform::GameObject* Glow);
};

}  // namespace railsite
