// The two settings assets: shipped values, fresh defaults without a usable file, and what a broken
// file tells the maintainer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/Resources.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/TULKSettings.h"
#include "progress/ProgressTestSupport.h"

using namespace railsite;
using platform::LogLevel;
using platform::PlayerPrefs;
using railsite::test::TempDir;
using railsite::test::ProgressApp;

namespace {

/// An assets folder with one resource file (or none).
std::string AssetsWith(const std::string& resource, const std::string& text) {
    std::string dir = TempDir("assets");
    std::filesystem::create_directories(dir + "/resources");
    // An empty resource name leaves the resources folder empty, which is the missing-file case.
    // The unnamed stream closes with this statement, so the text is on disk when the path is
    // returned.
    if (!resource.empty()) std::ofstream(dir + "/resources/" + resource + ".json") << text;
    return dir;
}

// The getters themselves bring the settings in, so a caller must point dataPath at its folder
// before calling this.
void ExpectFreshGameplayDefaults() {
    EXPECT_EQ(TULKGameplaySettings::getTargetFrameRate(), 60);
    EXPECT_EQ(TULKGameplaySettings::getTotalNoOfLevels(), 10);
    EXPECT_EQ(TULKGameplaySettings::getvSyncType(), 0);
    EXPECT_EQ(TULKGameplaySettings::getHoursToCheckBeforeNextReward(), 24.0f);
    EXPECT_FALSE(TULKGameplaySettings::getDailyRewardsAllowed());
    EXPECT_FALSE(TULKGameplaySettings::getAlwaysShowDailyRewardOnStart());
    EXPECT_EQ(TULKGameplaySettings::getButtonsTypeInLevelSelectionIndex(), 0);
    EXPECT_EQ(TULKGameplaySettings::getMAIN_MENU_NAME(), "MainMenu");
    EXPECT_TRUE(TULKGameplaySettings::getProducts().empty());
}

}  // namespace

TEST(SettingsAssets, WithoutAssetsTheGettersGiveTheFreshDefaults) {
    ProgressApp app;
    platform::Application::dataPath = AssetsWith("", "");
    ExpectFreshGameplayDefaults();
    EXPECT_EQ(TULKSettings::getANDROID_PACKAGE(), "ANDROID_PACKAGE");
    EXPECT_EQ(TULKSettings::getGOOGLE_ANALYTICS_TRACKER_ID_ANDROID(), "GOOGLE_ANALYTICS_TRACKER_ID_ANDROID");
    // Both project ids of the video network start as the name of its game id.
    EXPECT_EQ(TULKSettings::getTOVREL_PROJECT_ID_ANDROID(), "TOVREL_ADS_ANDROID");
    EXPECT_EQ(TULKSettings::getTOVREL_PROJECT_ID_IOS(), "TOVREL_ADS_ANDROID");
    EXPECT_EQ(TULKSettings::getAD_SHOW_DELAY(), 60.0f);
    // A missing asset is silent, unlike a file of another class, which costs a warning, or a
    // broken one, which costs an error.
    EXPECT_EQ(app.log().Errors() + app.log().Warnings(), 0);
}

TEST(SettingsAssets, TheShippedAssetsConfigureThisGame) {
    ProgressApp app;
    // The data path is left alone here, so these values come from the shipped files. The 6 also
    // differs from the default of 10, which shows that the asset was really read.
    EXPECT_EQ(TULKGameplaySettings::getTotalNoOfLevels(), 6);
    EXPECT_TRUE(TULKGameplaySettings::getDailyRewardsAllowed());
    EXPECT_FALSE(TULKGameplaySettings::getAlwaysShowDailyRewardOnStart());
    EXPECT_EQ(TULKGameplaySettings::getHoursToCheckBeforeNextReward(), 24.0f);
    const auto& products = TULKGameplaySettings::getProducts();
    ASSERT_GE(products.size(), 6u);
    // These flags gather what the whole catalogue offers. The check after the loop wants at least
    // one consumable, one lasting product, one coin price and one diamond price, and a single
    // product may supply several of them.
    bool consumable = false, lasting = false, coins = false, diamonds = false;
    for (size_t i = 0; i < products.size(); ++i) {
        const ProductInfo& p = products[i];
        // Owned counts are stored under "Product" plus a number, as in Product1, so an id that
        // strayed from its index would pair a product with another one's count.
        EXPECT_EQ(p.ProductId, static_cast<int>(i)) << p.ProductName << ": the id is the catalogue index";
        EXPECT_FALSE(p.ProductName.empty());
        EXPECT_GT(p.AmmountToAddWhenPurchased, 0);
        EXPECT_TRUE(p.PurchaseWithCoins || p.PurchaseWithDiamonds) << p.ProductName << " cannot be bought";
        consumable |= p.Consumeable;
        lasting |= !p.Consumeable;
        coins |= p.PurchaseWithCoins;
        diamonds |= p.PurchaseWithDiamonds;
    }
    EXPECT_TRUE(consumable && lasting && coins && diamonds);
    // The default of this field is its own name, so any other value shows that the asset filled it
    // in.
    EXPECT_NE(TULKSettings::getANDROID_PACKAGE(), "ANDROID_PACKAGE");
    EXPECT_FALSE(TULKSettings::getBrand().BrandName.empty());
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(TULKSettings::getSTORE_BASE_URL().rfind("https://", 0), 0u);
    EXPECT_EQ(app.log().Errors() + app.log().Warnings(), 0);
}

