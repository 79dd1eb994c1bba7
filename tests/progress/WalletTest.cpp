// The wallet and what writes to it outside the store: grants, unlocks, the start-up settings step,
// the balance labels, the store link, and the two small keepers of the shell.
#include <gtest/gtest.h>

#include <climits>

#include "ads/AdInitializer.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/CoinsDiamondsDisplayCount.h"
#include "progress/PersistentSingleton.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/TULKSettings.h"
#include "progress/Wallet.h"
#include "shell/ScaleUpDown.h"
#include "progress/ProgressTestSupport.h"

using namespace railsite;
using namespace railsite::test;
using platform::PlayerPrefs;

// Checks what changes or shows the stored balances apart from product purchases, and a few small
// shell pieces beside it. Each test creates its app object first, then seeds preferences or
// settings, makes a static call or runs frames, and reads the result back from preferences, labels
// or the log. The grants need no scene: they meet the balance labels only through the values
// stored under TotalCoins and TotalDiamonds. Settings and engine values are shared by the whole
// process, so tests that depend on particular ones assign them before the call.
TEST(Grants, EachAddsItsFixedAmountToTheStoredBalance) {
    ProgressApp app;
    struct Case {
        // The grants take no arguments and return nothing, so plain function pointers can hold
        // them in the table.
        void (*grant)();
        const char* key;
        int amount;
    };
    const Case cases[] = {
        {&AdInitializer::PurchaseCoinsOne, "TotalCoins", 20000},
        {&AdInitializer::PurchaseCoinsTwo, "TotalCoins", 60000},
        {&AdInitializer::PurchaseCoinsThree, "TotalCoins", 100000},
        {&AdInitializer::PurchaseCoinsFour, "TotalCoins", 150000},
        {&AdInitializer::PurchaseCoinsFive, "TotalCoins", 5000000},
        {&AdInitializer::PurchaseDiamondsOne, "TotalDiamonds", 5},
        {&AdInitializer::PurchaseDiamondsTwo, "TotalDiamonds", 10},
        {&AdInitializer::PurchaseDiamondsThree, "TotalDiamonds", 20},
        {&AdInitializer::PurchaseDiamondsFour, "TotalDiamonds", 40},
        {&AdInitializer::PurchaseDiamondsFive, "TotalDiamonds", 100},
    };
    for (const Case& c : cases) {
        // A start of 7 tells adding from overwriting: the first grant must give 20007, not 20000.
        PlayerPrefs::SetInt(c.key, 7);
        c.grant();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 7 + c.amount) << c.key << " +" << c.amount;
    }
    // An absent balance reads as 0.
    PlayerPrefs::DeleteKey("TotalCoins");
    AdInitializer::PurchaseCoinsFive();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 5000000);
    // The largest result is 5000007, far inside the 32-bit range, so no grant has a reason to
    // warn.
    EXPECT_EQ(app.log().Warnings(), 0);
}

TEST(Grants, ASumBeyondThe32BitRangeStopsAtItsEndWithOneWarning) {
    ProgressApp app;
    // Only 10 below the limit, so a grant of 20000 cannot fit and the balance has to stop at
    // INT_MAX instead of wrapping to a negative number.
    PlayerPrefs::SetInt("TotalCoins", INT_MAX - 10);
    AdInitializer::PurchaseCoinsOne();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), INT_MAX);
    // Stops the test if there is no warning, because the next check reads the last log line.
    ASSERT_EQ(app.log().Warnings(), 1);
    EXPECT_NE(app.log().Lines().back().text.find("'TotalCoins'"), std::string::npos) << app.log().Lines().back().text;
    struct Case {
        int value, amount, sum;
    };
    // Both ends are covered. -5 + INT_MIN lies below the range and stops at INT_MIN, while INT_MAX
    // + INT_MIN is -1 and passes unchanged, since numbers of opposite sign cannot overflow.
    for (const Case& c : {Case{INT_MAX, 1, INT_MAX}, Case{INT_MIN, -1, INT_MIN}, Case{-5, INT_MIN, INT_MIN},
                          Case{INT_MAX, INT_MIN, -1}, Case{100, -100, 0}})
        EXPECT_EQ(Wallet::Sum(c.value, c.amount, "v"), c.sum) << c.value << " + " << c.amount;
}

TEST(Unlocks, UnlockAllLevelsCopiesTheLevelCountAndUnlockAllItemsSetsItsFlagOnce) {
    ProgressApp app;
    platform::Application::dataPath = TempDir("no-assets");  // the settings' fresh defaults: 10 levels
    // Has to come first: it stores the level count that UnlockAllLevels then copies.
    AdInitializer::InitializeSettings();
    AdInitializer::UnlockAllLevels();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 10);
    // Level selection writes 6 on every entry; from then on that is what unlocking copies.
    PlayerPrefs::SetInt("TotalLevels", 6);
    AdInitializer::UnlockAllLevels();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 6);

    EXPECT_FALSE(PlayerPrefs::HasKey("UnlockAll"));
    AdInitializer::UnlockAllItems();
    // The second call must leave the value at 1, which shows that the flag is set and not counted
    // up.
    AdInitializer::UnlockAllItems();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockAll"), 1);
}

