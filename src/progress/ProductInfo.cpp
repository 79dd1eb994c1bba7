/*
 * Sells catalogue products for coins or diamonds and shows each record on its cell. A purchase
 * first passes Admits, then UpdatePurchase raises the owned count and Wallet::Add lowers the
 * balance; a refusal returns before either. Counts and balances live in the preference store.
 * PurchasedCount is a copy in memory that CanPurchase and RefreshUI go by, so
 * RefreshPurchasedCount has to run before them.
 */
#include "progress/ProductInfo.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/ProductUI.h"
#include "progress/RatingSystem.h"
#include "progress/Wallet.h"

namespace railsite {

using platform::Debug;
using platform::PlayerPrefs;

namespace {

// Compares with the object's own active flag first, so SetActive is called only on a change. A
// part that is not set is skipped.
template <class T>
void Show(const platform::Ref<T>& part, bool visible) {
    if (T* p = part.Get()) {
        platform::GameObject* go = p->gameObject();
        if (go->activeSelf() != visible) go->SetActive(visible);
    }
}

// A handle to a GameObject has no owner object to ask for, so this overload, preferred over the
// template, acts on it directly.
void Show(const platform::Ref<platform::GameObject>& part, bool visible) {
    if (platform::GameObject* go = part.Get(); go && go->activeSelf() != visible) go->SetActive(visible);
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void ProductInfo::Reflect(platform::TypeBuilder<ProductInfo>& b) {
    using P = ProductInfo;
    b.Field("ProductId", &P::ProductId)
        .Field("ProductName", &P::ProductName)
        .Field("Consumeable", &P::Consumeable)
        .Field("AmmountToAddWhenPurchased", &P::AmmountToAddWhenPurchased)
        .Field("PurchasedCount", &P::PurchasedCount)
        .Field("PurchaseWithCoins", &P::PurchaseWithCoins)
        .Field("PurchaseWithDiamonds", &P::PurchaseWithDiamonds)
        .Field("PriceInCoins", &P::PriceInCoins)
        .Field("PriceInDiamonds", &P::PriceInDiamonds);
}

// Stored counts hang on the id: a renumbered product picks up whatever is stored under its new
// number.
std::string ProductInfo::CountKey() const { return "Product" + std::to_string(ProductId); }

void ProductInfo::RefreshPurchasedCount() { PurchasedCount = PlayerPrefs::GetInt(CountKey()); }

void ProductInfo::Init() {
    RefreshPurchasedCount();
    RefreshUI();
}

void ProductInfo::RefreshUI() {
    ProductUI* cell = Product.Get();
    if (!cell) return;
    SetText(cell->Name, ProductName);
    SetText(cell->Ammount, std::to_string(AmmountToAddWhenPurchased));
    std::string stat;
    // Turns false only for a non-consumable already owned, which then loses both prices and both
    // buttons whatever currencies it is sold for.
    bool available = true;
    if (Consumeable) {
        stat += " Consumeable ";
        SetText(cell->ConsumablePurchasedCount, std::to_string(PurchasedCount));
        Show(cell->NonConsumableLockedImage, false);
        Show(cell->NonConsumablePurchasedImage, false);
    } else {
        stat += " Non-Consumeable ";
        Show(cell->ConsumablePurchasedCount, false);
        // CanPurchase uses the same test against zero, so the buttons shown agree with what a
        // purchase allows.
        if (PurchasedCount != 0) {
            Show(cell->NonConsumableLockedImage, false);
            Show(cell->NonConsumablePurchasedImage, true);
            available = false;
        } else {
            // The locked image keeps the state the cell was designed with.
            Show(cell->NonConsumablePurchasedImage, false);
        }
    }
    if (available && (PurchaseWithCoins || PurchaseWithDiamonds)) stat += " Purchase with ";
    const bool coins = available && PurchaseWithCoins;
    if (coins) {
        stat += " Coins ";
        SetText(cell->PriceInCoins, std::to_string(PriceInCoins));
    } else {
        Show(cell->PriceInCoins, false);
    }
    Show(cell->CoinPurchaseButton, coins);
    const bool diamonds = available && PurchaseWithDiamonds;
    if (diamonds) {
        stat += " Diamonds ";
        SetText(cell->PriceInDiamonds, std::to_string(PriceInDiamonds));
    } else {
        Show(cell->PriceInDiamonds, false);
    }
    Show(cell->DiamondPurchaseButton, diamonds);
    SetText(cell->DebugStat, stat);
}

bool ProductInfo::CanPurchase() const {
    if (Consumeable || PurchasedCount == 0) return true;
    Debug::Log("Non-Consumable Already Purchased, Cannot Purchase More");
    return false;
}

void ProductInfo::UpdatePurchase() {
    const std::string key = CountKey();
    // Grows by the product's amount, not by one: 4 owned and an amount of 5 give 9. The sum starts
    // from the copy in memory and is then written over the stored count, so a stale copy would
    // undo newer changes.
    PurchasedCount = Wallet::Sum(PurchasedCount, AmmountToAddWhenPurchased, "'" + key + "'");
    RefreshUI();
    PlayerPrefs::SetInt(key, PurchasedCount);
    // Reads the count back, so the log shows what the store holds.
    Debug::Log("Updating Product " + key + std::to_string(PlayerPrefs::GetInt(key)));
}

bool ProductInfo::Admits(const char* balanceKey, const char* caption, bool soldSo, int price) const {
    const int balance = PlayerPrefs::GetInt(balanceKey);
    Debug::Log("Trying To Purchase " + std::to_string(ProductId) + " Price  " + std::to_string(price) + caption +
               std::to_string(balance));
    // The first failing test gives the reason, so a product not sold in this currency reports "Out
    // 1" even when it is also too dear. A price equal to the balance passes: 100 buys at 100 but
    // not at 99.
    const char* refusal = nullptr;
    if (!soldSo) {
        refusal = "Out 1";
    } else if (price > balance) {
        refusal = "Out 2";
    } else if (!CanPurchase()) {
        refusal = "Out 3";
    }
    if (refusal) Debug::Log(refusal);
    return refusal == nullptr;
}

bool ProductInfo::TryPurchaseWithCoins() {
    if (!Admits("TotalCoins", " Total Coins ", PurchaseWithCoins, PriceInCoins)) return false;
    // Both changes land in the same frame, so the store commits them together.
    UpdatePurchase();
    Wallet::Add("TotalCoins", -PriceInCoins);
    // Reported only once the purchase has gone through; refusals have already returned.
    RatingSystem::ReportEvent("AnyCoinPurchase");
    return true;
}

bool ProductInfo::TryPurchaseWithDiamonds() {
    if (!Admits("TotalDiamonds", " Total Diamonds ", PurchaseWithDiamonds, PriceInDiamonds)) return false;
    // Paid by adding the negated price. Admits has made sure that the price is not above the
    // balance, so the result is not below zero.
    Wallet::Add("TotalDiamonds", -PriceInDiamonds);
    UpdatePurchase();
    return true;
}

}  // namespace railsite
