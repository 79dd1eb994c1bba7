// The shipped scenes: every scene and prefab loads, and every level of the Gameplay scene starts
// with its machine under control, its task text up and a clean log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/AppRuntime.h"
#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Application.h"
#include "platform/core/SceneLoader.h"
#include "platform/kit/VehicleController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::TestApp;

TEST(ShippedScenes, EverySceneAndPrefabLoadsWithoutAnError) {
    TestApp app;
    int files = 0;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (auto& entry : std::filesystem::directory_iterator(Application::dataPath + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            std::string error;
            EXPECT_TRUE(SceneLoader::Validate(entry.path().string(), error)) << error;
            ++files;
        }
    }
    EXPECT_GT(files, 2);
}

namespace {
// The first scene's ad facade starts offline in a test: no server, no copy of the settings in the
// data folder yet; then it decides the remote dialogs, whose lines are error lines by design. Those
// reports are the ad layer's own (its tests cover them), not a scene fault.
bool OfflineAdStartReport(const LogLine& line) {
    for (const char* text : {"No File Found At Persistance Storage", "Error Retrieving Server Ads File",
                             "Error Reading Brand File Online", "Getting InformationVersion",
                             "Dont Show"}) {
        if (line.text.rfind(text, 0) == 0) return true;
    }
    return false;
}
}  // namespace

TEST(ShippedScenes, EverySceneRunsHeadlessWithACleanLog) {
    for (auto& entry : std::filesystem::directory_iterator(railsite::DefaultAssetsDir() + "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        TestApp app;
        // The loading scene goes on to the scene stored for it, as after a button press.
        PlayerPrefs::SetString("TULKSceneToLoadName", "LevelSelection");
        app.LoadScene(entry.path().string());
        app.Frames(30);
        int errors = 0, warnings = 0;
        for (const LogLine& line : app.log().Lines()) {
            if (OfflineAdStartReport(line)) continue;
            errors += line.level == LogLevel::Error;
            warnings += line.level == LogLevel::Warning;
        }
        EXPECT_EQ(errors, 0) << entry.path() << ": " << ::testing::PrintToString(app.log().Texts());
        EXPECT_EQ(warnings, 0) << entry.path() << ": " << ::testing::PrintToString(app.log().Texts());
    }
}

// Pictures load when they are first drawn, so a headless run of the scenes never reads them: check
// every name the shipped scenes and prefabs give a UI image.
TEST(ShippedScenes, EverySpriteTheyNameIsAPictureInTheTexturesFolder) {
    TestApp app;
    const std::regex field(R"re("sprite"\s*:\s*"([^"]+)")re");
    std::set<std::string> names;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (auto& entry : std::filesystem::directory_iterator(Application::dataPath + "/" + folder)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), field), end; m != end; ++m) names.insert((*m)[1]);
        }
    }
    EXPECT_GT(names.size(), 5u);
    for (const std::string& name : names) {
        EXPECT_FALSE(Sprite::Load(name)->placeholder) << name;
    }
    EXPECT_EQ(app.log().Errors(), 0) << ::testing::PrintToString(app.log().Texts());
}

struct LevelStart {
    int level;
    int machine;
    const char* text;
};

void PrintTo(const LevelStart& s, std::ostream* os) { *os << "level " << s.level; }

class GameplayLevelStart : public ::testing::TestWithParam<LevelStart> {};

TEST_P(GameplayLevelStart, MachineDrivesTaskTextShowsLogIsClean) {
    TestApp app;
    PlayerPrefs::SetInt("SelectedLevel", GetParam().level);
    PlayerPrefs::SetInt("TotalLevels", 6);
    PlayerPrefs::SetInt("UnlockedLevelsCount", 6);
    app.LoadScene("Gameplay");
    app.Seconds(2.0f);
    auto* c = railsite::GameplayScreensHandler::Instance.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->LevelCheck, GetParam().level);
    ASSERT_GT(c->Vehicles.size(), static_cast<size_t>(GetParam().machine));
    GameObject* machine = c->Vehicles[GetParam().machine].Get();
    ASSERT_NE(machine, nullptr);
    auto* vehicle = machine->GetComponent<VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(vehicle->canControl);
    EXPECT_TRUE(machine->activeInHierarchy());
    for (size_t i = 0; i < c->Vehicles.size(); ++i) {
        if (static_cast<int>(i) == GetParam().machine || !c->Vehicles[i]) continue;
        auto* other = c->Vehicles[i]->GetComponent<VehicleController>();
        if (other) {
            EXPECT_FALSE(other->canControl) << "machine " << i;
        }
    }
    ASSERT_TRUE(c->LevelInfoTextObj);
    EXPECT_TRUE(c->LevelInfoTextObj->activeInHierarchy());
    ASSERT_TRUE(c->LevelInfoText);
    EXPECT_EQ(c->LevelInfoText->text, GetParam().text);
    // The level's start asks for its ad, which reads the ad settings for the first time.
    int errors = 0;
    for (const LogLine& line : app.log().Lines()) errors += line.level == LogLevel::Error && !OfflineAdStartReport(line);
    EXPECT_EQ(errors, 0) << ::testing::PrintToString(app.log().Texts());
    EXPECT_EQ(app.log().Warnings(), 0) << ::testing::PrintToString(app.log().Texts());
    // The text goes away after its time.
    app.Seconds(2.0f);
    EXPECT_FALSE(c->LevelInfoTextObj->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Levels, GameplayLevelStart,
                         ::testing::Values(LevelStart{0, 0, "Crush The Stones With Crusher"},
                                           LevelStart{1, 4, "Use Blader to Destroy Medium Sized Rocks"},
                                           LevelStart{2, 1, "Fill the Dumper with Gravel"},
                                           LevelStart{3, 1, "Move Tracks on the Target Point"},
                                           LevelStart{4, 1, "Set Side Railing in the Area"},
                                           LevelStart{5, 1, "Set Middle Rail Patches in the Area"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
