// Store products: purchases with coins and diamonds, what a product cell shows, the product
// screen, and a purchase that is never half done when the game is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DailyReward.h"
#include "progress/ProductUI.h"
#include "progress/ProductsPurchaseHandler.h"
#include "progress/RatingSystem.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/ProgressTestSupport.h"

using namespace railsite;
using namespace railsite::test;
using platform::PlayerPrefs;

namespace {

// Runs product purchases against stored balances, from a single call on a record up to a process
// killed in the middle of buying. This helper builds the fixture's three-entry catalogue, and a
// price of 0 given to it also means that the product is not sold for that currency. A purchase
// goes through a catalogue record, which works on the balance under TotalCoins or TotalDiamonds
// and on the owned count under Product plus the id. The tests therefore seed those keys first,
// then compare the preferences, the record, the cells and the log. The last test instead reads the
// database from disk with a store object of its own.
ProductInfo Product(const char* name, bool consumable, int amount, int coins, int diamonds) {
    ProductInfo p;
    p.ProductName = name;
    p.Consumeable = consumable;
    p.AmmountToAddWhenPurchased = amount;
    p.PurchaseWithCoins = coins > 0;
    p.PriceInCoins = coins;
    p.PurchaseWithDiamonds = diamonds > 0;
    p.PriceInDiamonds = diamonds;
    return p;
}

/// A catalogue of three: 0 a consumable of 5 for 100 coins, 1 a non-consumable for 50 coins or 2
/// diamonds, 2 a consumable of 2 for 3 diamonds only. The scheduler counts "AnyCoinPurchase".
class Store : public ::testing::Test {
protected:
    // Every test gets a new settings object, so prices and counts changed on catalogue records by
    // one test do not reach the next.
    void SetUp() override {
        TULKGameplaySettings::instance = std::make_unique<TULKGameplaySettings>();
        TULKGameplaySettings::instance->Products = {Product("Fuel Can", true, 5, 100, 0),
                                                    Product("Golden Paint", false, 1, 50, 2),
                                                    Product("Spare Tyres", true, 2, 0, 3)};
        // Ids follow the position in the list, which is why the list has to be assigned first.
        TULKGameplaySettings::instance->RefreshProductIds();
        auto* rating = app.Make("RatingSystem")->AddComponent<RatingSystem>();
        // The total of 1000 is far above the few coin purchases made in this process, so the event
        // is counted in the log without reaching its total.
        rating->RatingEvents = {{"AnyCoinPurchase", 1000}};
        // One frame lets the new component start. The log is emptied after it, so that the exact
        // line counts in the tests begin at zero.
        app.Frames(1);
        app.log().Clear();
    }
    // Returns a reference to the live record, so a test sees the PurchasedCount that a purchase
    // leaves behind. The id must be 0 to 2.
    ProductInfo& Catalogue(int id) { return TULKGameplaySettings::getProducts()[id]; }

