// The ad layer in the whole game: a walk through the shell from the splash raises every game event
// and each runs its request chain; the bot, with the networks up, closes every ad that opens and
// still completes all six levels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "levelplay/GameplayScreensHandler.h"
#include "shell/ShellTestSupport.h"
#include "support/RunBinary.h"

using namespace railsite;
using namespace railsite::test;

namespace {

/// Whether `chain`'s lines all come in `log`, in this order (other lines between them).
bool ComesInOrder(const std::vector<std::string>& log, const std::vector<std::string>& chain) {
    size_t next = 0;
    for (const auto& line : log) {
        if (next < chain.size() && line == chain[next]) ++next;
    }
    return next == chain.size();
}

TEST(AdsInTheGame, AWalkThroughTheShellRunsTheRequestChainOfEveryGameEvent) {
    ShellApp app;
    app.LoadScene("Splash");
    ASSERT_TRUE(app.WaitForScene("MainMenu", 3.0f));
    app.Frames(2);
    app.CloseRemoteDialogs();
    app.CloseDailyReward();
    app.Frames(70);  // the main menu asks again each second until the facade is up
    app.Tap("escape");
    app.Tap("escape");
    app.Click("/Canvas/Menu Panel/Store");
    ASSERT_TRUE(app.WaitForScene("Store"));
    app.Frames(1);
    app.Click("/Canvas/Header/Back");
    ASSERT_TRUE(app.WaitForScene("MainMenu"));
    app.Frames(2);
    app.Click("/Canvas/Menu Panel/Play");
    ASSERT_TRUE(app.WaitForScene("LevelSelection"));
    app.Frames(1);
    app.Click("/Canvas/Play");
    ASSERT_TRUE(app.WaitForScene("Gameplay"));
    app.Frames(2);
    app.Tap("escape");
    app.Tap("escape");
    app.Click("/Canvas/Pause Button");
    app.Click("/Canvas/Pause Screen/Box/Resume");
    // The level's outcomes, as its tasks would report them, then home.
    GameplayScreensHandler::LevelDidFailed();
    GameplayScreensHandler::ShowLevelCompleteScreen();
    GameplayScreensHandler::Instance->HomeButtonPressed();
    ASSERT_TRUE(app.WaitForScene("LevelSelection"));
    EXPECT_EQ(app.log().CountPrefix("UI click"), 0) << "no ad covered the walk";

    const std::vector<std::string> log = app.log().Texts();
    for (const char* event :
         {"GameStart", "PlayButtonPress", "SelectionScene", "GameplayStart", "GamePause", "GameComplete",
          "GameFail", "GameplayHome", "MainMenuExitDialogue", "GameplayExitDialogue"}) {
        const std::string e = event;
        EXPECT_TRUE(ComesInOrder(
            log, {"Trying To Show Ad" + e, "Trying to Log Flurry Event " + e, "Get Ad Type " + e}))
            << e;
    }
    EXPECT_TRUE(app.log().Contains("Trying to Log Flurry Event Store Scene"));
    EXPECT_TRUE(app.log().Contains("Game start"));
    // The shipped document's draws and skips: the start button's ad is skipped once, the
    // selection screen's only entry is an icon ad, and every other attempt came too soon.
    EXPECT_GT(app.log().Count("Trying To Show AdNONE"), 0);
    EXPECT_TRUE(app.log().Contains("Selection Screen None"));
    EXPECT_GT(app.log().CountPrefix("Cannot Show Ad This Time. Please Wait "), 0);
}

TEST(AdsInTheGame, TheBotClosesEveryAdThatOpensAndStillCompletesEveryLevel) {
    // The Gameplay scene with the ad facade of a first scene in it, so the networks come up.
    const std::string dir = TempDir("autoplay-ads");
    nlohmann::json scene =
        nlohmann::json::parse(ReadFile(std::string(RAILSITE_SOURCE_ASSETS) + "/scenes/Gameplay.json"));
    scene["objects"].push_back({{"name", "AdInitializer"}, {"components", {{{"type", "AdInitializer"}}}}});
    std::ofstream(dir + "/GameplayWithAds.json") << scene.dump();

    auto r =
        RunRailsite({"--headless", "--fixed-dt", "0.0166667", "--autoplay", "--scene",
                     dir + "/GameplayWithAds.json", "--data-dir", dir + "/data", "--log", dir + "/log.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("autoplay: level 5 complete"), std::string::npos) << r.out;
    const std::string log = ReadFile(dir + "/log.txt");
    int shown = 0;
    for (size_t at = 0; (at = log.find("Time Difference Between Last Ad Call is ", at)) != std::string::npos;
         ++at)
        ++shown;
    EXPECT_GE(shown, 3) << "ads opened between the levels";
    EXPECT_EQ(log.find("UI click"), std::string::npos) << "every click reached its button";
}

}  // namespace
