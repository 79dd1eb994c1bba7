// Gift cards: the tier of the level reached, the draw and its odds, and the gift screen in the
// Gameplay scene's completion path.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Maths.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ProgressTestSupport.h"
#include "progress/RandomCardGiftGenerator.h"
#include "progress/TULKGameplaySettings.h"

using namespace railsite;
using namespace railsite::test;
using platform::PlayerPrefs;

namespace {

/// A catalogue of two consumables (0, 1) and two non-consumables (2, 3).
void Catalogue() {
    TULKGameplaySettings::instance = std::make_unique<TULKGameplaySettings>();
    auto& products = TULKGameplaySettings::instance->Products;
    products.resize(4);
    for (int i = 0; i < 4; ++i) {
        products[i].ProductName = "P" + std::to_string(i);
        products[i].Consumeable = i < 2;
    }
    TULKGameplaySettings::instance->RefreshProductIds();
}

RandomCardTier Tier(bool products, bool coins, bool diamonds) {
    RandomCardTier t;
    t.ProductIds = {0, 1};
    t.Coins = {100, 200};
    t.Diamonds = {3};
    t.GiveProduct = products;
    t.GiveCoins = coins;
    t.GiveDiamonds = diamonds;
    return t;
}

const std::string kGift = "Congratulations You Have Recieved ";

/// How often each message comes out of `draws` draws.
std::map<std::string, int> Draw(const RandomCardTier& tier, int draws) {
    std::map<std::string, int> seen;
    for (int i = 0; i < draws; ++i) ++seen[tier.GiveRandomGift()];
    return seen;
}

}  // namespace

TEST(GiftTiers, TheLevelReachedPicksTheTierAndLevelsOutsideTheCountTakeTheNearest) {
    struct Case {
        int selected, total, tiers, tier;
    };
    const Case cases[] = {
        {0, 6, 3, 0}, {1, 6, 3, 0}, {2, 6, 3, 1}, {3, 6, 3, 1}, {4, 6, 3, 2}, {5, 6, 3, 2}, {3, 6, 4, 2},
        {0, 0, 3, 0}, {4, 0, 3, 2}, {6, 6, 3, 2}, {40, 6, 3, 2}, {-2, 6, 3, 0}, {INT_MAX, 1, 3, 2}, {INT_MIN, 1, 3, 0},
        {2, 6, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomCardGiftGenerator::TierOf(c.selected, c.total, c.tiers), c.tier)
            << c.selected << " of " << c.total << " levels, " << c.tiers << " tiers";
}

TEST(GiftDraw, EveryAllowedKindIsEquallyLikelyAndEveryEntryOfItsList) {
    ProgressApp app;
    Catalogue();
    platform::Random::InitState(7);
    constexpr int kDraws = 6000;
    std::map<std::string, int> all = Draw(Tier(true, true, true), kDraws);
    // Each of five outcomes: a third for products, coins and diamonds, halved by two-entry lists.
    // Bounds of five standard deviations: a fair draw stays inside, a skewed one does not.
    auto near = [](int count, double p) {
        const double mean = kDraws * p, sd = std::sqrt(kDraws * p * (1 - p));
        return std::abs(count - mean) < 5 * sd;
    };
    EXPECT_TRUE(near(all[kGift + "P0"], 1.0 / 6)) << all[kGift + "P0"];
    EXPECT_TRUE(near(all[kGift + "P1"], 1.0 / 6)) << all[kGift + "P1"];
    EXPECT_TRUE(near(all[kGift + "100 Coins"], 1.0 / 6)) << all[kGift + "100 Coins"];
    EXPECT_TRUE(near(all[kGift + "200 Coins"], 1.0 / 6)) << all[kGift + "200 Coins"];
    EXPECT_TRUE(near(all[kGift + "3 Diamonds"], 1.0 / 3)) << all[kGift + "3 Diamonds"];
    EXPECT_EQ(all.size(), 5u);
    // What was drawn was granted.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 100 * all[kGift + "100 Coins"] + 200 * all[kGift + "200 Coins"]);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), 3 * all[kGift + "3 Diamonds"]);
    EXPECT_EQ(PlayerPrefs::GetInt("Product0"), all[kGift + "P0"]);

    // Two kinds allowed: one half each. A kind with an empty list counts as not allowed.
    RandomCardTier noProducts = Tier(true, true, true);
    noProducts.ProductIds.clear();
    std::map<std::string, int> two = Draw(noProducts, kDraws);
    EXPECT_TRUE(near(two[kGift + "3 Diamonds"], 0.5)) << two[kGift + "3 Diamonds"];
    EXPECT_EQ(two.size(), 3u);
}

TEST(GiftDraw, OnlyCoinsGivesOneOfTheCoinAmounts) {
    ProgressApp app;
    Catalogue();
    std::map<std::string, int> seen = Draw(Tier(false, true, false), 200);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[kGift + "100 Coins"], 0);
    EXPECT_GT(seen[kGift + "200 Coins"], 0);
}

