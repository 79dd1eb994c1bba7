// The level play controller's start-up, screens, outcomes and navigation buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "levelplay/GameplayScreensHandler.h"
#include "levelplay/LevelFixture.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::GameplayScreensHandler;
using railsite::test::LevelFixture;
using railsite::test::TestApp;

namespace {

// The tests see an ad request only through these log lines. Comparisons such as the one in the
// home test use the whole text, so the wording has to match what the request writes exactly.
constexpr const char* kPauseAd = "Trying To Show AdGamePause";
constexpr const char* kCompleteAd = "Trying To Show AdGameComplete";
constexpr const char* kFailAd = "Trying To Show AdGameFail";
constexpr const char* kHomeAd = "Trying To Show AdGameplayHome";

// One run of the unlock rule. `selected` is a zero-based index while `unlocked` and `total` are
// counts, so the highest unlocked level is the one with selected + 1 == unlocked. For example, 3
// unlocked with index 2 selected out of 6 gives 4, while 2 unlocked with index 0 selected stays at
// 2.
struct UnlockCase {
    const char* name;
    int unlocked, selected, total;
    int unlockedAfter;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of UnlockCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockRuleTest : public ::testing::TestWithParam<UnlockCase> {};

}  // namespace

TEST_P(UnlockRuleTest, CompletingUnlocksOnlyFromTheHighestUnlockedLevelAndNeverPastTheLast) {
    const UnlockCase& c = GetParam();
    TestApp app;
    LevelFixture level(app,
                       {.selectedLevel = c.selected, .totalLevels = c.total, .unlockedLevels = c.unlocked});
    // Waking the controller in the fixture has already written lines. They are dropped here so
    // that the first line checked below is the first one written by opening the screen.
    app.log().Clear();

    GameplayScreensHandler::ShowLevelCompleteScreen();

    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), c.unlockedAfter);
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
    // The unlock comes first; then the screen asks for its ad, which runs the whole request chain.
    const std::vector<std::string> expected = {
        "level selected on complete: " + std::to_string(c.selected),
        "TotalLevels on complete: " + std::to_string(c.total),
        "UnlockedLevelsCount on complete: " + std::to_string(c.unlocked),
        kCompleteAd,
        "Trying to Log Flurry Event GameComplete",
        "Get Ad Type GameComplete",
    };
    std::vector<std::string> texts = app.log().Texts();
    // Keeps the expected lines in the order they were logged and skips all others. Extra lines
    // therefore do no harm, but a line that is missing, repeated or out of order makes the two
    // lists differ.
    std::vector<std::string> seen;
    for (const auto& line : texts) {
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) seen.push_back(line);
    }
    EXPECT_EQ(seen, expected) << ::testing::PrintToString(texts);
    // The filter above would also accept some other line written before the unlock. This check
    // makes the selected level line the very first.
    EXPECT_EQ(texts.front(), expected.front());
}

