// Daily rewards: the start-up check, the dialog's cells, the countdown and the claim, over the
// shipped dialog and its reward days.
#include <gtest/gtest.h>

#include "ads/AdInitializer.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DailyRewardDialogueHandler.h"
#include "progress/DailyRewardUI.h"
#include "progress/DailyRewardsHandler.h"
#include "progress/ProgressTestSupport.h"
#include "progress/TULKGameplaySettings.h"
#include "shell/ScaleUpDown.h"
#include "support/RunBinary.h"

using namespace railsite;
using namespace railsite::test;
using platform::PlayerPrefs;

namespace {

// Each test sets the stored claim and the clock, launches the game's start-up check and looks at
// the dialog that opened, if any. Stored preferences survive from one Launch to the next within a
// test, which is how claims carry over between runs.
class DailyRewards : public ::testing::Test {
protected:
    // The settings are one shared instance that several tests change, so every test starts by
    // putting them back.
    void SetUp() override {
        TULKGameplaySettings& s = TULKGameplaySettings::Instance();
        s.DailyRewards = true;
        s.AlwaysShowDailyRewardOnStart = false;
        s.HoursToCheckBeforeNextReward = 24.0f;
    }

    /// One start of the game at `now`: a menu scene's start-up check in a fresh process. Returns
    /// the dialog when it opened.
    DailyRewardDialogueHandler* Launch(const std::string& now) {
        for (auto* old : platform::FindObjectsOfType<DailyRewardDialogueHandler>()) platform::Destroy(old->gameObject());
        // Destroy takes effect with a frame. Without this step the search at the end could return
        // the dialog of the previous launch.
        app.Frames(1);
        // This static flag marks the check as made for the current run. Clearing it is what makes
        // the launch count as a new process.
        AdInitializer::DailyRewardCheck = false;
        // The clock and the dialog template have to be in place before the frames below, in which
        // the checker starts and reads them.
        HoldClockAt(now);
        checker = app.Make("Daily Rewards")->AddComponent<DailyRewardsHandler>();
        checker->DailyRewardDialogueTemplate = Prefab("DailyRewardDialogue");
        app.Frames(2);
        return Find<DailyRewardDialogueHandler>();
    }
    // Days count from 0 here, while headings count from 1: cell 1 is "Day 2". The index is not
    // checked, so callers stay within Rewards.
    static DailyRewardUI& Cell(DailyRewardDialogueHandler* d, int day) { return *d->Rewards[day].UI.Get(); }
    // Writes the two values a claim leaves behind: when it happened and the index, from 0, of the
    // day to offer next.
    static void Claimed(const std::string& at, int nextDay) {
        PlayerPrefs::SetString("LastSavedTime", at);
        PlayerPrefs::SetInt("NextDailyRewardToShowIndex", nextDay);
    }

    ProgressApp app;
    // Set by the latest Launch and owned by the app. It dangles once the checker has removed
    // itself, as it does when the feature is switched off.
    DailyRewardsHandler* checker = nullptr;
};

}  // namespace