    /// The product screen with the shipped cell, listing `ids`.
    ProductsPurchaseHandler* Screen(const std::vector<int>& ids) {
        platform::GameObject* canvas = app.Make("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        platform::GameObject* shelf = app.Make("Shelf", canvas->transform());
        shelf->AddComponent<platform::RectTransform>();
        // The screen's fields are filled after the component is added but before the frame below,
        // which is when the cells get built.
        auto* screen = app.Make("Store")->AddComponent<ProductsPurchaseHandler>();
        for (int id : ids) screen->Products.push_back({id, "ui/gift"});
        screen->ProducUIParent = shelf;
        screen->ProductUICell = Prefab("ProductCell");
        app.Frames(1);
        return screen;
    }
    // A missing part counts as not shown, and so does a part whose parent is inactive.
    static bool Shown(const platform::Component* part) { return part && part->gameObject()->activeInHierarchy(); }

    ProgressApp app;
};

}  // namespace

// Each case overwrites both the balance and the owned count before it buys, so the cases do not
// depend on one another's results.
TEST_F(Store, PurchasesTakeThePriceOnlyWhenAllowedAffordableAndPossible) {
    struct Case {
        const char* what;
        int product;
        bool coins;  // else diamonds
        int balance;
        int owned;
        // Does two jobs: null marks an expected success, and any other value is the text that the
        // last log line must have.
        const char* refusal;  // null: bought
        int balanceAfter, ownedAfter;
    };
    // In "consumable again" the price of 100 leaves 250 - 100 = 150, and the 5 pieces of one
    // purchase bring the owned count from 5 to 10.
    const Case cases[] = {
        {"exact coins", 0, true, 100, 0, nullptr, 0, 5},
        {"one coin short", 0, true, 99, 0, "Out 2", 99, 0},
        {"consumable again", 0, true, 250, 5, nullptr, 150, 10},
        {"not sold for coins", 2, true, 500, 0, "Out 1", 500, 0},
        {"exact diamonds", 2, false, 3, 0, nullptr, 0, 2},
        {"non-consumable", 1, false, 2, 0, nullptr, 0, 1},
        {"non-consumable owned", 1, true, 1000, 1, "Out 3", 1000, 1},
        {"not sold for diamonds", 0, false, 500, 0, "Out 1", 500, 0},
        {"negative stored balance", 0, true, -5, 0, "Out 2", -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* balanceKey = c.coins ? "TotalCoins" : "TotalDiamonds";
        PlayerPrefs::SetInt(balanceKey, c.balance);
        PlayerPrefs::SetInt("Product" + std::to_string(c.product), c.owned);
        app.log().Clear();
        ProductInfo& p = Catalogue(c.product);
        const bool bought = c.coins ? p.TryPurchaseWithCoins() : p.TryPurchaseWithDiamonds();
        EXPECT_EQ(bought, c.refusal == nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt(balanceKey), c.balanceAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("Product" + std::to_string(c.product)), c.ownedAfter);
        // The record must follow the stored count even when the purchase is refused. The first
        // case leaves it at 5, the second stores 0 and is refused, and the record then has to read
        // 0.
        EXPECT_EQ(p.PurchasedCount, c.ownedAfter);
        if (c.refusal) {
            // Compares only the last line, so the refusal must be logged after any other message
            // of the attempt, such as the one counted below.
            EXPECT_EQ(app.log().Lines().back().text, c.refusal);
        }
        EXPECT_EQ(app.log().Count("Non-Consumable Already Purchased, Cannot Purchase More"),
                  c.refusal && std::string(c.refusal) == "Out 3" ? 1 : 0);
        // Only a successful coin purchase counts for the rate-us prompt.
        EXPECT_EQ(app.log().CountPrefix("Events Occured "), bought && c.coins ? 1 : 0);
    }
}

TEST_F(Store, TheLogShowsEachAttemptAndEachStoredCount) {
    PlayerPrefs::SetInt("TotalCoins", 100);
    Catalogue(0).TryPurchaseWithCoins();
    EXPECT_TRUE(app.log().Contains("Trying To Purchase 0 Price  100 Total Coins 100"));
    // The text is the key Product0 followed directly by the new count, 5.
    EXPECT_TRUE(app.log().Contains("Updating Product Product05"));
    EXPECT_TRUE(app.log().Contains("Events Occured 1 Total Events To Occor 1000 Event Name is AnyCoinPurchase"));
    PlayerPrefs::SetInt("TotalDiamonds", 1);
    Catalogue(2).TryPurchaseWithDiamonds();
    // The attempt is logged before its outcome matters: a balance of 1 cannot pay the price of 3,
    // and the line is still there.
    EXPECT_TRUE(app.log().Contains("Trying To Purchase 2 Price  3 Total Diamonds 1"));
}

TEST_F(Store, CellsShowPricesButtonsAndMarksForWhatCanStillBeBought) {
    // A non-consumable given by a daily reward is owned like a bought one.
    DailyReward gift;
    gift.Reward = RewardType::Product;
    gift.ProductIdToGive = 1;
    // The gift and the stored count of 3 are in place before the screen is built, so its cells
    // have to show them from the start.
    gift.GiveReward();
    PlayerPrefs::SetInt("Product0", 3);
    Screen({0, 1, 2});
    ProductUI* fuel = Catalogue(0).Product.Get();
    ProductUI* paint = Catalogue(1).Product.Get();
    ProductUI* tyres = Catalogue(2).Product.Get();
    // Building the screen links each record to its cell. The assertion stops the test here, before
    // a null cell could be used below.
    ASSERT_TRUE(fuel && paint && tyres);

    EXPECT_EQ(fuel->Name->text, "Fuel Can");
    EXPECT_EQ(fuel->Ammount->text, "5");
    EXPECT_EQ(fuel->ConsumablePurchasedCount->text, "3");
    EXPECT_EQ(fuel->PriceInCoins->text, "100");
    EXPECT_EQ(fuel->DebugStat->text, " Consumeable  Purchase with  Coins ");
    EXPECT_TRUE(Shown(fuel->CoinPurchaseButton.Get()));
    EXPECT_FALSE(Shown(fuel->DiamondPurchaseButton.Get()));
    EXPECT_FALSE(Shown(fuel->PriceInDiamonds.Get()));

    // This product has a price in both currencies, so it is ownership alone that hides both
    // buttons and both prices.
    EXPECT_FALSE(Shown(paint->CoinPurchaseButton.Get()));
    EXPECT_FALSE(Shown(paint->DiamondPurchaseButton.Get()));
    EXPECT_FALSE(Shown(paint->PriceInCoins.Get()));
    EXPECT_FALSE(Shown(paint->PriceInDiamonds.Get()));
    EXPECT_FALSE(Shown(paint->ConsumablePurchasedCount.Get()));
    EXPECT_TRUE(paint->NonConsumablePurchasedImage->activeInHierarchy());
    EXPECT_FALSE(paint->NonConsumableLockedImage->activeInHierarchy());
    EXPECT_EQ(paint->DebugStat->text, " Non-Consumeable ");

    EXPECT_FALSE(Shown(tyres->CoinPurchaseButton.Get()));
    EXPECT_TRUE(Shown(tyres->DiamondPurchaseButton.Get()));
    EXPECT_EQ(tyres->PriceInDiamonds->text, "3");

    // A purchase through the cell's button refreshes the cell at once.
    PlayerPrefs::SetInt("TotalCoins", 150);
    // Pressing buys one pack of 5 for 100 coins: the count goes from 3 to 8 and the balance from
    // 150 to 50.
    fuel->CoinPurchaseButton->Press();
    EXPECT_EQ(fuel->ConsumablePurchasedCount->text, "8");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 50);
    // The remaining 50 coins are exactly this product's price, so the refusal has to come from
    // ownership and not from a lack of coins.
    paint->CoinPurchaseButton->Press();  // hidden, and refused all the same
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 50);
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST_F(Store, AListedProductOutsideTheCatalogueIsOneErrorAndNoCell) {
    // Valid ids are 0 to 2, so 7 and -1 each give one error and only product 0 gets a cell.
    ProductsPurchaseHandler* screen = Screen({0, 7, -1});
    EXPECT_EQ(app.log().Errors(), 2);
    EXPECT_EQ(screen->ProducUIParent->transform()->childCount(), 1);
    // More than any price in the catalogue, so an unchanged balance cannot be explained by a lack
    // of coins.
    PlayerPrefs::SetInt("TotalCoins", 1000);
    screen->PurchaseProductWithCoinsWithProductId(7);  // no such record: nothing happens
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1000);
}

