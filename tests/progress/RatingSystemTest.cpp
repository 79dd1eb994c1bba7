// The rate-us scheduler: launches, hours since the reference time, reminders, counted events and
// the dialog's three answers.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/ProgressTestSupport.h"
#include "progress/RatingDialogueHandler.h"
#include "progress/RatingSystem.h"

using namespace railsite;
using namespace railsite::test;
using platform::PlayerPrefs;

namespace {

// Googletest builds a new fixture for each test, so each one starts with an empty preference
// store. Within a test the store outlives every Launch, which is how counts and reminders carry
// over from one simulated process to the next.
class RateUs : public ::testing::Test {
protected:
    /// One launch of the game at `now`, as a fresh process: returns why the dialog opened (None
    /// when it did not).
    RatingDialogueType Launch(const std::string& now) {
        // Everything left of the previous process goes first. The frame lets the destruction take
        // effect, and the reset clears the class state, as a later RatingSystem removes itself
        // while an earlier one is registered. The preferences are deliberately kept.
        CloseDialog();
        if (RatingSystem* old = RatingSystem::Instance.Get()) platform::Destroy(old->gameObject());
        app.Frames(1);
        RatingSystem::ResetClassState();
        // The clock is set before the scheduler exists, because the launch is dated and judged by
        // it.
        HoldClockAt(now);
        scheduler = app.Make("RatingSystem")->AddComponent<RatingSystem>();
        // The template and the event list have to be in place before the frame below, after which
        // the dialog is looked for.
        scheduler->RatingDialogueTemplate = Prefab("RatingDialogue");
        scheduler->RatingEvents = {{"GameComplete", 3}};
        app.Frames(1);
        RatingDialogueHandler* dialog = Dialog();
        return dialog ? dialog->Type : RatingDialogueType::None;
    }
    RatingDialogueHandler* Dialog() { return Find<RatingDialogueHandler>(); }
    void CloseDialog() {
        // The frame after closing matters: Dialog searches the running scene, and a dialog still
        // waiting to be removed could be taken for a new one.
        if (RatingDialogueHandler* d = Dialog()) d->DoneRating();
        app.Frames(1);
    }
    /// Launches at the same hour until the dialog opens; returns how many it took (0: never in 30).
    int LaunchesUntilDialog(const std::string& now) {
        // The dialog that ends the loop stays open, so the caller can inspect or answer it. If it
        // is left alone, the next Launch closes it without pressing one of its buttons.
        for (int n = 1; n <= 30; ++n)
            if (Launch(now) != RatingDialogueType::None) return n;
        return 0;
    }

    ProgressApp app;
    // Points at the scheduler of the latest Launch only. The next Launch destroys that object, so
    // don't keep a copy of the pointer across launches.
    RatingSystem* scheduler = nullptr;
};

// The reference hour for the time cases: four hours later is exactly 12:00:00.
const char* kMorning = "2026-12-23 08:00:00";

}  // namespace

TEST_F(RateUs, TheFirstLaunchStartsTheClockAndCountsOne) {
    EXPECT_EQ(Launch(kMorning), RatingDialogueType::None);
    EXPECT_EQ(PlayerPrefs::GetString("DayBasedRatingTimeStart"), kMorning);
    EXPECT_EQ(PlayerPrefs::GetString("LastLaunchTime"), kMorning);
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchedCount"), 1);
    EXPECT_TRUE(app.log().Contains("Game Is Launching For The First Time"));
    EXPECT_TRUE(app.log().Contains("Testing Launch ConditionsNone"));
}

TEST_F(RateUs, TheSixthLaunchOpensALaunchCountDialogAndStartsTheCountAgain) {
    EXPECT_EQ(LaunchesUntilDialog(kMorning), 6);
    EXPECT_EQ(Dialog()->Type, RatingDialogueType::LaunchCountBased);
    // The count is already back at 0 while the dialog is still open, so the new count doesn't
    // depend on the player's answer.
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchedCount"), 0);
    // The game is slowed to a tenth while the dialog shows; the tests of the answers check that it
    // returns to 1.
    EXPECT_EQ(platform::Time::timeScale, 0.1f);
    EXPECT_TRUE(app.log().Contains("Launch Conditions passed"));
    EXPECT_TRUE(app.log().Contains("Showing Rating "));
}

TEST_F(RateUs, FourHoursAfterTheReferenceTimeOpensATimeDialogAndMovesTheReference) {
    struct Case {
        const char* now;
        RatingDialogueType type;
    };
    // 11:59 is 3 h 59 min after the reference and opens nothing, while 12:00 is exactly four hours
    // and does, so the limit is inclusive.
    for (const Case& c : {Case{"2026-12-23 11:59:00", RatingDialogueType::None},
                          Case{"2026-12-23 12:00:00", RatingDialogueType::DayBased}}) {
        SCOPED_TRACE(c.now);
        // Clearing the store makes the 08:00 launch a first launch again for each case, with a new
        // reference time and a count of 1.
        PlayerPrefs::DeleteAll();
        Launch(kMorning);
        EXPECT_EQ(Launch(c.now), c.type);
        EXPECT_EQ(PlayerPrefs::GetString("DayBasedRatingTimeStart"),
                  c.type == RatingDialogueType::None ? kMorning : c.now);
    }
    // A reference time that does not parse counts as the earliest time.
    PlayerPrefs::SetString("DayBasedRatingTimeStart", "23/12/2026 08:00");
    // This is only the third launch since the store was cleared, well below six, so the dialog can
    // come from the time condition alone.
    EXPECT_EQ(Launch(kMorning), RatingDialogueType::DayBased);
}

