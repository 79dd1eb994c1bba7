// The shipped menus as a player moves through them: the rate-us panel, level selection's locks and
// choice, the back key and the exit dialogs, the store's and product screen's way back, and the
// settings restored when the main menu opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Toggle.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/TULKSettings.h"
#include "shell/LevelSelectionButton.h"
#include "shell/SelectionSceneButtons.h"
#include "shell/ShellTestSupport.h"
#include "shell/TULKApplication.h"

using namespace platform;
using namespace railsite;
using railsite::test::ShellApp;

namespace {

// Drives the menu scenes by clicks, key taps and frames, then checks objects by path, stored
// values, the time scale, the log and the list of loaded scenes. Visibility rests on this lookup:
// an object that is present but hidden is expected not to be found. Each test or table case has
// its own ShellApp, and values that a scene reads on opening are set after the app is made and
// before the scene is loaded. Where a click or key leads to another scene, the test waits for it
// by name and runs a frame before looking inside.
bool Shown(const std::string& path) {
    return GameObject::Find(path) != nullptr;
}

using Scenes = std::vector<std::string>;

}  // namespace

// Loading the menu ten times within one app plays the part of ten starts, and the panel is
// expected on the second, fourth, seventh and tenth.
TEST(MainMenu, TheRateUsPanelShowsOnTheSecondFourthAndSeventhStartOfARun) {
    ShellApp app;
    std::vector<int> shownOn;
    for (int start = 1; start <= 10; ++start) {
        app.LoadScene("MainMenu");
        app.Frames(1);
        if (Shown("/Canvas/RateUsDialogue")) shownOn.push_back(start);
    }
    EXPECT_EQ(shownOn, (std::vector<int>{2, 4, 7, 10}));
    // The counter is static and goes up by one for each opening of the menu, whether or not the
    // panel shows.
    EXPECT_EQ(TULKApplication::MainMenuDisplayCount, 10);
    // The loop ends on the tenth start, which shows the panel, so there is a button to click here.
    app.Click("/Canvas/RateUsDialogue/Later");
    EXPECT_FALSE(Shown("/Canvas/RateUsDialogue"));
}