// The cases sit on both sides of each limit. LastLevel has index 5 and 6 unlocked, which is the
// highest unlocked level, but the count already equals the total and stays at 6. NoTotalStored has
// a total of 0, so 1 unlocked is already past the limit and nothing is added. The case names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockRuleTest,
                         ::testing::Values(UnlockCase{"FirstCompletion", 1, 0, 6, 2},
                                           UnlockCase{"ReplayOfAnEarlierLevel", 2, 0, 6, 2},
                                           UnlockCase{"HighestUnlockedInTheMiddle", 3, 2, 6, 4},
                                           UnlockCase{"LastLevel", 6, 5, 6, 6},
                                           UnlockCase{"NoTotalStored", 1, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both calls lead to the same screen, and the second one finds it open.
TEST(GameplayScreens, CompleteScreenAskedForTwiceUnlocksOnceAndAsksForOneAd) {
    TestApp app;
    LevelFixture level(app);
    GameplayScreensHandler::LevelDidCompleted();
    GameplayScreensHandler::ShowLevelCompleteScreen();
    // This count alone would not reveal a second unlock pass: with 2 unlocked and index 0 selected
    // the rule adds nothing. The single "level selected on complete: " line is what shows that the
    // pass ran once.
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 2);
    EXPECT_EQ(app.log().Count(kCompleteAd), 1);
    EXPECT_EQ(app.log().CountPrefix("level selected on complete: "), 1);
    // An open outcome screen slows time to a hundredth and does not stop it at 0.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
}

TEST(GameplayScreens, RandomCardComesFirstAndTheGiftOpensTheCompleteScreen) {
    TestApp app;
    LevelFixture level(app);
    // Set after the controller has started, so the flag must be read when the level completes and
    // not only at start-up.
    level.handler().GiveCardOnLevelComplete = true;

    level.handler().LevelDidCompletedNonStatic();
    EXPECT_TRUE(level.Active("RandomCardScreen"));
    EXPECT_FALSE(level.Active("GameCompleteScreen"));
    // The unlock belongs to opening the complete screen, not to finishing the level, so the count
    // stays at 1 while the card is up.
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 1);
    EXPECT_EQ(app.log().Count(kCompleteAd), 0);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);

    // The gift generator reaches the controller by a message of configured name.
    level.Obj("GamePlaySceneHandler")->SendMessage("GiftDidGivenNonStatic");
    // The message finds its method by the name in the string, so renaming the method breaks the
    // link without a compile error. This log line proves that the call arrived.
    EXPECT_EQ(app.log().Count("Gift Did Given Non Static"), 1);
    EXPECT_FALSE(level.Active("RandomCardScreen"));
    EXPECT_TRUE(level.Active("GameCompleteScreen"));
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 2);
    EXPECT_EQ(app.log().Count(kCompleteAd), 1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);  // closing the card screen does not restore it
}

TEST(GameplayScreens, PauseTwiceAsksForOneAdAndResumeAlwaysRestoresTime) {
    TestApp app;
    LevelFixture level(app);
    EXPECT_FALSE(level.Active("PauseScreen"));

    level.handler().PauseButtonPressed();
    // The second press finds the screen already open. It must leave the screen and the slow time
    // as they are and ask for no further ad.
    level.handler().PauseButtonPressed();
    EXPECT_TRUE(level.Active("PauseScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    EXPECT_EQ(app.log().Count(kPauseAd), 1);

    level.handler().ResumeButtonPressed();
    EXPECT_FALSE(level.Active("PauseScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

    // With the pause screen closed the time scale is still put back.
    GameplayScreensHandler::LevelDidCompleted();
    // Resume has just put the scale back to 1, so completing the level has to slow it again first.
    // With the scale still at 1 the check after the next resume would prove nothing, hence the
    // assert.
    ASSERT_FLOAT_EQ(Time::timeScale, 0.01f);
    level.handler().ResumeButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(app.log().Count(kPauseAd), 1);
}

// Failing goes through the same open-once path as pausing, seen by one ad line for two calls. The
// unlocked count must stay at the fixture's default of 1.
TEST(GameplayScreens, FailScreenOpensOnceAndUnlocksNothing) {
    TestApp app;
    LevelFixture level(app);
    level.handler().LevelDidFailedNonStatic();
    level.handler().LevelDidFailedNonStatic();
    EXPECT_TRUE(level.Active("GameFailScreen"));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    EXPECT_EQ(app.log().Count(kFailAd), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 1);
    EXPECT_FALSE(level.Active("GameCompleteScreen"));
}

// `selected` and `selectedAfter` are zero-based and `total` is a count, so the selection moves on
// only while selected + 1 < total. With 6 levels, 0 becomes 1 but 5 stays 5, since index 6 does
// not exist.
struct NextLevelCase {
    const char* name;
    int selected, total;
    int selectedAfter;
};

void PrintTo(const NextLevelCase& c, std::ostream* os) {
    *os << c.name;
}

class NextLevelTest : public ::testing::TestWithParam<NextLevelCase> {};

TEST_P(NextLevelTest, StoresTheNextSelectionOnlyBelowTheLastLevelAndReloadsGameplay) {
    const NextLevelCase& c = GetParam();
    TestApp app;
    LevelFixture level(app, {.selectedLevel = c.selected, .totalLevels = c.total});
    // Completing the level slows time to 0.01, which gives the check for 1.0 below something to
    // restore.
    GameplayScreensHandler::LevelDidCompleted();
    app.log().Clear();

    level.handler().NextLevelButtonPressed();

    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), c.selectedAfter);
    // The comparison yields a bool that serves as the expected count: one line when the selection
    // moved, none when it stayed.
    EXPECT_EQ(app.log().Count("SelectedLevel: " + std::to_string(c.selectedAfter)),
              c.selectedAfter != c.selected);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    // The name of the target scene is stored during the press itself. The loading scene is what
    // becomes active, and it is checked only after a frame has run.
    EXPECT_EQ(PlayerPrefs::GetString("TULKSceneToLoadName"), "Gameplay");
    app.Frames(1);
    EXPECT_EQ(app.engine().ActiveSceneName(), "TULKInGameLoading");
}

// In LastLevel and NoTotalStored the selection is kept, yet gameplay is still reloaded: the button
// then replays the same level.
INSTANTIATE_TEST_SUITE_P(Cases, NextLevelTest,
                         ::testing::Values(NextLevelCase{"FirstLevel", 0, 6, 1},
                                           NextLevelCase{"LastLevel", 5, 6, 5},
                                           NextLevelCase{"NoTotalStored", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameplayScreens, RestartAndHomeRestoreTimeAndGoThroughTheLoadingScene) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 2});
    level.handler().PauseButtonPressed();
    level.handler().RestartButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("TULKSceneToLoadName"), "Gameplay");
    // Restart goes through the same loading path as the next level button but must leave the
    // selection alone.
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 2);
    EXPECT_EQ(app.log().Count(kHomeAd), 0);

    // The home ad is asked for once the scene change has started.
    std::string sceneAtHomeAd;
    // Samples the stored scene name at the moment the ad line is logged. The store still holds
    // "Gameplay" from the restart, so an ad requested too early would record that name. The lambda
    // holds a reference to a local string, so the listener has to be removed before the test ends.
    const int listener = Debug::AddListener([&](const LogLine& line) {
        if (line.text == kHomeAd) sceneAtHomeAd = PlayerPrefs::GetString("TULKSceneToLoadName");
    });
    // No frame has run since the restart, so this press still acts on the same controller.
    level.handler().PauseButtonPressed();
    level.handler().HomeButtonPressed();
    Debug::RemoveListener(listener);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("TULKSceneToLoadName"), "LevelSelection");
    EXPECT_EQ(app.log().Count(kHomeAd), 1);
    EXPECT_EQ(sceneAtHomeAd, "LevelSelection");
    app.Frames(1);
    EXPECT_EQ(app.engine().ActiveSceneName(), "TULKInGameLoading");
}