TEST_F(RateUs, WithBothConditionsTheDialogIsLaunchCountBasedAndBothAreReset) {
    // Five launches at 08:00 bring the count to 5. The sixth, at 20:00, meets the launch limit and
    // is also twelve hours past the reference.
    for (int n = 0; n < 5; ++n) Launch(kMorning);
    EXPECT_EQ(Launch("2026-12-23 20:00:00"), RatingDialogueType::LaunchCountBased);
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchedCount"), 0);
    // Were the reference left at 08:00, the very next launch would open a second dialog for the
    // time condition.
    EXPECT_EQ(PlayerPrefs::GetString("DayBasedRatingTimeStart"), "2026-12-23 20:00:00");
}

TEST_F(RateUs, AfterRemindMeLaterTheNextLaunchDialogComesAtTheTwelfthLaunch) {
    ASSERT_EQ(LaunchesUntilDialog(kMorning), 6);
    Dialog()->RemindMeLatterButtonPressed();
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCountRemindMeLatterStarted"), 1);
    // The count restarted at 0 when the first dialog opened, so these are twelve further launches:
    // the reminder raises the limit from 6 to 12.
    EXPECT_EQ(LaunchesUntilDialog(kMorning), 12);
    // Not now ends the reminder: the plain limit applies again.
    Dialog()->NotNowButtonPressed();
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCountRemindMeLatterStarted"), 0);
    EXPECT_EQ(LaunchesUntilDialog(kMorning), 6);
}

TEST_F(RateUs, RatingOpensTheStorePageAndStopsOnlyEventPrompts) {
    Launch(kMorning);
    for (int n = 1; n <= 2; ++n) scheduler->EventDidOccur("GameComplete");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(app.log().Contains("Events Occured 2 Total Events To Occor 3 Event Name is GameComplete"));
    scheduler->EventDidOccur("GameComplete");
    ASSERT_NE(Dialog(), nullptr);
    app.Frames(1);
    EXPECT_EQ(Dialog()->Type, RatingDialogueType::EventBaseds);
    // The third event opens the dialog and sets the stored count back to 0, so another round needs
    // three more events.
    EXPECT_EQ(PlayerPrefs::GetInt("GameComplete"), 0);

    Dialog()->RateButtonPressed();
    app.Frames(1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(app.log().Contains("OpenURL: https://play.google.com/store/apps/details?id=com.railsitegames.railsite"));
    EXPECT_TRUE(app.log().Contains("Script was destroyed"));
    EXPECT_EQ(PlayerPrefs::GetInt("RatingSystemDisabled"), 1);
    EXPECT_EQ(platform::Time::timeScale, 1.0f);

    // The log is emptied so that the counts below cover only the three events that follow the
    // rating.
    app.log().Clear();
    for (int n = 1; n <= 3; ++n) scheduler->EventDidOccur("GameComplete");
    EXPECT_EQ(Dialog(), nullptr);
    // Events are still counted after rating: the third logs this line and resets the count, but
    // the dialog is held back. The next check expects 0 for a text that is the beginning of this
    // one, so Count must match whole lines.
    EXPECT_EQ(app.log().Count("Showing Event Based Rating Dialogue"), 1);
    EXPECT_EQ(app.log().Count("Showing Event Based Rating"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("GameComplete"), 0);
    // Launch prompts still come.
    EXPECT_NE(LaunchesUntilDialog(kMorning), 0);
}

TEST_F(RateUs, RemindMeLaterOnAnEventDialogStartsBothRemindersAndUnknownEventsCountNothing) {
    Launch(kMorning);
    // Two stored events put the counter one short of the limit of 3, so the next GameComplete
    // opens the dialog.
    PlayerPrefs::SetInt("GameComplete", 2);
    scheduler->EventDidOccur("GameStart");
    EXPECT_EQ(Dialog(), nullptr);
    // GameStart is not in the RatingEvents list that Launch sets up, so it must not even create a
    // key.
    EXPECT_FALSE(PlayerPrefs::HasKey("GameStart"));
    scheduler->EventDidOccur("GameComplete");
    ASSERT_NE(Dialog(), nullptr);
    app.Frames(1);
    Dialog()->RemindMeLatterButtonPressed();
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCountRemindMeLatterStarted"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("DayBasedRatingRemindMeLatterStarted"), 1);
}

TEST_F(RateUs, ALaterSceneCopyDestroysItselfAndTheLaunchIsCountedOnce) {
    Launch(kMorning);
    platform::GameObject* copy = app.Make("Second RatingSystem");
    // The copy is added directly because Launch would first destroy the original, and the two
    // would never meet.
    copy->AddComponent<RatingSystem>();
    app.Frames(2);
    EXPECT_TRUE(app.log().Contains("DestroyingSecond RatingSystem"));
    EXPECT_EQ(platform::FindObjectsOfType<RatingSystem>().size(), 1u);
    EXPECT_EQ(RatingSystem::Instance.Get(), scheduler);
    // A count of 2 would mean that the copy had run the launch logic before removing itself.
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchedCount"), 1);
}
