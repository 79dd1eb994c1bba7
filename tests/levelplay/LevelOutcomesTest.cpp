// How a level of the shipped Gameplay scene ends and what it keeps on the site: a machine that tips
// over or leaves the site fails the level (a wobble does not), the complete screen sums the level
// up, each level hides the machines it does without, and the hook sounds when it takes and lets go.
#include <gtest/gtest.h>

#include <functional>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"
#include "worksite/CollectRail.h"

using namespace platform;
using railsite::GameplayScreensHandler;
using railsite::test::TestApp;

namespace {

GameplayScreensHandler* Play(TestApp& app, int level) {
    PlayerPrefs::SetInt("SelectedLevel", level);
    PlayerPrefs::SetInt("TotalLevels", 6);
    PlayerPrefs::SetInt("UnlockedLevelsCount", 6);
    app.LoadScene("Gameplay");
    app.Frames(2);
    return GameplayScreensHandler::Instance.Get();
}

std::string TextAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    auto* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

struct Mishap {
    const char* what;
    std::function<void(Transform&)> pose;  // done to the excavator, held for `seconds`, then undone
    float seconds;
    const char* reason;  // empty: the level goes on
};

void PrintTo(const Mishap& m, std::ostream* os) { *os << m.what; }

class FailState : public ::testing::TestWithParam<Mishap> {};

}  // namespace

TEST_P(FailState, TippingOverOrLeavingTheSiteFailsTheLevel) {
    TestApp app;
    GameplayScreensHandler* c = Play(app, 4);
    ASSERT_NE(c, nullptr);
    GameObject* excavator = c->Vehicles[1].Get();
    excavator->GetComponent<Rigidbody>()->SetIsKinematic(true);  // held in the pose the case gives it
    GetParam().pose(*excavator->transform());
    app.Seconds(GetParam().seconds);
    // Put back on its tracks, a machine that has not failed yet does not fail later for it.
    excavator->transform()->SetRotation(Quat::Euler(0, 0, 0));
    app.Seconds(2.0f);
    const bool failed = c->GFScreen && c->GFScreen->activeSelf();
    EXPECT_EQ(failed, std::string(GetParam().reason).size() > 0);
    if (failed) {
        EXPECT_EQ(TextAt("/Canvas/Fail Screen/Box/Reason"), GetParam().reason);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mishaps, FailState,
    ::testing::Values(
        Mishap{"on its side", [](Transform& t) { t.SetRotation(Quat::Euler(0, 0, 80)); }, 2.0f,
               "The machine tipped over."},
        Mishap{"upside down", [](Transform& t) { t.SetRotation(Quat::Euler(180, 0, 0)); }, 2.0f,
               "The machine tipped over."},
        Mishap{"a wobble", [](Transform& t) { t.SetRotation(Quat::Euler(0, 0, 80)); }, 0.8f, ""},
        Mishap{"on a steep slope", [](Transform& t) { t.SetRotation(Quat::Euler(40, 0, 0)); }, 3.0f, ""},
        Mishap{"off the site", [](Transform& t) { t.SetPosition({120, 0, 0}); }, 0.5f,
               "The machine left the work site."},
        Mishap{"off the world", [](Transform& t) { t.SetPosition({0, -9, 0}); }, 0.5f,
               "The machine left the work site."}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(FailState, NothingFailsWhileAResultScreenIsUp) {
    TestApp app;
    GameplayScreensHandler* c = Play(app, 4);
    ASSERT_NE(c, nullptr);
    c->TaskHandler();  // level 4's only task: the level is complete, the gift cards show
    GameObject* excavator = c->Vehicles[1].Get();
    excavator->GetComponent<Rigidbody>()->SetIsKinematic(true);
    excavator->transform()->SetPosition({120, 0, 0});
    app.Frames(30);
    EXPECT_TRUE(c->RandomCardScreen->activeSelf());
    c->GiftDidGivenNonStatic();
    app.Frames(30);
    EXPECT_TRUE(c->GCScreen->activeSelf());
    EXPECT_FALSE(c->GFScreen->activeSelf());
}

TEST(CompleteScreen, SumsUpTheLevelFromTheWallet) {
    TestApp app;
    PlayerPrefs::SetInt("TotalCoins", 100);
    PlayerPrefs::SetInt("TotalDiamonds", 3);
    GameplayScreensHandler* c = Play(app, 4);
    ASSERT_NE(c, nullptr);
    app.Seconds(65.0f);
    c->TaskHandler();
    app.Frames(1);
    PlayerPrefs::SetInt("TotalCoins", 150);  // the gift card's coins
    GameObject* result = GameObject::Find("/Canvas/Random Card Screen/Box/RandomCardResult");
    ASSERT_NE(result, nullptr);
    result->GetComponent<Text>()->text = "50 coins";  // as the card says
    c->GiftDidGivenNonStatic();
    app.Frames(1);
    EXPECT_EQ(TextAt("/Canvas/Complete Screen/Box/Level"), "Level 5 of 6");
    EXPECT_EQ(TextAt("/Canvas/Complete Screen/Box/Time"), "Time 1:05");
    EXPECT_EQ(TextAt("/Canvas/Complete Screen/Box/Rewards"), "+50 coins    +0 diamonds");
    EXPECT_EQ(TextAt("/Canvas/Complete Screen/Box/Gift"), "50 coins");
    EXPECT_EQ(TextAt("/Canvas/Complete Screen/Box/Wallet"), "Wallet: 150 coins, 3 diamonds");
    GameObject* box = GameObject::Find("/Canvas/Complete Screen/Box");
    ASSERT_NE(box, nullptr);
    auto* success = box->GetComponent<AudioSource>();
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->clip, "success.wav");
    EXPECT_TRUE(success->isPlaying());
}

namespace {
struct Machines {
    int level;
    std::vector<int> shown;  // machine indices active once the level has started
};
void PrintTo(const Machines& m, std::ostream* os) { *os << "level " << m.level; }
class LevelMachines : public ::testing::TestWithParam<Machines> {};
}  // namespace

TEST_P(LevelMachines, OnlyTheMachinesTheLevelUsesAreOnTheSite) {
    TestApp app;
    GameplayScreensHandler* c = Play(app, GetParam().level);
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < 6; ++i) {
        const bool shown = std::count(GetParam().shown.begin(), GetParam().shown.end(), i) > 0;
        EXPECT_EQ(c->Vehicles[i]->activeSelf(), shown) << "machine " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMachines,
                         ::testing::Values(Machines{0, {0}}, Machines{1, {2, 4}}, Machines{2, {1, 2, 5}},
                                           Machines{3, {1}}, Machines{4, {1}}, Machines{5, {1}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(HookSounds, PickingUpAndLettingGoOfARailSound) {
    TestApp app;
    GameplayScreensHandler* c = Play(app, 4);
    ASSERT_NE(c, nullptr);
    c->ExcavatorControlling();
    app.Frames(1);
    GameObject* hook = c->ExcavatorHook.Get();
    auto* sound = hook->GetComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->isPlaying());
    GameObject* rail = GameObject::Find("/Level 4/Loose Rail 0");
    ASSERT_NE(rail, nullptr);
    rail->transform()->SetParent(hook->transform(), true);
    app.Frames(1);
    EXPECT_EQ(sound->clip, "pickup.wav");
    EXPECT_TRUE(sound->isPlaying());
    rail->SetActive(false);  // laid: hidden at once, taken away later
    app.Frames(1);
    EXPECT_EQ(sound->clip, "drop.wav");
    EXPECT_TRUE(sound->isPlaying());
}
