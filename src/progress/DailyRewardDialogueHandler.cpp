// Sections: field table | start | refresh | countdown | claim and close.
#include "progress/DailyRewardDialogueHandler.h"

#include <cmath>
#include <cstdio>

#include "platform/core/DateTime.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DailyRewardUI.h"
#include "progress/TULKGameplaySettings.h"

namespace railsite {

using platform::Debug;
using platform::PlayerPrefs;

// ---- field table -----------------------------------------------------------------------------

void DailyRewardDialogueHandler::Reflect(platform::TypeBuilder<DailyRewardDialogueHandler>& b) {
    using H = DailyRewardDialogueHandler;
    b.Field("Rewards", &H::Rewards)
        .Field("CurrentDailyRewardToShowIndex", &H::CurrentDailyRewardToShowIndex)
        .Field("SecondsSinceLastLaunch", &H::SecondsSinceLastLaunch)
        .Field("HoursToCheckBeforeNextReward", &H::HoursToCheckBeforeNextReward)
        .Field("SecondsElapsed", &H::SecondsElapsed)
        .Field("TimeDisplay", &H::TimeDisplay)
        .Field("Claim", &H::Claim)
        .Field("NoClaim", &H::NoClaim)
        .Field("ClaimObjectGlow", &H::ClaimObjectGlow)
        .Field("RewardCellTemplate", &H::RewardCellTemplate)
        .Field("RewardCellsParent", &H::RewardCellsParent);
    b.Method("ClaimDailyReward", &H::ClaimDailyReward).Method("CloseButtonPressed", &H::CloseButtonPressed);
}

// ---- start -----------------------------------------------------------------------------------

void DailyRewardDialogueHandler::Start() {
    // Replaces whatever hours value the field held before.
    HoursToCheckBeforeNextReward = TULKGameplaySettings::getHoursToCheckBeforeNextReward();
    Products = &TULKGameplaySettings::getProducts();
    // The cells must be made before RefreshClaim, which marks days through the UI reference that
    // Init stores. A product day with an unknown id still goes through Init, with a null record
    // and so without a product name.
    for (size_t i = 0; i < Rewards.size(); ++i) {
        DailyReward& day = Rewards[i];
        const ProductInfo* info = nullptr;
        if (day.Reward == RewardType::Product) {
            if (day.ProductIdToGive >= 0 && day.ProductIdToGive < static_cast<int>(Products->size())) {
                info = &(*Products)[day.ProductIdToGive];
            } else {
                Debug::LogError("DailyRewardDialogueHandler: day " + std::to_string(i + 1) + " gives product " +
                                std::to_string(day.ProductIdToGive) + ", which is not in the catalogue");
            }
        }
        day.Init(info, static_cast<int>(i), RewardCellsParent.Get(), RewardCellTemplate.Get());
    }
    RefreshClaim();
}

// ---- refresh ---------------------------------------------------------------------------------

void DailyRewardDialogueHandler::KeepIndicesInCycle() {
    const int days = static_cast<int>(Rewards.size());
    const int next = PlayerPrefs::GetInt("NextDailyRewardToShowIndex");
    const int now = PlayerPrefs::GetInt("DailyRewardToShowNow");
    // next must name a day; now may also be -1, which means nothing is due. With 7 days, 0 to 6
    // pass and 7 does not; with no days at all, no value of next passes.
    if ((next >= 0 && next < days) && (now == -1 || (now >= 0 && now < days))) return;
    // Stored by another version or edited by hand: the cycle starts over rather than indexing
    // past the reward days.
    Debug::LogWarning("DailyRewardDialogueHandler: stored reward days " + std::to_string(next) + " / " +
                      std::to_string(now) + " are outside the " + std::to_string(days) +
                      " reward days; the cycle starts again at day 1");
    PlayerPrefs::SetInt("NextDailyRewardToShowIndex", 0);
    // A now of -1 is kept, so restarting the cycle does not by itself make a reward due.
    if (now != -1) PlayerPrefs::SetInt("DailyRewardToShowNow", 0);
}

// Rebuilds what the dialog shows from the stored values; Start calls it once, and UpdateTime again
// when the countdown runs out. The stored indices are repaired first, since the marking and
// scrolling below build on them.
void DailyRewardDialogueHandler::RefreshClaim() {
    KeepIndicesInCycle();
    const int next = PlayerPrefs::GetInt("NextDailyRewardToShowIndex");
    CurrentDailyRewardToShowIndex = PlayerPrefs::GetInt("DailyRewardToShowNow");
    if (CurrentDailyRewardToShowIndex != -1)
        Debug::Log("Show Daily Reward On Day" + std::to_string(CurrentDailyRewardToShowIndex));
    if (ClaimObjectGlow) ClaimObjectGlow->SetActive(false);
    int last = -1;
    for (int i = 0; i < static_cast<int>(Rewards.size()); ++i) {
        DailyRewardUI* ui = Rewards[i].UI.Get();
        // Days before next count as claimed in this cycle. With next = 3, days 0 to 2 are marked
        // and last ends at 2; with next = 0 nothing is marked and last stays -1.
        if (i < next) {
            if (ui && ui->Claimed) ui->Claimed->SetActive(true);
            last = i;
        }
        if (i == CurrentDailyRewardToShowIndex && ui) ui->MarkAsClaim(ClaimObjectGlow.Get());
    }
    Debug::Log("All Rewards Before Day Are Claimed" + std::to_string(next));
    const bool due = CurrentDailyRewardToShowIndex != -1;
    // Only a countdown needs the time since the last claim. It is taken from the clock here and
    // then advanced by UpdateTime, so time spent with the game closed counts as well.
    if (!due) {
        const platform::DateTime saved = platform::DateTime::ParseOrEarliest(PlayerPrefs::GetString("LastSavedTime"));
        elapsed_ = platform::DateTime::Now().SecondsSince(saved);
        SecondsElapsed = SecondsSinceLastLaunch = static_cast<float>(elapsed_);
    }
    if (NoClaim) NoClaim->SetActive(!due);
    if (Claim) Claim->SetActive(due);
    ScrollToNextDay(last);
}

void DailyRewardDialogueHandler::ScrollToNextDay(int lastClaimed) {
    platform::GameObject* row = RewardCellsParent.Get();
    platform::GameObject* viewport = row ? row->parentObject() : nullptr;
    if (!viewport || !RewardCellTemplate) return;
    auto* viewportRect = viewport->GetComponent<platform::RectTransform>();
    auto* cellRect = RewardCellTemplate->GetComponent<platform::RectTransform>();
    if (!viewportRect || !cellRect) return;
    auto* layout = row->GetComponent<platform::HorizontalLayoutGroup>();
    const float step = (layout ? layout->spacing : 0.0f) + cellRect->rect().width;
    // The cell after the last claimed one sits in the middle of the viewport.
    platform::Vector3 p = row->transform()->localPosition();
    // lastClaimed + 1 cells lie to the left of the wanted one, and half a step more reaches its
    // middle. With a step of 110 and a viewport 500 wide, lastClaimed -1 gives x = 195 and
    // lastClaimed 1 gives x = -25.
    p.x = -0.5f * step - static_cast<float>(lastClaimed + 1) * step + 0.5f * viewportRect->rect().width;
    row->transform()->SetLocalPosition(p);
}

// ---- countdown -------------------------------------------------------------------------------

void DailyRewardDialogueHandler::LateUpdate() {
    // Tests for -1 exactly: the initial -100 must not start a countdown before RefreshClaim has
    // read the saved time.
    if (CurrentDailyRewardToShowIndex == -1) UpdateTime();
}

std::string DailyRewardDialogueHandler::FormatCountdown(double seconds) {
    // Rounded up first, then split into parts: 3661.2 becomes 3662 and reads 01:01:02.
    const long long whole = static_cast<long long>(std::ceil(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600 % 24, whole / 60 % 60, whole % 60);
    return text;
}

void DailyRewardDialogueHandler::UpdateTime() {
    elapsed_ += platform::Time::deltaTime;
    SecondsElapsed = static_cast<float>(elapsed_);
    const double remaining = static_cast<double>(HoursToCheckBeforeNextReward) * 3600.0 - elapsed_;
    if (remaining <= 0.0) {
        // The day that was next becomes the one due. It must be stored before RefreshClaim, which
        // reads it back; the index is then no longer -1 and LateUpdate stops counting.
        PlayerPrefs::SetInt("DailyRewardToShowNow", PlayerPrefs::GetInt("NextDailyRewardToShowIndex"));
        RefreshClaim();
    } else if (platform::Text* label = TimeDisplay.Get()) {
        label->SetText(FormatCountdown(remaining));
    }
}

// ---- claim and close -------------------------------------------------------------------------

void DailyRewardDialogueHandler::ClaimDailyReward() {
    const int day = CurrentDailyRewardToShowIndex;
    // Both -1 (nothing due) and -100 (not refreshed yet) end here, with nothing stored or given.
    if (day < 0 || day >= static_cast<int>(Rewards.size())) {
        Debug::LogWarning("DailyRewardDialogueHandler: no reward is due; nothing claimed");
        return;
    }
    // The next countdown is measured from this moment.
    PlayerPrefs::SetString("LastSavedTime", platform::DateTime::Now().ToString());
    int next = PlayerPrefs::GetInt("NextDailyRewardToShowIndex") + 1;
    // After the last day the cycle wraps: with 7 days, a stored index of 6 is followed by 0.
    if (next >= static_cast<int>(Rewards.size())) next = 0;
    PlayerPrefs::SetInt("NextDailyRewardToShowIndex", next);
    Rewards[day].GiveReward();
    platform::Time::timeScale = 1.0f;
    platform::Destroy(gameObject());
}

// Closing stores nothing, so a due reward keeps its stored day. Like a claim, it sets game time
// back to normal speed before the dialog goes away.
void DailyRewardDialogueHandler::CloseButtonPressed() {
    platform::Time::timeScale = 1.0f;
    platform::Destroy(gameObject());
}

}  // namespace railsite