TEST_F(DailyRewards, TheFirstRunOffersDayOneAndClaimingItGrantsItAndMovesOn) {
    DailyRewardDialogueHandler* dialog = Launch("2026-12-23 18:09:12");
    ASSERT_NE(dialog, nullptr);
    ASSERT_GE(dialog->Rewards.size(), 2u);
    // A copy, because the dialog is gone after the claim and the amount is still needed for the
    // last checks.
    const DailyReward day1 = dialog->Rewards[0];
    ASSERT_EQ(day1.Reward, RewardType::Coins);
    EXPECT_EQ(Cell(dialog, 0).Heading->text, "Today");
    EXPECT_EQ(Cell(dialog, 1).Heading->text, "Day 2");
    EXPECT_EQ(Cell(dialog, 0).Ammount->text, std::to_string(day1.CoinsToGive));
    EXPECT_EQ(Cell(dialog, 0).Name->text, "Coins");
    EXPECT_NE(Cell(dialog, 0).Icon->GetComponent<ScaleUpDown>(), nullptr);
    // The glow is moved under the cell that can be claimed today, so its parent tells which day is
    // on offer.
    EXPECT_EQ(dialog->ClaimObjectGlow->transform()->parent(), Cell(dialog, 0).transform());
    EXPECT_TRUE(dialog->Claim->activeSelf());
    EXPECT_FALSE(dialog->NoClaim->activeSelf());
    EXPECT_TRUE(app.log().Contains("Show DailyReward Dialogue 2"));
    EXPECT_TRUE(app.log().Contains("Show Daily Reward On Day0"));

    // Starting from 40 coins shows that the reward is added to the balance and does not replace
    // it.
    PlayerPrefs::SetInt("TotalCoins", 40);
    // Goes through the real button, so the prefab's wiring from the button to the claim is tested
    // as well.
    dialog->Claim->transform()->Find("Claim Button")->GetComponent<platform::Button>()->Press();
    app.Frames(1);
    EXPECT_EQ(Find<DailyRewardDialogueHandler>(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("NextDailyRewardToShowIndex"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("LastSavedTime"), "2026-12-23 18:09:12");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 40 + day1.CoinsToGive);
    EXPECT_TRUE(app.log().Contains("Congratulations You Have Recieved " + std::to_string(day1.CoinsToGive) + " Coins"));
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
}

TEST_F(DailyRewards, ARewardIsDueOnlyOnceMoreThanAPeriodHasPassed) {
    struct Case {
        const char* now;
        bool due;
    };
    // The last claim was at 2026-12-23 18:00:00, of day 1.
    for (const Case& c : {Case{"2026-12-24 17:00:00", false}, Case{"2026-12-24 18:00:00", false},
                          Case{"2026-12-24 18:01:00", true}, Case{"2027-03-01 09:00:00", true}}) {
        SCOPED_TRACE(c.now);
        // Stored again for each case, so that no case depends on what an earlier launch wrote.
        Claimed("2026-12-23 18:00:00", 1);
        DailyRewardDialogueHandler* dialog = Launch(c.now);
        EXPECT_EQ(dialog != nullptr, c.due);
        // Index 1 is day 2, the one after the claimed day; -1 stands for nothing due.
        EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardToShowNow"), c.due ? 1 : -1);
        if (!dialog) continue;
        // A long absence offers the next day in order, not a reset.
        EXPECT_EQ(Cell(dialog, 1).Heading->text, "Today");
        EXPECT_TRUE(Cell(dialog, 0).Claimed->activeSelf());
        EXPECT_FALSE(Cell(dialog, 1).Claimed->activeSelf());
    }
}

TEST_F(DailyRewards, ClaimingTheLastDayStartsTheCycleAgain) {
    // The number of days is read from the prefab, so the test still holds when days are added or
    // removed.
    const int days = static_cast<int>(Prefab("DailyRewardDialogue")->GetComponent<DailyRewardDialogueHandler>()->Rewards.size());
    Claimed("2026-12-23 18:00:00", days - 1);
    DailyRewardDialogueHandler* dialog = Launch("2026-12-24 19:00:00");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Cell(dialog, days - 1).Heading->text, "Today");
    // The claim stores the held clock, 19:00 on the 24th. The next launch is 25 hours after that,
    // so the first day is due again.
    dialog->ClaimDailyReward();
    EXPECT_EQ(PlayerPrefs::GetInt("NextDailyRewardToShowIndex"), 0);
    dialog = Launch("2026-12-25 20:00:00");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Cell(dialog, 0).Heading->text, "Today");
    // After the wrap the cells of the finished cycle must not look claimed any more.
    for (int day = 0; day < days; ++day) EXPECT_FALSE(Cell(dialog, day).Claimed->activeSelf()) << day;
}

TEST_F(DailyRewards, AlwaysShownWithNothingDueItCountsDownAndThenOffersTheReward) {
    TULKGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
    Claimed("2026-12-23 00:00:00", 2);
    // 18:30 hours of the 24 have passed, which leaves the 05:30:00 shown. The dialog opens only
    // because of the setting, so no day is current and the index is -1.
    DailyRewardDialogueHandler* dialog = Launch("2026-12-23 18:30:00");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(app.log().Contains("Show DailyReward Dialogue"));
    EXPECT_EQ(dialog->CurrentDailyRewardToShowIndex, -1);
    EXPECT_TRUE(dialog->NoClaim->activeSelf());
    EXPECT_FALSE(dialog->Claim->activeSelf());
    EXPECT_EQ(dialog->TimeDisplay->text, "05:30:00");
    EXPECT_TRUE(Cell(dialog, 1).Claimed->activeSelf());

    // Two seconds before the next reward, the countdown runs out within the dialog.
    dialog = Launch("2026-12-23 23:59:58");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TimeDisplay->text, "00:00:02");
    // Just past the two seconds left. The open dialog itself has to switch from waiting to
    // claiming, since no new launch takes place.
    app.Seconds(2.1f);
    EXPECT_EQ(dialog->CurrentDailyRewardToShowIndex, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardToShowNow"), 2);
    EXPECT_TRUE(dialog->Claim->activeSelf());
    EXPECT_FALSE(dialog->NoClaim->activeSelf());
    EXPECT_EQ(Cell(dialog, 2).Heading->text, "Today");
}

