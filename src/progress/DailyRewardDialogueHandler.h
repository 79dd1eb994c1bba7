#pragma once
// The daily-reward dialog: a row of reward-day cells in a viewport, the claimed days marked, and
// either the due reward with its claim button or a countdown to the next one.
#include <vector>

#include "platform/core/Component.h"
#include "progress/DailyReward.h"
#include "progress/ProductInfo.h"

namespace platform {
class Text;
}

namespace railsite {

class DailyRewardDialogueHandler final : public platform::Behaviour {
public:
    /// The catalogue (the settings asset's records), set on start.
    std::vector<ProductInfo>* Products = nullptr;
    /// The reward days in cycle order.
    std::vector<DailyReward> Rewards;
    /// The day that can be claimed now, -1 when none is due (-100 until first refreshed).
    int CurrentDailyRewardToShowIndex = -100;
    /// Seconds since the last claim when the dialog refreshed.
    float SecondsSinceLastLaunch = 0.0f;
    float HoursToCheckBeforeNextReward = 0.0f;
    /// Seconds since the last claim, counted on in game time for the countdown.
    float SecondsElapsed = 0.0f;
    platform::Ref<platform::Text> TimeDisplay;
    platform::Ref<platform::GameObject> Claim;
    platform::Ref<platform::GameObject> NoClaim;
    platform::Ref<platform::GameObject> ClaimObjectGlow;
    platform::Ref<platform::GameObject> RewardCellTemplate;
    /// The horizontal row of cells; its parent is the visible viewport.
    platform::Ref<platform::GameObject> RewardCellsParent;

    static void Reflect(platform::TypeBuilder<DailyRewardDialogueHandler>& b);
    void Start() override;
    void LateUpdate() override;

    void RefreshClaim();
    void UpdateTime();
    void ClaimDailyReward();
    void CloseButtonPressed();

    /// Remaining time as the countdown shows it, "HH:mm:ss" with the hours of the day (0..23);
    /// a part of a second counts as a whole one, so it reads 00:00:00 only when the reward is due.
    static std::string FormatCountdown(double seconds);

private:
    /// Brings stored cycle indices that do not name a reward day back to day 1.
    void KeepIndicesInCycle();
    void ScrollToNextDay(int lastClaimed);
    /// SecondsElapsed counted in double: a float near a day's worth of seconds cannot take on a
    /// frame's 1/60 s without rounding it by a tenth.
    double elapsed_ = 0.0;
};

}  // namespace railsite