TEST(GameplayScreens, StartShowsTheSelectedLevelHidesTheScreensAndSwitchesEveryMachineOff) {
    TestApp app;
    LevelFixture level(app, {.selectedLevel = 1, .start = false});
    // All six machines are switched on before the controller wakes; otherwise a start that never
    // switches them off would go unnoticed.
    for (int i = 0; i < 6; ++i) level.Control(i)->canControl = true;
    level.Start();

    EXPECT_EQ(level.handler().LevelCheck, 1);
    EXPECT_TRUE(level.Active("Level1"));
    EXPECT_FALSE(level.Active("Level0"));
    EXPECT_EQ(app.log().Count("Level: 1"), 1);
    EXPECT_FALSE(level.Active("PauseScreen"));
    EXPECT_FALSE(level.Active("GameCompleteScreen"));
    EXPECT_FALSE(level.Active("GameFailScreen"));
    EXPECT_EQ(GameplayScreensHandler::Instance.Get(), &level.handler());
    // Driven gives -2 when several machines are on, so a result of 4 also proves that the other
    // five were switched off.
    EXPECT_EQ(level.Driven(), 4);  // only the blade, which task 0 of this level hands over
    EXPECT_EQ(app.log().Errors(), 0);
}

// The level comes from the stored selection (or the debug choice) before the debug erase runs,
// and the "Level: " line always reads the store as it is after the erase.
struct WakeCase {
    const char* name;
    int stored;
    bool byChoice, erase;
    int level;
    // Holds the whole line, because its number can differ from `level`: the line shows the store
    // and not the index in use.
    const char* logLine;
};

