// The journey's account of the wallet, fed by the game's own grant and purchase code.
#include <gtest/gtest.h>

#include "app/JourneyLedger.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/DailyReward.h"
#include "progress/TULKGameplaySettings.h"
#include "shell/ShellTestSupport.h"
#include "shell/StorePackConfirmation.h"

using namespace platform;
using namespace railsite;
using railsite::test::ShellApp;

// Checks a running account built from log messages against the counts held in PlayerPrefs. Each
// test creates the app, then the ledger, and only then logs, grants or spends, so the ledger
// exists before the messages it must count. The first test lets the grant and purchase code do the
// logging, while the other two log set phrases themselves: one makes log and store disagree, one
// tallies ad messages.
TEST(JourneyLedger, RewardsPacksAndPurchasesThatAreStoredAsLoggedBalance) {
    ShellApp app;
    PlayerPrefs::SetInt("TotalCoins", 100);  // the opening counts
    JourneyLedger ledger;

    DailyReward reward;
    reward.Reward = RewardType::Coins;
    reward.CoinsToGive = 500;
    reward.GiveReward();
    auto* packs = app.Make("Store")->AddComponent<StorePackConfirmation>();
    packs->PackNames = {"20000 coins", "5 diamonds"};
    packs->Grants = {"PurchaseCoinsOne", "PurchaseDiamondsOne"};
    app.Frames(1);
    for (int pack : {0, 1}) {
        packs->Ask(pack);
        packs->Confirm();
    }
    std::vector<ProductInfo>& catalogue = TULKGameplaySettings::getProducts();
    ASSERT_TRUE(catalogue[0].TryPurchaseWithCoins());      // 500 coins
    ASSERT_TRUE(catalogue[2].TryPurchaseWithDiamonds());   // 3 diamonds
    ASSERT_FALSE(catalogue[5].TryPurchaseWithDiamonds());  // 50 diamonds: refused, nothing paid

    EXPECT_EQ(ledger.Mismatch(), "");
    // The +20500 is the 500 reward plus the 20000 pack. The opening 100 is left out because it was
    // stored before the ledger was made. Two purchases succeed, so products +7 is not a count of
    // purchases.
    EXPECT_EQ(ledger.Summary(), "coins +20500 -500, diamonds +5 -3, products +7");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100 + 20500 - 500);
}

TEST(JourneyLedger, AGrantLoggedButNotStoredOrStoredButNotLoggedIsNamed) {
    ShellApp app;
    JourneyLedger ledger;
    Debug::Log("Congratulations You Have Recieved 500 Coins");
    Debug::Log("Congratulations You Have Recieved Fuel Can");
    // One logged can accounts for a stored count of 5, so 'Product0' must be absent from the
    // mismatch.
    PlayerPrefs::SetInt("Product0", 5);  // the can, as the log says
    PlayerPrefs::SetInt("Product3", 1);  // a helmet nobody logged
    EXPECT_EQ(ledger.Mismatch(),
              "'Product3' is 1, the log accounts for 0; 'TotalCoins' is 0, the log accounts for 500");
}

TEST(JourneyLedger, CountsAdRequestsTheChoiceLeftEmptyPacedAndFailedOver) {
    ShellApp app;
    JourneyLedger ledger;
    // Requests and the choices that answer them share the prefix "Trying To Show Ad": seven lines
    // carry it, but only GameComplete, GameStart and SelectionScene are requests. The first NONE
    // answers GameComplete; the second follows no new request, so it adds nothing.
    for (const char* line : {"Trying To Show AdGameComplete", "Get Ad Type GameComplete", "Trying To Show AdNONE",
                             "Trying To Show AdNONE",
                             "Trying To Show AdGameStart", "Trying To Show AdAdmob", "showing any add",
                             "Cannot Show Ad This Time. Please Wait 3 (s)", "Trying To Show AdSelectionScene",
                             "Trying To Show AdVungle", "Next Ad To Show After Failure of Vungle is Admob"})
        Debug::Log(line);
    const JourneyLedger::AdCounts& ads = ledger.ads();
    EXPECT_EQ(ads.requested, 3);
    EXPECT_EQ(ads.none, 1) << "only the choice that answers a request counts";
    EXPECT_EQ(ads.paced, 1);
    EXPECT_EQ(ads.failedOver, 1);
}
