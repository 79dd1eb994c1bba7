/*
 * Decides at start-up whether to open the daily-reward dialog by comparing the time stored under
 * "LastSavedTime" with the current time. The result goes to the preference store, where
 * "DailyRewardToShowNow" holds the index of the reward due, or -1 for none. A static flag on
 * AdInitializer marks the check as done, so a later instance leaves without changing anything.
 */
#include "progress/DailyRewardsHandler.h"

#include "ads/AdInitializer.h"
#include "platform/core/DateTime.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/TULKGameplaySettings.h"

namespace railsite {

using platform::DateTime;
using platform::Debug;
using platform::PlayerPrefs;

void DailyRewardsHandler::Reflect(platform::TypeBuilder<DailyRewardsHandler>& b) {
    using H = DailyRewardsHandler;
    b.Field("DailyRewardDialogueTemplate", &H::DailyRewardDialogueTemplate)
        .Field("DailyRewardDialogueInstance", &H::DailyRewardDialogueInstance)
        .Field("NextDailyRewardToShowIndex", &H::NextDailyRewardToShowIndex)
        .Field("HoursToCheckBeforeNextReward", &H::HoursToCheckBeforeNextReward);
    b.Method("ShowDailyRewardScreen", &H::ShowDailyRewardScreen);
}

void DailyRewardsHandler::Start() {
    if (!TULKGameplaySettings::getDailyRewardsAllowed()) {
        platform::Destroy(gameObject());
        return;
    }
    if (AdInitializer::DailyRewardCheck) return;
    HoursToCheckBeforeNextReward = TULKGameplaySettings::getHoursToCheckBeforeNextReward();
    const DateTime now = DateTime::Now();
    bool show = TULKGameplaySettings::getAlwaysShowDailyRewardOnStart();
    if (show) Debug::Log("Show DailyReward Dialogue");
    const std::string saved = PlayerPrefs::GetString("LastSavedTime");
    bool first = false;
    double elapsedHours = 0.0;
    if (saved.empty()) {
        Debug::Log("Show DailyReward Dialogue 2");
        PlayerPrefs::SetInt("NextDailyRewardToShowIndex", 0);
        show = first = true;
    } else {
        // A text that does not parse is the earliest time, so the period has passed.
        elapsedHours = now.SecondsSince(DateTime::ParseOrEarliest(saved)) / 60.0 / 60.0;
        // Strictly greater: with a period of 24, exactly 24 hours is not due yet and 24.5 is.
        if (elapsedHours > HoursToCheckBeforeNextReward) {
            Debug::Log("Show DailyReward Dialogue 3");
            show = true;
        }
    }
    // Stored before the dialog is instantiated, so the dialog can read this run's value. With
    // always-show on and the period still running, the dialog opens while this stays -1.
    PlayerPrefs::SetInt("DailyRewardToShowNow", -1);
    // The first run needs its own flag because elapsedHours is still 0 there and would not exceed
    // a positive period.
    if (first || elapsedHours > HoursToCheckBeforeNextReward)
        PlayerPrefs::SetInt("DailyRewardToShowNow", PlayerPrefs::GetInt("NextDailyRewardToShowIndex"));
    if (show) {
        Debug::Log("Showing Daily Reward");
        ShowDailyRewardScreen();
    }
    AdInitializer::DailyRewardCheck = true;
    NextDailyRewardToShowIndex = PlayerPrefs::GetInt("NextDailyRewardToShowIndex");
}

void DailyRewardsHandler::ShowDailyRewardScreen() {
    if (!DailyRewardDialogueTemplate) {
        Debug::LogError("DailyRewardsHandler: DailyRewardDialogueTemplate is not set; no daily-reward dialog");
        return;
    }
    // Each call makes another dialog, and the handle then refers to the newest one.
    DailyRewardDialogueInstance = platform::Instantiate(DailyRewardDialogueTemplate.Get());
}

}  // namespace railsite