void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class WakeTest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(WakeTest, TheLevelIsReadBeforeTheEraseAndTheLogLineReadsTheStore) {
    const WakeCase& c = GetParam();
    TestApp app;
    LevelFixture level(app, {.selectedLevel = c.stored, .unlockedLevels = 4, .start = false});
    GameplayScreensHandler& h = level.handler();
    h.selectLevelByChoice = c.byChoice;
    // `levelCheck` is the debug choice given to the controller, while `LevelCheck`, checked below,
    // is the index it ends up using. The two differ only in their first letter.
    h.levelCheck = 0;
    h.deleteAllPlayerPrefs = c.erase;
    level.Start();

    EXPECT_EQ(h.LevelCheck, c.level);
    EXPECT_TRUE(level.Active("Level" + std::to_string(c.level)));
    EXPECT_EQ(app.log().CountPrefix("Level: "), 1);
    EXPECT_EQ(app.log().Count(c.logLine), 1);
    // An erased key reads as 0, so 0 stands for a wiped store and 4 for an untouched one.
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), c.erase ? 0 : 4);
}

// With 3 stored and the erase on, index 3 is read first, then the store is emptied and the line
// reads 0. With 4 stored and a debug choice of 0, the choice decides the index while the line
// still shows the stored 4.
INSTANTIATE_TEST_SUITE_P(Cases, WakeTest,
                         ::testing::Values(WakeCase{"EraseKeepsTheStoredLevel", 3, false, true, 3, "Level: 0"},
                                           WakeCase{"DebugChoiceLogsTheStoredLevel", 4, true, false, 0, "Level: 4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameplayScreens, DebugLevelAndTaskChoicesAndTheEraseBeforeStart) {
    TestApp app;
    // A key the fixture does not write. Its loss shows that the erase clears the whole store and
    // not just the level values.
    PlayerPrefs::SetInt("Product7", 3);
    LevelFixture level(app, {.selectedLevel = 4, .unlockedLevels = 5, .start = false});
    GameplayScreensHandler& h = level.handler();
    h.selectLevelByChoice = true;
    h.levelCheck = 0;
    h.selectTaskByChoice = true;
    h.taskNo = 2;
    h.deleteAllPlayerPrefs = true;
    level.Start();

    // The debug choice and an emptied store would both give 0 here. The order of reading and
    // erasing is fixed by the WakeTest case that has 3 stored.
    EXPECT_EQ(h.LevelCheck, 0);
    EXPECT_TRUE(level.Active("Level0"));
    // The erase runs after the level index was read; the log line reads the erased store.
    EXPECT_EQ(app.log().Count("Level: 0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Product7"));
    // Task 2's set-up alone: the safe zone and its text, nothing of task 1.
    EXPECT_EQ(h.task, 2);
    EXPECT_EQ(h.currentTask, 0);
    EXPECT_TRUE(level.Active("ExplosionCollider"));
    EXPECT_EQ(level.TaskText(), "Get Away From Big Rocks Explode From a Distance");
    EXPECT_FALSE(level.Active("Character"));
    EXPECT_FALSE(level.Active("CharacterJoyStick"));
    EXPECT_FALSE(level.Active("BombParent"));
    // Choosing task 2 directly leaves every machine's driving control off.
    EXPECT_EQ(level.Driven(), -1);
}

TEST(GameplayScreens, UnsetScreensAreFoundByNameOnlyWhenActive) {
    TestApp app;
    LevelFixture level(app, {.start = false});
    GameplayScreensHandler& h = level.handler();
    // With the fields cleared the controller has to look the screens up by object name when it
    // wakes, so this must come before Start.
    h.PauseScreen.Reset();
    h.GCScreen.Reset();
    h.GFScreen.Reset();
    // The lookup passes over inactive objects, so hiding this screen first makes it impossible to
    // find and its field stays null.
    level.Obj("GameFailScreen")->SetActive(false);
    level.Start();

    EXPECT_EQ(h.PauseScreen.Get(), level.Obj("PauseScreen"));
    EXPECT_EQ(h.GCScreen.Get(), level.Obj("GameCompleteScreen"));
    EXPECT_FALSE(h.GFScreen);
    EXPECT_FALSE(level.Active("PauseScreen"));
    // A screen that was not found is not reported at start; the error line appears only when the
    // screen is needed.
    EXPECT_EQ(app.log().Errors(), 0);

    // No fail screen to open: one error line, no ad, no change of time.
    level.handler().LevelDidFailedNonStatic();
    EXPECT_EQ(app.log().Errors(), 1);
    EXPECT_EQ(app.log().Count(kFailAd), 0);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST(GameplayScreens, MissingPauseScreenIsOneErrorLineAndNoAd) {
    TestApp app;
    LevelFixture level(app, {.start = false});
    level.handler().PauseScreen.Reset();
    // Clearing the field and hiding the object are both needed, since an active object would be
    // found again by its name.
    level.Obj("PauseScreen")->SetActive(false);
    level.Start();
    level.handler().PauseButtonPressed();
    EXPECT_EQ(app.log().Errors(), 1);
    EXPECT_EQ(app.log().Count(kPauseAd), 0);
    // Resume has to work without a pause screen and leave time at full speed.
    level.handler().ResumeButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST(GameplayScreens, LevelIndexWithoutLevelsEntryIsOneErrorLineAndTheScriptStillRuns) {
    TestApp app;
    // Levels gets entries 0 and 1 only, while index 4 is selected. The fixture starts the
    // controller in its constructor, so the error is already logged on the next line.
    LevelFixture level(app, {.selectedLevel = 4, .levels = 2});
    EXPECT_EQ(app.log().Errors(), 1);
    EXPECT_EQ(app.log().CountPrefix("GameplayScreensHandler: Levels has no entry for level index 4"), 1);
    // The task text is still set, so the missing entry costs only the level object and does not
    // end the start-up.
    EXPECT_EQ(level.TaskText(), "Set Side Railing in the Area");
}

TEST(GameplayScreens, OutcomesWithoutARunningControllerAreErrorLinesNotCrashes) {
    TestApp app;
    // No LevelFixture is built, so these static calls have no controller to act on. Each leaves
    // one error line, three in all. The test also depends on no controller being left over from an
    // earlier test.
    GameplayScreensHandler::LevelDidCompleted();
    GameplayScreensHandler::ShowLevelCompleteScreen();
    GameplayScreensHandler::LevelDidFailed();
    EXPECT_EQ(app.log().Errors(), 3);
    EXPECT_EQ(app.log().Count(kCompleteAd), 0);
}

TEST(GameplayScreens, SceneFileWiresTheControllerByFieldAndMethodName) {
    TestApp app;
    // Here the fields and button calls come from a scene file and not from LevelFixture, so a
    // renamed field or method shows up in this test. Object names differ too: "Level 5" has a
    // space, where the fixture uses "Level5".
    app.LoadScene(railsite::test::Fixture("levelplay/rails.json"));
    app.Frames(2);
    auto* h = GameObject::Find("GamePlaySceneHandler")->GetComponent<GameplayScreensHandler>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->LevelCheck, 5);
    EXPECT_TRUE(GameObject::Find("Level 5"));
    EXPECT_EQ(h->LevelInfoText->text, "Set Middle Rail Patches in the Area");
    EXPECT_EQ(h->CurrentVehicle.Get(), GameObject::Find("/Machines/Excavator"));
    EXPECT_TRUE(GameObject::Find("/Machines/Excavator/Hook"));
    // Find returns active objects only, so these lookups check what is shown: the hook is on and
    // the hand is off.
    EXPECT_FALSE(GameObject::Find("/Machines/Excavator/Hand"));
    EXPECT_TRUE(GameObject::Find("/Canvas/Excavator Button"));
    // The pause screen was found by its name and hidden.
    ASSERT_TRUE(h->PauseScreen);
    EXPECT_FALSE(h->PauseScreen->activeSelf());
    EXPECT_EQ(app.log().Errors(), 0);

    // The simulated click lasts for one frame. The path is then cleared, and a second frame runs
    // before the result is checked.
    app.input().clickPath = "/Canvas/Pause Button";
    app.Frames(1);
    app.input().clickPath.clear();
    app.Frames(1);
    EXPECT_TRUE(h->PauseScreen->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    EXPECT_EQ(app.log().Count(kPauseAd), 1);
}
