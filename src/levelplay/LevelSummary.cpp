/*
 * Fills the level-complete texts each time the screen is enabled while a controller exists, then
 * plays the success sound. Awake stores the clock and wallet as a baseline, and Fill reports the
 * differences from it, so Awake must run before play begins and rewards must be in PlayerPrefs
 * before the screen shows. Unset text references are skipped.
 */
#include "levelplay/LevelSummary.h"

#include <cmath>
#include <string>

#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/TaskProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace railsite {

namespace {

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->text = value;
}

// to_string supplies the minus sign itself, so only the plus is added: 5 gives "+5", 0 gives "+0",
// -3 gives "-3".
std::string Signed(int n) {
    return (n >= 0 ? "+" : "") + std::to_string(n);
}

}  // namespace

std::string LevelSummary::FormatDuration(float seconds) {
    // Rounding comes before the split into minutes and seconds, so 59.6 becomes 60 and reads
    // "1:00", never "0:60". Zero and negative times read "0:00".
    const int whole = seconds > 0.0f ? static_cast<int>(std::lround(seconds)) : 0;
    const int s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void LevelSummary::Reflect(platform::TypeBuilder<LevelSummary>& b) {
    b.Field("levelText", &LevelSummary::levelText)
        .Field("timeText", &LevelSummary::timeText)
        .Field("rewardsText", &LevelSummary::rewardsText)
        .Field("walletText", &LevelSummary::walletText)
        .Field("giftResult", &LevelSummary::giftResult)
        .Field("giftText", &LevelSummary::giftText)
        .Field("success", &LevelSummary::success);
}

void LevelSummary::Awake() {
    startTime_ = platform::Time::timeAsDouble;
    coinsAtStart_ = platform::PlayerPrefs::GetInt("TotalCoins");
    diamondsAtStart_ = platform::PlayerPrefs::GetInt("TotalDiamonds");
}

void LevelSummary::OnEnable() {
    // The screen is switched on with the scene, before the level starts; only a later showing is
    // the end of a level.
    if (!TaskProgress::Controller()) return;
    Fill();
    if (platform::AudioSource* sound = success.Get()) sound->Play();
}

// Uses the controller without a null check, so callers must have checked it, as OnEnable does.
void LevelSummary::Fill() {
    const GameplayScreensHandler* c = TaskProgress::Controller();
    int total = platform::PlayerPrefs::GetInt("TotalLevels");
    // A zero or negative stored total falls back to 6, so the line never reads "of 0".
    if (total <= 0) total = 6;
    SetText(levelText, "Level " + std::to_string(c->LevelCheck + 1) + " of " + std::to_string(total));
    // The subtraction is done in double and only the short difference is narrowed to float, which
    // keeps precision when the clock is large.
    SetText(timeText, "Time " + FormatDuration(static_cast<float>(platform::Time::timeAsDouble - startTime_)));
    const int coins = platform::PlayerPrefs::GetInt("TotalCoins");
    const int diamonds = platform::PlayerPrefs::GetInt("TotalDiamonds");
    SetText(rewardsText, Signed(coins - coinsAtStart_) + " coins    " + Signed(diamonds - diamondsAtStart_) + " diamonds");
    SetText(walletText, "Wallet: " + std::to_string(coins) + " coins, " + std::to_string(diamonds) + " diamonds");
    const platform::Text* gift = giftResult.Get();
    SetText(giftText, gift ? gift->text : std::string());
}

}  // namespace railsite
