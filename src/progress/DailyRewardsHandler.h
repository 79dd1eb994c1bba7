#pragma once
// The start-up checker of a menu scene: once per run it decides whether a daily reward is due and
// opens the daily-reward dialog (always on the first run, and on every run with always-show on).
#include "platform/core/Component.h"

namespace railsite {

class DailyRewardsHandler final : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> DailyRewardDialogueTemplate;
    platform::Ref<platform::GameObject> DailyRewardDialogueInstance;
    int NextDailyRewardToShowIndex = -1;
    /// Length of one reward period, hours (from the settings on start).
    float HoursToCheckBeforeNextReward = 0.0f;

    static void Reflect(platform::TypeBuilder<DailyRewardsHandler>& b);
    void Start() override;
    void ShowDailyRewardScreen();
};

}  // namespace railsite
