// A player's way through the whole shell, headless and by clicks on the interface, and the store's
// test purchases.
#include <gtest/gtest.h>

#include "levelplay/GameplayScreensHandler.h"
#include "shell/ShellTestSupport.h"
#include "shell/StorePackConfirmation.h"

using namespace platform;
using namespace railsite;
using railsite::test::ShellApp;

namespace {

// Plays one long path through the scenes in a single app, then checks the store's packs
// separately. Each step of the walk needs the scene that the step before it led to, so every wait
// is an assertion that ends the test on failure. Progress passes between scenes through
// PlayerPrefs, where the selected level, the unlocked count, the coins and the store's way back
// are checked at the end. This helper returns a text naming the path when the object or its label
// is absent, so a failed comparison shows what was not found.
std::string Label(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no label at " + path + ">";
}

}  // namespace

TEST(PlayerWalk, SplashMenuLevelCompleteGiftNextLevelHomeStoreAndBack) {
    ShellApp app;
    // Three unlocked levels are numbers 0 to 2, so level 2 is the last one open and completing it
    // has to unlock the next.
    PlayerPrefs::SetInt("UnlockedLevelsCount", 3);
    app.LoadScene("Splash");
    ASSERT_TRUE(app.WaitForScene("MainMenu", 2.0f));
    app.Frames(2);
    // Both kinds of dialog are closed before the first menu click, so that none of them stands in
    // its way.
    app.CloseRemoteDialogs();
    app.CloseDailyReward();
    app.Click("/Canvas/Menu Panel/Play");
    ASSERT_TRUE(app.WaitForScene("LevelSelection"));
    app.Frames(1);
    app.Click("/Canvas/Cards/Level 2");
    app.Click("/Canvas/Play");
    ASSERT_TRUE(app.WaitForScene("Gameplay"));
    app.Frames(2);
    EXPECT_EQ(Label("/Canvas/Level Label/Text"), "Level 2");

    // The level's last task reports done; the gift cards come first, then the complete screen.
    GameplayScreensHandler::LevelDidCompleted();
    app.Frames(1);
    // A card is picked and confirmed with Done before the complete screen is looked for, as that
    // screen comes only after the gift.
    app.Click("/Canvas/Random Card Screen/Box/Cards/Card 2");
    app.Click("/Canvas/Random Card Screen/Box/Done");
    ASSERT_NE(GameObject::Find("/Canvas/Complete Screen"), nullptr);
    // Completing level 2 raises the count from 3 to 4, which opens level 3 for the Next button.
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 4);
    app.Click("/Canvas/Complete Screen/Box/Next");
    // The scene being left has the same name as the one awaited, so a frame runs first to let the
    // change begin.
    app.Frames(1);
    ASSERT_TRUE(app.WaitForScene("Gameplay"));
    app.Frames(2);
    EXPECT_EQ(Label("/Canvas/Level Label/Text"), "Level 3");

    app.Click("/Canvas/Pause Button");
    app.Click("/Canvas/Pause Screen/Box/Home");
    ASSERT_TRUE(app.WaitForScene("LevelSelection"));
    app.Frames(1);
    // Read after the gift, so whatever the card gave is already included and only the pack's 20000
    // coins count as the difference.
    const int coinsBefore = PlayerPrefs::GetInt("TotalCoins");
    app.Click("/Canvas/Header/Store");
    ASSERT_TRUE(app.WaitForScene("Store"));
    app.Frames(1);
    app.Click("/Canvas/Pack 0/Get");
    app.Click("/Canvas/Confirm/Box/Confirm");
    app.Click("/Canvas/Header/Back");
    ASSERT_TRUE(app.WaitForScene("LevelSelection"));
    app.Frames(1);

    // The splash opens the menu directly, and each later change passes through the loading scene.
    // Gameplay appears twice because Next loads it again for level 3.
    const std::vector<std::string> path = {"Splash",
                                           "MainMenu",
                                           "TULKInGameLoading",
                                           "LevelSelection",
                                           "TULKInGameLoading",
                                           "Gameplay",
                                           "TULKInGameLoading",
                                           "Gameplay",
                                           "TULKInGameLoading",
                                           "LevelSelection",
                                           "TULKInGameLoading",
                                           "Store",
                                           "TULKInGameLoading",
                                           "LevelSelection"};
    EXPECT_EQ(app.ScenesLoaded(), path);
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 3);
    // Still 4, since level 3 was left through Home without being completed.
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevelsCount"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), coinsBefore + 20000);
    EXPECT_EQ(PlayerPrefs::GetString("StoreBackScene"), "LevelSelection");
    EXPECT_EQ(app.log().CountPrefix("Congratulations You Have Recieved "), 1) << "one gift";
    // The label is read in level selection after the return, so the pack's coins must show there
    // too and not just in the store.
    EXPECT_EQ(Label("/Canvas/Wallet/Coins/Count"), std::to_string(coinsBefore + 20000));
}

TEST(StorePacks, APackIsGrantedOnlyAfterTheTestPurchaseIsConfirmed) {
    ShellApp app;
    app.LoadScene("Store");
    app.Frames(1);
    EXPECT_EQ(GameObject::Find("/Canvas/Confirm"), nullptr);
    app.Click("/Canvas/Pack 0/Get");
    ASSERT_NE(GameObject::Find("/Canvas/Confirm"), nullptr);
    // The question names the amount of the chosen pack, so the player sees what Confirm will add.
    EXPECT_EQ(Label("/Canvas/Confirm/Box/Message"),
              "This is a test purchase: no payment is taken. Add 20000 coins to your wallet?");
    app.Click("/Canvas/Confirm/Box/Cancel");
    EXPECT_EQ(GameObject::Find("/Canvas/Confirm"), nullptr);
    // Cancel closes the question and leaves the balance untouched.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);

    // One coin pack and one diamond pack are bought in turn. Both balances start at 0, so they
    // must end at exactly 5000000 and 100.
    for (const char* pack : {"/Canvas/Pack 4/Get", "/Canvas/Pack 9/Get"}) {
        app.Click(pack);
        app.Click("/Canvas/Confirm/Box/Confirm");
    }
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 5000000);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), 100);
    EXPECT_EQ(Label("/Canvas/Wallet/Diamonds/Count"), "100");
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(StorePacks, APackNamingNoGrantIsReportedAndCannotBeAsked) {
    ShellApp app;
    auto* packs = app.Make("Store")->AddComponent<StorePackConfirmation>();
    // The second name matches no grant. It is reported by its index, 1, when the component starts,
    // before anyone asks for the pack.
    packs->Grants = {"PurchaseCoinsOne", "GiveEverything"};
    app.Frames(1);
    EXPECT_EQ(app.log().Count("StorePackConfirmation: pack 1 names no grant 'GiveEverything'"), 1);
    // The refused question leaves nothing pending, so the Confirm that follows must not grant
    // anything.
    packs->Ask(1);
    packs->Confirm();
    // The list has two entries, so 7 is past its end and must be refused like the unknown name.
    packs->Ask(7);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);
    EXPECT_EQ(app.log().Errors(), 3);
}
