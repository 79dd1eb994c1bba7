/*
 * Builds the cell for one reward day and pays the reward out. Init copies the cell template, keeps
 * a reference to the copy in UI and fills its labels according to Reward. GiveReward branches on
 * the same field and either updates a product's purchase or adds to a wallet balance, then returns
 * a message for the player. The two share only the reward settings, so paying out does not need a
 * cell.
 */
#include "progress/DailyReward.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DailyRewardUI.h"
#include "progress/ProductInfo.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/Wallet.h"

namespace railsite {

using platform::Debug;

// The enum names are listed in the numeric order of RewardType: Product 0, Coins 1, Diamonds 2.
void DailyReward::Reflect(platform::TypeBuilder<DailyReward>& b) {
    b.Field("ProductIdToGive", &DailyReward::ProductIdToGive)
        .Field("CoinsToGive", &DailyReward::CoinsToGive)
        .Field("DiamondsToGive", &DailyReward::DiamondsToGive)
        .Enum("Reward", &DailyReward::Reward, {"Product", "Coins", "Diamonds"})
        .Field("Icon", &DailyReward::Icon);
}

void DailyReward::Init(const ProductInfo* product, int index, platform::GameObject* parent,
                       const platform::GameObject* cellTemplate) {
    platform::GameObject* cell = platform::Instantiate(cellTemplate, parent ? parent->transform() : nullptr);
    DailyRewardUI* ui = cell ? cell->GetComponent<DailyRewardUI>() : nullptr;
    // Stored before the check, so on failure UI holds null and RefreshClaim passes over this day's
    // cell.
    UI = ui;
    if (!ui) {
        Debug::LogError("DailyReward: the reward cell template has no DailyRewardUI; day " +
                        std::to_string(index + 1) + " shows nothing");
        return;
    }
    auto set = [](const platform::Ref<platform::Text>& label, const std::string& text) {
        if (platform::Text* t = label.Get()) t->SetText(text);
    };
    switch (Reward) {
        case RewardType::Coins:
            set(ui->Ammount, std::to_string(CoinsToGive));
            set(ui->Name, "Coins");
            break;
        case RewardType::Diamonds:
            set(ui->Ammount, std::to_string(DiamondsToGive));
            set(ui->Name, "Diamonds");
            break;
        case RewardType::Product:
            // Without a record the template's own amount and name stay; heading and icon are still
            // set.
            if (product) {
                set(ui->Ammount, std::to_string(product->AmmountToAddWhenPurchased));
                set(ui->Name, product->ProductName);
            }
            break;
    }
    set(ui->Heading, "Day " + std::to_string(index + 1));
    if (platform::Image* icon = ui->Icon.Get()) icon->sprite = Icon;
}

std::string DailyReward::GiveReward() const {
    Debug::Log("Giving Reward 2");
    std::string message;
    switch (Reward) {
        case RewardType::Product: {
            std::vector<ProductInfo>& products = TULKGameplaySettings::getProducts();
            // With 3 products, ids 0 to 2 pass; -1 or 3 gives an empty message and no reward.
            if (ProductIdToGive < 0 || ProductIdToGive >= static_cast<int>(products.size())) {
                Debug::LogError("DailyReward: product " + std::to_string(ProductIdToGive) +
                                " is not in the catalogue of " + std::to_string(products.size()) +
                                " products; nothing given");
                return {};
            }
            // Taken by reference so that UpdatePurchase works on the catalogue's own record, not
            // on a copy.
            ProductInfo& product = products[ProductIdToGive];
            product.UpdatePurchase();
            message = "Congratulations You Have Recieved " + product.ProductName;
            break;
        }
        case RewardType::Coins:
            Wallet::Add("TotalCoins", CoinsToGive);
            message = "Congratulations You Have Recieved " + std::to_string(CoinsToGive) + " Coins";
            break;
        case RewardType::Diamonds:
            // Wallet::Add is called inside the log's argument, so this line pays the diamonds;
            // dropping it as mere logging would drop the reward.
            Debug::Log("Giving Reward 3 " + std::to_string(Wallet::Add("TotalDiamonds", DiamondsToGive)));
            message = "Congratulations You Have Recieved " + std::to_string(DiamondsToGive) + " Diamonds";
            break;
    }
    Debug::Log(message);
    return message;
}

}  // namespace railsite