TEST(MainMenu, StoredVolumesAndQualityApplyAtOnceWhileTheSettingsStayHidden) {
    ShellApp app;
    // Stored before the menu loads, because the values have to be applied by the scene's opening
    // and not by a visit to the settings panel.
    PlayerPrefs::SetFloat("BackgroundMusicVolume", -30.0f);
    PlayerPrefs::SetFloat("EffectsVolume", -12.0f);
    PlayerPrefs::SetInt("QualityLevel", 1);
    app.LoadScene("MainMenu");
    app.Frames(2);
    app.CloseDailyReward();
    // The panel is still hidden while the mixer and the quality level below already have the
    // stored values.
    EXPECT_FALSE(Shown("/Canvas/Settings"));
    float music = 0.0f, effects = 0.0f;
    AudioMixer::GetFloat("MusicVolume", music);
    AudioMixer::GetFloat("EffectsVolume", effects);
    EXPECT_EQ(music, -30.0f);
    EXPECT_EQ(effects, -12.0f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    auto* tune = GameObject::Find("/Music")->GetComponent<AudioSource>();
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_EQ(tune->outputGroup, "Music");

    app.Click("/Canvas/Menu Panel/Settings");
    ASSERT_TRUE(Shown("/Canvas/Settings"));
    app.Seconds(1.0f);  // the panel slides in
    app.Click("/Canvas/Settings/Box/Reset");
    AudioMixer::GetFloat("MusicVolume", music);
    EXPECT_EQ(music, 0.0f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "reset is level 1";
    // A mixer value of 0 is full level, so the device's Music group must have a gain of 1.
    EXPECT_FLOAT_EQ(AudioDevice::Get().Groups().Gain("Music"), 1.0f);
    app.Click("/Canvas/Settings/Box/Done");
    EXPECT_FALSE(Shown("/Canvas/Settings"));
    // The two counts are added so that one check covers both, and a failure prints the whole log.
    EXPECT_EQ(app.log().Errors() + app.log().Warnings(), 0) << ::testing::PrintToString(app.log().Texts());
}

TEST(MainMenu, OutsideLinksOpenThroughTheSystemsOpener) {
    ShellApp app;
    app.LoadScene("MainMenu");
    app.Frames(2);
    app.CloseDailyReward();
    app.Click("/Canvas/Menu Panel/More Games");
    // Headless runs only write down the address they would open.
    EXPECT_TRUE(app.log().Contains("OpenURL: " + TULKSettings::Instance().Brand.MoreAppURL_Android));
    app.LoadScene("MainMenu");  // the second start of the run shows the rate-us panel
    app.Frames(1);
    app.Click("/Canvas/RateUsDialogue/Rate");
    // The log has not been cleared since the start, so the two lines are More Games and this one.
    EXPECT_EQ(app.log().CountPrefix("OpenURL: "), 2);
    EXPECT_FALSE(Shown("/Canvas/RateUsDialogue"));
}

TEST(MainMenu, TheBackKeyOpensAndClosesTheQuitDialogAndYesQuits) {
    ShellApp app;
    app.LoadScene("MainMenu");
    app.Frames(2);
    app.CloseDailyReward();
    // Drops the start-up lines, so that the sequence compared below begins with the first key
    // press.
    app.log().Clear();
    app.Tap("escape");
    EXPECT_TRUE(Shown("/Canvas/Dialogs/QuitDialogue"));
    // The dialog slows the game to a hundredth of its speed instead of stopping it at 0.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    app.Tap("escape");
    EXPECT_FALSE(Shown("/Canvas/Dialogs/QuitDialogue"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    // The dialog's ad request runs between its opening lines (the ad layer's tests follow it).
    const std::vector<std::string> shell = {"Escape Button Pressed", "Instantiating Exit Dialogue", "Exit Dialogue",
                                            "Destroy Exit Dialogue"};
    std::vector<std::string> seen;
    // Keeps only the shell's own lines, in order and with repeats, so whatever else is logged
    // between them does not matter.
    for (const std::string& line : app.log().Texts()) {
        if (std::find(shell.begin(), shell.end(), line) != shell.end()) seen.push_back(line);
    }
    // Two presses of the same key: the first opens the dialog and the second, finding it open,
    // destroys it.
    EXPECT_EQ(seen, (std::vector<std::string>{"Escape Button Pressed", "Instantiating Exit Dialogue", "Exit Dialogue",
                                              "Escape Button Pressed", "Destroy Exit Dialogue"}));
    // Only opening asks for an ad. Closing with the second press must not add another request.
    EXPECT_EQ(app.log().Count("Trying To Show AdMainMenuExitDialogue"), 1);

    app.Tap("joystick button 1");  // gamepad B is the back key too
    app.Click("/Canvas/Dialogs/QuitDialogue/Box/No");
    EXPECT_FALSE(Shown("/Canvas/Dialogs/QuitDialogue"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    // Answering No closes the dialog and restores the speed without asking the application to
    // quit.
    EXPECT_FALSE(Application::IsQuitRequested());
    app.Tap("escape");
    app.Click("/Canvas/Dialogs/QuitDialogue/Box/Yes");
    EXPECT_TRUE(app.log().Contains("Quting Application"));
    EXPECT_TRUE(Application::IsQuitRequested());
    // The speed goes back to normal on Yes too, although the application is about to quit.
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST(MainMenu, TheQuitDialogComesOverTheDailyRewardDialog) {
    ShellApp app;
    app.LoadScene("MainMenu");
    app.Frames(2);
    // Unlike in the other menu tests the daily reward is left open, so that the quit dialog has
    // something to cover.
    ASSERT_TRUE(Shown("/DailyRewardDialogue")) << "a first start shows the daily reward";
    app.Tap("escape");
    app.Click("/Canvas/Dialogs/QuitDialogue/Box/No");
    EXPECT_FALSE(Shown("/Canvas/Dialogs/QuitDialogue")) << "its buttons are on top and take the click";
    EXPECT_EQ(app.log().CountPrefix("UI click"), 0) << ::testing::PrintToString(app.log().Texts());
}

TEST(LevelSelection, LocksEveryLevelFromTheUnlockedCountOn) {
    struct Case {
        int stored;
        int unlocked;
    };
    for (const Case& c : {Case{0, 1}, Case{3, 3}, Case{6, 6}}) {
        SCOPED_TRACE(c.stored);
        ShellApp app;
        // For 0 the key is left absent, as on a new installation, and the scene itself then has to
        // store 1.
        if (c.stored) PlayerPrefs::SetInt("UnlockedLevelsCount", c.stored);
        PlayerPrefs::SetInt("TotalLevels", 10);
        app.LoadScene("LevelSelection");
        app.Frames(1);
        // Opening the scene replaces the stored 10 with its own count of 6.
        EXPECT_EQ(PlayerPrefs::GetInt("TotalLevels"), 6);
        EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), c.unlocked);
        EXPECT_TRUE(app.log().Contains("Getting Total Levels 6"));
        for (int i = 0; i < 6; ++i) {
            const std::string card = "/Canvas/Cards/Level " + std::to_string(i);
            auto* toggle = GameObject::Find(card)->GetComponent<Toggle>();
            // Cards are numbered from 0, so a count of 3 opens levels 0, 1 and 2 and locks 3, 4
            // and 5.
            EXPECT_EQ(toggle->interactable, i < c.unlocked) << card;
            EXPECT_EQ(Shown(card + "/Lock"), i >= c.unlocked) << card;
        }
        EXPECT_FALSE(Shown("/Canvas/Strip")) << "only the configured style group shows";
    }
}

TEST(LevelSelection, TheSecondStyleGroupAndAStyleIndexOutsideTheList) {
    // Style 1 selects the second group without complaint. Style 7 lies outside the list, so the
    // first group shows and one error is logged.
    for (auto [style, group, errors] : {std::tuple{1, "Strip", 0}, std::tuple{7, "Cards", 1}}) {
        ShellApp app;
        TULKGameplaySettings::Instance().ButtonsTypeInLevelSelectionIndex = style;
        PlayerPrefs::SetInt("UnlockedLevelsCount", 2);
        app.LoadScene("LevelSelection");
        app.Frames(1);
        EXPECT_TRUE(Shown(std::string("/Canvas/") + group));
        // With two levels unlocked, level 1 is the last open card and level 2 the first locked
        // one.
        EXPECT_TRUE(Shown(std::string("/Canvas/") + group + "/Level 2/Lock"));
        EXPECT_FALSE(Shown(std::string("/Canvas/") + group + "/Level 1/Lock"));
        EXPECT_EQ(app.log().Errors(), errors);
    }
}

TEST(LevelSelection, AStyleGroupShortOfButtonsUsesTheOnesItHas) {
    {
        ShellApp app;
        GameObject* group = app.Make("Few");
        // Makes four buttons where the scene expects six, which gives the "2 of 6" in the message
        // below.
        for (int i = 0; i < 4; ++i) {
            GameObject* button = app.Make("Level " + std::to_string(i), group->transform());
            button->AddComponent<LevelSelectionButton>()->Lock = app.Make("Lock", button->transform());
        }
        auto* selection = app.Make("Selection")->AddComponent<SelectionSceneButtons>();
        selection->LevelButtonStyleParents = {group};
        // The first frame comes after the group is filled and assigned, because the buttons are
        // collected when the component starts.
        app.Frames(1);
        EXPECT_EQ(selection->LevelButtons.size(), 4u);
        EXPECT_EQ(app.log().CountPrefix("SelectionSceneButtons: 'Few' has 2 of 6 level buttons missing"), 1);
        // No unlocked count is stored, so only level 0 is open.
        EXPECT_FALSE(Shown("/Few/Level 0/Lock"));
        EXPECT_TRUE(Shown("/Few/Level 3/Lock"));
    }
    ShellApp none;
    // Without any style group the component marks itself as not used. It still writes the level
    // count of 6, and logs no error.
    auto* unused = none.Make("Selection")->AddComponent<SelectionSceneButtons>();
    none.Frames(1);
    EXPECT_TRUE(unused->NotUsed);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevels"), 6);
    EXPECT_EQ(none.log().Errors(), 0);
}

TEST(LevelSelection, NextPlaysTheChosenLevelThroughTheLoadingScene) {
    // An empty path means that no card is clicked, in which case level 0 is expected.
    for (auto [choose, level] : {std::pair{"", 0}, std::pair{"/Canvas/Cards/Level 2", 2}}) {
        SCOPED_TRACE(level);
        ShellApp app;
        PlayerPrefs::SetInt("UnlockedLevelsCount", 3);
        // A leftover choice from earlier. Neither case may play level 5, so the scene must not
        // carry the stored value over.
        PlayerPrefs::SetInt("SelectedLevel", 5);
        app.LoadScene("LevelSelection");
        app.Frames(1);
        if (*choose) app.Click(choose);
        app.Click("/Canvas/Play");
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), level);
        ASSERT_TRUE(app.WaitForScene("Gameplay"));
        EXPECT_EQ(app.ScenesLoaded(), (Scenes{"LevelSelection", "TULKInGameLoading", "Gameplay"}));
        app.Frames(1);
        // The label shows the stored number as it is, counted from 0, so the third card reads
        // "Level 2".
        EXPECT_EQ(GameObject::Find("/Canvas/Level Label/Text")->GetComponent<Text>()->text,
                  "Level " + std::to_string(level));
    }
}

TEST(LevelSelection, TheBackKeyGoesStraightToTheMenuTheBackButtonThroughTheLoadingScene) {
    {
        ShellApp app;
        app.LoadScene("LevelSelection");
        app.Frames(1);
        app.Tap("escape");
        ASSERT_TRUE(app.WaitForScene("MainMenu"));
        // The back key loads the menu directly, so no loading scene appears in the list, unlike
        // for the button below.
        EXPECT_EQ(app.ScenesLoaded(), (Scenes{"LevelSelection", "MainMenu"}));
        EXPECT_TRUE(app.log().Contains("selectionscene Back1 "));
        EXPECT_TRUE(app.log().Contains("selectionscene Back 2"));
    }
    ShellApp app;
    app.LoadScene("LevelSelection");
    app.Frames(1);
    app.Click("/Canvas/Header/Back");
    ASSERT_TRUE(app.WaitForScene("MainMenu"));
    EXPECT_EQ(app.ScenesLoaded(), (Scenes{"LevelSelection", "TULKInGameLoading", "MainMenu"}));
}

TEST(StoreAndProducts, BackReturnsWhereTheScreenWasOpenedFrom) {
    struct Case {
        const char* from;
        const char* button;
        const char* screen;
        const char* backTo;
    };
    // The two screens differ in the last case: the store goes back to level selection when opened
    // from there, while the product screen returns to the main menu from either place.
    for (const Case& c : {Case{"MainMenu", "/Canvas/Menu Panel/Store", "Store", "MainMenu"},
                          Case{"LevelSelection", "/Canvas/Header/Store", "Store", "LevelSelection"},
                          Case{"MainMenu", "/Canvas/Menu Panel/Products", "ProductPurchase", "MainMenu"},
                          Case{"LevelSelection", "/Canvas/Header/Products", "ProductPurchase", "MainMenu"}}) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.screen);
        ShellApp app;
        app.LoadScene(c.from);
        app.Frames(1);
        app.CloseDailyReward();
        app.Click(c.button);
        ASSERT_TRUE(app.WaitForScene(c.screen));
        app.Frames(1);
        app.Click("/Canvas/Header/Back");
        ASSERT_TRUE(app.WaitForScene(c.backTo, 3.0f));
        // Both directions pass through the loading scene, which is why it appears twice among the
        // five loads.
        EXPECT_EQ(app.ScenesLoaded(),
                  (Scenes{c.from, "TULKInGameLoading", c.screen, "TULKInGameLoading", c.backTo}));
        EXPECT_EQ(app.log().Errors(), 0) << ::testing::PrintToString(app.log().Texts());
    }
}

TEST(StoreAndProducts, AStoredBackSceneThatNamesNoSceneEndsInTheMainMenu) {
    ShellApp app;
    // The store's back button takes its target from this key. The loading scene finds no scene of
    // that name, logs one error and opens the main menu instead.
    PlayerPrefs::SetString("StoreBackScene", "Nowhere");
    app.LoadScene("Store");
    app.Frames(1);
    app.Click("/Canvas/Header/Back");
    ASSERT_TRUE(app.WaitForScene("MainMenu"));
    EXPECT_EQ(app.log().Errors(), 1);
    EXPECT_TRUE(app.log().Contains("TULKInGameLoading: the build has no scene 'Nowhere'; opening MainMenu"));
}

TEST(Gameplay, TheBackKeyDialogHoldsTheGameAndLeavesForTheConfiguredMenu) {
    for (const char* menu : {"MainMenu", "LevelSelection"}) {
        SCOPED_TRACE(menu);
        ShellApp app;
        // The target is set before the level loads, and running both names shows that leaving
        // follows the setting and not a fixed scene.
        TULKGameplaySettings::SetMAIN_MENU_NAME(menu);
        app.LoadScene("Gameplay");
        app.Frames(2);
        app.Tap("escape");
        ASSERT_TRUE(Shown("/Canvas/Dialogs/ExitLevelDialogue"));
        EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
        app.Click("/Canvas/Dialogs/ExitLevelDialogue/Box/No");
        EXPECT_FALSE(Shown("/Canvas/Dialogs/ExitLevelDialogue"));
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        app.Tap("escape");
        app.Click("/Canvas/Dialogs/ExitLevelDialogue/Box/Yes");
        // The speed must be normal again right after the click. Otherwise the way out would begin
        // at a hundredth of the normal speed.
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        EXPECT_TRUE(app.log().Contains("Trying To Show AdGameplayHome"));
        ASSERT_TRUE(app.WaitForScene(menu));
        EXPECT_EQ(app.ScenesLoaded(), (Scenes{"Gameplay", "TULKInGameLoading", menu}));
    }
}

TEST(Gameplay, KeysTakeThePauseScreenButNeverTheDrivingControls) {
    ShellApp app;
    app.LoadScene("Gameplay");
    app.Frames(2);
    app.Tap("right");
    // While driving, an arrow key must not move the focus to any control, since a later confirm
    // key would then press it.
    EXPECT_EQ(FocusNavigation::ShownFocus(), nullptr) << "the arrows drive; no control takes the focus";
    app.Click("/Canvas/Pause Button");
    ASSERT_TRUE(Shown("/Canvas/Pause Screen"));
    // With the pause screen open the same kind of key does move the focus, and the first press
    // lands on Resume.
    app.Tap("down");
    GameObject* focus = FocusNavigation::ShownFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->name, "Resume");
    // Return presses the focused button, which closes the screen and sets the time scale back to
    // 1.
    app.Tap("return");
    EXPECT_FALSE(Shown("/Canvas/Pause Screen"));
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}