TEST(GiftDraw, WithNothingToGiveTheDrawSaysSoAndChangesNothing) {
    ProgressApp app;
    Catalogue();
    EXPECT_EQ(Tier(false, false, false).GiveRandomGift(), "No Gift");
    RandomCardTier owned = Tier(true, false, false);
    owned.ProductIds = {2, 3};
    PlayerPrefs::SetInt("Product2", 1);
    PlayerPrefs::SetInt("Product3", 1);
    EXPECT_EQ(owned.GiveRandomGift(), "No Gift Left");
    EXPECT_EQ(PlayerPrefs::GetInt("Product2"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Product3"), 1);
    EXPECT_EQ(app.log().CountPrefix(kGift), 0);
    // One still to give: the draw goes on until it comes up.
    for (int i = 0; i < 20; ++i) {
        PlayerPrefs::SetInt("Product3", 0);
        EXPECT_EQ(owned.GiveRandomGift(), kGift + "P3") << "draw " << i;
        EXPECT_EQ(PlayerPrefs::GetInt("Product3"), 1);
    }
    // A product id outside the catalogue gives nothing, with one error line.
    app.log().Clear();
    owned.ProductIds = {9};
    EXPECT_EQ(owned.GiveRandomGift(), "No Gift");
    EXPECT_EQ(app.log().Errors(), 1);
}

TEST(GiftScreen, ACardGivesTheGiftAndDoneOpensTheCompleteScreen) {
    ProgressApp app;
    PlayerPrefs::SetInt("SelectedLevel", 3);
    PlayerPrefs::SetInt("TotalLevels", 6);  // as level selection writes it
    app.LoadScene("Gameplay");
    app.Frames(2);
    auto* controller = GameplayScreensHandler::Instance.Get();
    ASSERT_NE(controller, nullptr);
    GameplayScreensHandler::LevelDidCompleted();
    app.Frames(1);
    platform::GameObject* screen = controller->RandomCardScreen.Get();
    ASSERT_TRUE(screen && screen->activeInHierarchy());
    EXPECT_FALSE(controller->GCScreen->activeSelf());
    auto* gifts = screen->GetComponent<RandomCardGiftGenerator>();
    ASSERT_NE(gifts, nullptr);
    EXPECT_FALSE(gifts->DoneButton->activeSelf());

    gifts->Buttons[1]->GetComponent<platform::Button>()->Press();
    EXPECT_TRUE(app.log().Contains("Selected Tier is 3  Tier 6"));
    EXPECT_TRUE(app.log().Contains("Tier 1"));
    for (auto& card : gifts->Buttons) EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(gifts->DoneButton->activeSelf());
    EXPECT_EQ(gifts->CardResultShowText->text.rfind(kGift, 0), 0u) << gifts->CardResultShowText->text;

    gifts->DoneButton->GetComponent<platform::Button>()->Press();
    EXPECT_TRUE(app.log().Contains("Gift Message 2"));
    EXPECT_TRUE(app.log().Contains("Gift Did Given Non Static"));
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(controller->GCScreen->activeSelf());
    // The complete screen's ad request reads the ad settings, whose first start reports the
    // missing local copy; nothing else may be an error.
    EXPECT_EQ(app.log().Errors(), app.log().CountPrefix("No File Found At Persistance Storage"));
}