TEST(SettingsAssets, ABrokenFileIsOneErrorNamingFileAndFieldThenTheDefaults) {
    struct Case {
        std::string text;
        std::string mentions;
    };
    // Each text has one mistake, paired with the part of the message that locates it. List items
    // count from 0: item 1 is the second product, whose price of 1.5 is not an integer. The
    // misspelt TotalLevel must be reported, not passed over.
    const std::vector<Case> cases = {
        {R"({"type": "TULKGameplaySettings", "TotalLevels": "six"})", "field 'TotalLevels': wants an integer"},
        {R"({"type": "TULKGameplaySettings", "TotalLevel": 6})", "has no field 'TotalLevel'"},
        {R"({"type": "TULKGameplaySettings", "vSync": "Sometimes"})", "field 'vSync': unknown value 'Sometimes'"},
        {R"({"type": "TULKGameplaySettings", "Products": [{"ProductName": "A"}, {"PriceInCoins": 1.5}]})",
         "field 'Products', item 1, field 'PriceInCoins'"},
        {R"({"type": "TULKGameplaySettings", "Products": {"ProductName": "A"}})", "field 'Products': wants a list"},
        {R"({"TotalLevels": 6})", "'type'"},
        {R"({"type": "TULKGameplaySettings", "TotalLevels": 6,)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // A new run for each case starts with an empty log and unloaded settings. Otherwise the
        // first case's defaults would stay in place and the later files would not be read.
        ProgressApp app;
        platform::Application::dataPath = AssetsWith("GameplaySettings", c.text);
        // The defaults must be complete. In the case with a sound first product and a bad second
        // one, the product list still has to be empty, so nothing read before the mistake may
        // remain.
        ExpectFreshGameplayDefaults();
        // Several getters have run by now, so exactly one error also shows that the failed load
        // isn't repeated on each call. The loop below relies on there being a single error line.
        ASSERT_EQ(app.log().Errors(), 1) << c.text;
        std::string line;
        for (const auto& l : app.log().Lines())
            if (l.level == LogLevel::Error) line = l.text;
        EXPECT_NE(line.find("GameplaySettings.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
    }
}

TEST(SettingsAssets, AFileOfAnotherClassCountsAsMissing) {
    ProgressApp app;
    // The file has the name that TULKSettings looks for, but its type is the other settings class.
    // It is valid JSON, so the result is one warning and the defaults, not an error.
    platform::Application::dataPath =
        AssetsWith("TULK Ids", R"({"type": "TULKGameplaySettings", "TotalLevels": 6})");
    EXPECT_EQ(TULKSettings::getNAME(), "NAME");
    EXPECT_EQ(app.log().Errors(), 0);
    EXPECT_EQ(app.log().Warnings(), 1);
    // A name that would leave the resources folder is refused, not read.
    EXPECT_EQ(platform::Resources::Load<TULKSettings>("../scenes/Gameplay"), nullptr);
    // The count was 0 a moment ago, so this one error belongs to the refused name.
    EXPECT_EQ(app.log().Errors(), 1);
}

TEST(SettingsAssets, GetProductsRefreshesEveryOwnedCountFromTheStore) {
    ProgressApp app;
    // Placing an instance by hand keeps the shipped catalogue out of the test.
    TULKGameplaySettings::instance = std::make_unique<TULKGameplaySettings>();
    TULKGameplaySettings::instance->Products.resize(3);
    TULKGameplaySettings::instance->Products[1].PurchasedCount = 9;  // stale: the store wins
    // The resized entries have no ids of their own yet. This numbers them 0, 1 and 2, which ties
    // the second entry to the key Product1.
    TULKGameplaySettings::instance->RefreshProductIds();
    PlayerPrefs::SetInt("Product1", 4);
    const auto& products = TULKGameplaySettings::getProducts();
    // Only Product1 was written, and a key absent from the store reads as 0.
    EXPECT_EQ(products[0].PurchasedCount, 0);
    EXPECT_EQ(products[1].PurchasedCount, 4);
    EXPECT_EQ(products[2].PurchasedCount, 0);
}

TEST(SettingsAssets, SettersChangeTheLoadedObjectOnly) {
    {
        // The inner scope ends this run before the next one is built, so the two don't overlap.
        ProgressApp app;
    ApplicationBrand brand;
    brand.BrandName = "Other Brand";
    brand.AppLovinAppID = "abc";
    TULKSettings::SetApplicationBrand(brand);
    // Changing the local brand after handing it over shows that the settings hold their own copy.
    brand.BrandName = "changed later";
    EXPECT_EQ(TULKSettings::getBrand().BrandName, "Other Brand");
    EXPECT_EQ(TULKSettings::getBrand().AppLovinAppID, "abc");
    TULKSettings::SetAD_UNIT_ID_ANDROID("unit-1");
    TULKGameplaySettings::SetMAIN_MENU_NAME("Menu2");
    EXPECT_EQ(TULKSettings::getAD_UNIT_ID_ANDROID(), "unit-1");
    EXPECT_EQ(TULKGameplaySettings::getMAIN_MENU_NAME(), "Menu2");
    }
    // A new run reads the asset again.
    ProgressApp next;
    // Compared by inequality, so the shipped id can change without touching this test; it only has
    // to differ from the value set in the earlier run.
    EXPECT_NE(TULKSettings::getAD_UNIT_ID_ANDROID(), "unit-1");
    EXPECT_EQ(TULKGameplaySettings::getMAIN_MENU_NAME(), "MainMenu");
}