TEST(InitializeSettings, AppliesVerticalSyncAndFrameRateAndRewritesTheLevelCount) {
    ProgressApp app;
    // These two values are static and outlive the app object, so they are kept here and put back
    // at the end.
    const int vSync = platform::QualitySettings::vSyncCount, rate = platform::Application::targetFrameRate;
    TULKGameplaySettings::instance = std::make_unique<TULKGameplaySettings>();
    TULKGameplaySettings::instance->vSync = vSyncCountType::HalfOfRefreshRate;
    TULKGameplaySettings::instance->TargetFrameRate = 30;
    TULKGameplaySettings::instance->TotalLevels = 6;
    // A different count is stored beforehand to show that the settings' 6 replaces it.
    PlayerPrefs::SetInt("TotalLevels", 99);
    AdInitializer::InitializeSettings();
    // Half of the refresh rate means waiting for two refreshes per frame, hence 2.
    EXPECT_EQ(platform::QualitySettings::vSyncCount, 2);
    EXPECT_EQ(platform::Application::targetFrameRate, 30);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalLevels"), 6);
    // A failed EXPECT does not leave the test, so the old values are restored even then.
    platform::QualitySettings::vSyncCount = vSync;
    platform::Application::targetFrameRate = rate;
}

TEST(WalletDisplay, TheLabelsFollowTheBalancesWithinAFrame) {
    ProgressApp app;
    auto* bar = app.Make("Wallet")->AddComponent<CoinsDiamondsDisplayCount>();
    auto* coins = app.Make("Coins")->AddComponent<platform::Text>();
    auto* diamonds = app.Make("Diamonds")->AddComponent<platform::Text>();
    bar->CoinsCountDisplay = coins;
    bar->DiamondsCountDisplay = diamonds;
    // Both labels are assigned before the first frame, and with nothing stored each balance reads
    // as 0.
    app.Frames(1);
    EXPECT_EQ(coins->text, "0");  // a fresh installation
    EXPECT_EQ(diamonds->text, "0");
    PlayerPrefs::SetInt("TotalCoins", 1234567);
    PlayerPrefs::SetInt("TotalDiamonds", -3);
    // Nothing tells the bar about the new values; it has to pick them up from the preferences
    // during this one frame. Negative balances are shown as they are.
    app.Frames(1);
    EXPECT_EQ(coins->text, "1234567");
    EXPECT_EQ(diamonds->text, "-3");
    // Either label may be missing.
    platform::Destroy(coins->gameObject());
    // Two frames, so that the bar also runs after the label has gone. The diamond label stays in
    // use.
    app.Frames(2);
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(RateUsLink, OpensTheStoreDetailsPageWithThePackageNameEncoded) {
    ProgressApp app;
    AdInitializer::RateUsButtonPress();
    EXPECT_TRUE(app.log().Contains("OpenURL: https://play.google.com/store/apps/details?id=com.railsitegames.railsite"));
    // A package name is data: whatever it holds stays one query value.
    TULKSettings::Instance().STORE_BASE_URL = "https://store.example.com/";
    // Unencoded, the & would start a second id parameter and the # would cut the rest off as a
    // fragment. Encoded, the space becomes %20, & becomes %26, = becomes %3D and # becomes %23.
    TULKSettings::SetANDROID_PACKAGE("com.x y&id=other#top");
    AdInitializer::RateUsButtonPress();
    EXPECT_TRUE(app.log().Contains("OpenURL: https://store.example.com/store/apps/details?id=com.x%20y%26id%3Dother%23top"));
}

TEST(ScaleUpDown, PulsesFromOneToOnePointOneAndBackOverASecondEachWay) {
    ProgressApp app;
    platform::GameObject* icon = app.Make("Icon");
    icon->AddComponent<ScaleUpDown>();
    // The scale changes by 0.1 per second: half a second gives 1.05, one second the peak of 1.1,
    // and the way back passes 1.05 again at 1.5 s.
    for (const auto& [time, scale] : {std::pair{0.5f, 1.05f}, {1.0f, 1.1f}, {1.5f, 1.05f}, {2.0f, 1.0f}}) {
        // The listed times are absolute, so only the part not yet played is run, in steps of a
        // hundredth of a second.
        app.Seconds(time - platform::Time::time, 1.0f / 100.0f);
        // One step changes the scale by 0.001, so the tolerance allows for about two steps.
        EXPECT_NEAR(icon->transform()->localScale().x, scale, 0.002f) << "at " << time << " s";
        EXPECT_EQ(icon->transform()->localScale().x, icon->transform()->localScale().z);
    }
}

TEST(PersistentSingleton, OneInstanceSurvivesSceneLoadsAndALaterCopyRemovesItsObject) {
    ProgressApp app;
    app.LoadScene(Fixture("progress/keeper_a.json"));
    app.Frames(1);
    PersistentSingleton* first = PersistentSingleton::Instance();
    ASSERT_NE(first, nullptr);
    app.LoadScene(Fixture("progress/keeper_b.json"));
    // Gives the second scene's copy time to start and for its object to be removed.
    app.Frames(2);
    EXPECT_EQ(PersistentSingleton::Instance(), first);
    EXPECT_EQ(platform::FindObjectsOfType<PersistentSingleton>().size(), 1u);
    // Shows that the second scene really was loaded, so the single instance is not just the result
    // of a failed load.
    EXPECT_NE(platform::GameObject::Find("Scenery B"), nullptr);
    EXPECT_EQ(app.log().Count("This Will Get Called One Time Only, No Matter What Happens"), 1);
}

TEST(PersistentSingleton, InstanceMakesOneWhenNoSceneHasIt) {
    ProgressApp app;
    // With no scene loaded, the call itself has to create the object. The second call below must
    // return that same one instead of making another.
    PersistentSingleton* made = PersistentSingleton::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "PersistentSingleton");
    EXPECT_EQ(PersistentSingleton::Instance(), made);
}