// Whole days are left out of the display: of the 26 hours that remain, 24 are dropped and 02:00:00
// is shown.
TEST_F(DailyRewards, TheCountdownShowsTheHoursOfTheDayOfWhatRemains) {
    TULKGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
    TULKGameplaySettings::Instance().HoursToCheckBeforeNextReward = 30.0f;
    Claimed("2026-12-23 00:00:00", 0);
    DailyRewardDialogueHandler* dialog = Launch("2026-12-23 04:00:00");  // 26 hours to go
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TimeDisplay->text, "02:00:00");
    // Part of a second counts as a whole one, so the display does not reach zero while time is
    // left.
    EXPECT_EQ(DailyRewardDialogueHandler::FormatCountdown(0.2), "00:00:01");
    EXPECT_EQ(DailyRewardDialogueHandler::FormatCountdown(3600 * 23 + 59 * 60 + 59), "23:59:59");
}

TEST_F(DailyRewards, ClosingWithoutClaimingChangesNothingAndTheRewardWaits) {
    DailyRewardDialogueHandler* dialog = Launch("2026-12-23 18:09:12");
    ASSERT_NE(dialog, nullptr);
    PlayerPrefs::SetInt("TotalCoins", 5);
    dialog->CloseButtonPressed();
    app.Frames(1);
    EXPECT_EQ(Find<DailyRewardDialogueHandler>(), nullptr);
    // Closing stores no claim time, so the reward stays due.
    EXPECT_FALSE(PlayerPrefs::HasKey("LastSavedTime"));
    EXPECT_EQ(PlayerPrefs::GetInt("NextDailyRewardToShowIndex"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 5);
    // The same run does not check again; the next run offers day 1 again.
    checker->Start();
    EXPECT_EQ(Find<DailyRewardDialogueHandler>(), nullptr);
    // Only eleven minutes later, yet day 1 is offered, because without a stored claim there is no
    // period to wait for.
    dialog = Launch("2026-12-23 18:20:00");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->CurrentDailyRewardToShowIndex, 0);
}

TEST_F(DailyRewards, SwitchedOffTheCheckerRemovesItselfAndWritesNothing) {
    // Has to be changed before Launch, as the checker reads it when it starts. SetUp turns it on
    // again for the next test.
    TULKGameplaySettings::Instance().DailyRewards = false;
    EXPECT_EQ(Launch("2026-12-23 18:09:12"), nullptr);
    EXPECT_EQ(Find<DailyRewardsHandler>(), nullptr);
    // Not even the -1 for nothing due is written.
    for (const char* key : {"LastSavedTime", "NextDailyRewardToShowIndex", "DailyRewardToShowNow"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(DailyRewards, BrokenStoredValuesMakeTheRewardDueWithoutBreakingTheCycle) {
    struct Case {
        const char* saved;
        int next;
        int offered;
    };
    // A date in another locale's form counts as the earliest time; a day index from nowhere
    // starts the cycle again.
    for (const Case& c : {Case{"12/23/2026 6:09:12 PM", 3, 3}, Case{"2026-12-23 18:00:00", 42, 0},
                          Case{"garbage", -7, 0}}) {
        SCOPED_TRACE(c.saved);
        Claimed(c.saved, c.next);
        DailyRewardDialogueHandler* dialog = Launch("2026-12-23 18:30:00");
        if (std::string(c.saved) == "2026-12-23 18:00:00") {
            // Not due yet: the dialog does not open, and nothing was indexed.
            EXPECT_EQ(dialog, nullptr);
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->CurrentDailyRewardToShowIndex, c.offered);
        dialog->ClaimDailyReward();
        // The claim stores a usable index again, 4 and 1 here. This needs the offered day not to
        // be the last, as the index would then wrap to 0.
        EXPECT_EQ(PlayerPrefs::GetInt("NextDailyRewardToShowIndex"), c.offered + 1);
    }
    EXPECT_EQ(app.log().Errors(), 0);
}

// Starts the real program as separate processes that share one data directory, so the time stored
// by the first command is what the later runs compare with --now.
TEST(DailyRewardsRun, TheRunClockDecidesWhetherTheRewardIsDue) {
    const std::string dir = TempDir("daily-now");
    auto run = [&](const char* now) {
        std::string log = dir + "/run.log";
        // The old log is removed first, so the text returned can only come from this run.
        std::remove(log.c_str());
        auto r = RunRailsite({"--headless", "--scene", Fixture("progress/menu.json"), "--frames", "3", "--now", now,
                              "--data-dir", dir, "--log", log});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadFile(log);
    };
    ASSERT_EQ(RunRailsite({"prefs", "set", "LastSavedTime", "string", "2026-12-23 18:00:00", "--data-dir", dir}).exitCode,
              0);
    // 23 hours after the stored claim nothing is shown. This run claims nothing, so the next one,
    // at 24 hours and one minute, measures from the same time.
    EXPECT_EQ(run("2026-12-24T17:00:00").find("Showing Daily Reward"), std::string::npos);
    EXPECT_NE(run("2026-12-24T18:01:00").find("Show DailyReward Dialogue 3\nShowing Daily Reward\n"),
              std::string::npos);
}