// A purchase changes the balance and the owned count in the same frame, and the store commits a
// frame at once: a kill at any moment never gives an item without its price, or the reverse.
TEST_F(Store, AKilledGameNeverKeepsHalfAPurchase) {
    // All rounds share one directory, so each later round goes on from whatever the previous kill
    // left on disk.
    const std::string dir = TempDir("store-kill");
    constexpr int kCoins = 1000000;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // _exit leaves at once, without running the exit handlers that the child inherited
            // from the test process. Status 3 appears in the parent's failure message.
            if (!PlayerPrefs::Open(dir)) _exit(3);
            // The coins are seeded only when none are stored. Seeding them again in a later round
            // would break the sum, because the owned count is kept.
            if (!PlayerPrefs::HasKey("TotalCoins")) PlayerPrefs::SetInt("TotalCoins", kCoins);
            ProductInfo& fuel = TULKGameplaySettings::getProducts()[0];
            // With a price of 1 and an amount of 1, each whole purchase moves one unit from coins
            // to owned, so their sum stays at kCoins.
            fuel.PriceInCoins = 1;
            fuel.AmmountToAddWhenPurchased = 1;
            for (;;) {
                fuel.TryPurchaseWithCoins();
                PlayerPrefs::Flush();  // the end of a frame
            }
        }
        const std::string wal = dir + "/prefs.sqlite-wal";
        std::error_code ec;
        // Waits up to 1000 times 10 ms, about ten seconds, for a write-ahead log with content, so
        // that the kill does not come before the child has written.
        for (int wait = 0; wait < 1000 && !(std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0);
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The delays are 80, 140 and 200 ms, so the kills land at different points of the child's
        // work.
        std::this_thread::sleep_for(std::chrono::milliseconds(80 + 60 * round));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Tells a child that was really killed from one that left by itself, for example because
        // the store did not open.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with status " << WEXITSTATUS(status);

        // Reads the files directly, since the parent's own preferences know nothing of the child's
        // purchases. The object ends with the round, before the next fork.
        platform::PrefsStore store;
        ASSERT_TRUE(store.Open(dir));
        const int owned = store.GetInt("Product0");
        // Without this the sum below would also hold for a child that never bought anything, as
        // 1000000 + 0.
        EXPECT_GT(owned, 0);
        EXPECT_EQ(store.GetInt("TotalCoins") + owned, kCoins);
    }
}
