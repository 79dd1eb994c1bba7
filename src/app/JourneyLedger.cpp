/*
 * Keeps a running account of coins, diamonds and owned products from the text of log lines, then
 * compares it with the preference store. Construction records the opening values and subscribes to
 * the log. From then on each line goes through Read, which sorts it by prefix into ad counts,
 * currency totals or product gains. A purchase takes two lines, so its price waits in a pending
 * record until a later line confirms or refuses it. Expected adds the account to the opening
 * values, and Mismatch sets the result against the store as it is at that moment.
 */
#include "app/JourneyLedger.h"

#include <cctype>
#include <cstdio>

#include "ads/AdvertisementEventType.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/ProductInfo.h"
#include "progress/TULKGameplaySettings.h"

namespace railsite {

using platform::PlayerPrefs;

namespace {

// On a mismatch rest is left untouched, so a chain of tests can share one variable.
bool StartsWith(const std::string& text, const char* prefix, std::string* rest = nullptr) {
    const std::string p(prefix);
    if (text.compare(0, p.size(), p) != 0) return false;
    if (rest) *rest = text.substr(p.size());
    return true;
}

/// "20000 Coins" or "5 diamonds": the amount and the currency, lower case.
bool Amount(const std::string& text, int& amount, std::string& currency) {
    // The width 31 leaves room for the terminator. "20000 Coins" gives 20000 and "coins"; a
    // closing bracket stuck to the word, as in "5 diamonds)", is dropped before the comparison.
    // Any other second word fails, though amount and currency have been overwritten by then.
    char word[32] = {};
    if (std::sscanf(text.c_str(), "%d %31s", &amount, word) != 2) return false;
    currency = word;
    for (char& c : currency) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!currency.empty() && currency.back() == ')') currency.pop_back();
    return currency == "coins" || currency == "diamonds";
}

/// The products' names and amounts, read without the refresh from the store that getProducts does:
/// the ledger only looks.
const std::vector<ProductInfo>& Catalogue() { return TULKGameplaySettings::Instance().Products; }

// Compares with the printed name of each value from 0 up to and including GameplayExitDialogue;
// names of later values do not count as game events.
bool IsGameEvent(const std::string& name) {
    for (int e = 0; e <= static_cast<int>(AdvertisementEventType::GameplayExitDialogue); ++e) {
        if (name == ToString(static_cast<AdvertisementEventType>(e))) return true;
    }
    return false;
}

}  // namespace

JourneyLedger::JourneyLedger() {
    openingCoins_ = PlayerPrefs::GetInt("TotalCoins");
    openingDiamonds_ = PlayerPrefs::GetInt("TotalDiamonds");
    for (const ProductInfo& p : Catalogue())
        openingOwned_[p.CountKey()] = PlayerPrefs::GetInt(p.CountKey());
    // Subscribed last, after the opening values are read. The callback holds this, so the
    // destructor has to remove it.
    listener_ = platform::Debug::AddListener([this](const platform::LogLine& line) { Read(line.text); });
}

JourneyLedger::~JourneyLedger() { platform::Debug::RemoveListener(listener_); }

void JourneyLedger::Read(const std::string& text) {
    std::string rest;
    // -- ads: the event asks; the next "Trying To Show Ad" line, after the choice's own lines,
    // names what the choice gave --
    if (StartsWith(text, "Trying To Show Ad", &rest)) {
        // Tests the flag left by the previous line of this kind before the next statement replaces
        // it: NONE counts only straight after a game event's request.
        if (askedAd_ && rest == "NONE") ++ads_.none;
        askedAd_ = IsGameEvent(rest);
        if (askedAd_) ++ads_.requested;
        return;
    }
    if (StartsWith(text, "Cannot Show Ad This Time")) {
        ++ads_.paced;
    } else if (StartsWith(text, "Next Ad To Show After Failure of ")) {
        ++ads_.failedOver;
    } else if (StartsWith(text, "Congratulations You Have Recieved ", &rest)) {
        Received(rest);
    } else if (StartsWith(text, "Test purchase: ", &rest)) {
        // "Test purchase: PurchaseCoinsOne, 20000 coins"
        int amount = 0;
        std::string currency;
        const size_t comma = rest.find(", ");
        if (comma != std::string::npos && Amount(rest.substr(comma + 2), amount, currency))
            (currency == "coins" ? coinsIn_ : diamondsIn_) += amount;
    } else if (StartsWith(text, "Trying To Purchase ", &rest)) {
        Pending p;
        char currency[16] = {};
        int balance = 0;
        // All four fields must parse. "3 Price 500 Total Coins 1200" leaves product 3 pending at
        // 500 coins; the balance only proves the line's shape. Anything but the exact word
        // "Diamonds" is taken as coins.
        if (std::sscanf(rest.c_str(), "%d Price %d Total %15s %d", &p.product, &p.price, currency, &balance) == 4) {
            p.diamonds = std::string(currency) == "Diamonds";
            pending_ = p;
        }
    } else if (StartsWith(text, "Out ")) {
        // The refusal drops the pending purchase, so a later update line cannot charge for it.
        pending_ = {};
    } else if (StartsWith(text, "Updating Product ") && pending_.product >= 0) {
        // A purchase the price was admitted for: it is paid and the product counted.
        (pending_.diamonds ? diamondsOut_ : coinsOut_) += pending_.price;
        for (const ProductInfo& p : Catalogue()) {
            if (p.ProductId == pending_.product) gained_[p.CountKey()] += p.AmmountToAddWhenPurchased;
        }
        // Cleared once paid, so a second update line without a new request changes nothing.
        pending_ = {};
    }
}

void JourneyLedger::Received(const std::string& what) {
    int amount = 0;
    std::string currency;
    if (Amount(what, amount, currency)) {
        (currency == "coins" ? coinsIn_ : diamondsIn_) += amount;
        return;
    }
    // Reached when the text is no currency amount. The name must match exactly and the first match
    // wins; an unknown name changes nothing.
    for (const ProductInfo& p : Catalogue()) {
        if (p.ProductName == what) {
            gained_[p.CountKey()] += p.AmmountToAddWhenPurchased;
            return;
        }
    }
}

std::map<std::string, int> JourneyLedger::Expected() const {
    // For example, opening with 1000 coins, receiving 20000 and spending 500 gives 20500.
    std::map<std::string, int> out = {{"TotalCoins", openingCoins_ + coinsIn_ - coinsOut_},
                                      {"TotalDiamonds", openingDiamonds_ + diamondsIn_ - diamondsOut_}};
    for (const auto& [key, opening] : openingOwned_) {
        // A product with no gain has no entry here and keeps its opening count.
        auto it = gained_.find(key);
        out[key] = opening + (it == gained_.end() ? 0 : it->second);
    }
    return out;
}

std::string JourneyLedger::Mismatch() const {
    std::string out;
    for (const auto& [key, expected] : Expected()) {
        const int stored = PlayerPrefs::GetInt(key);
        if (stored == expected) continue;
        if (!out.empty()) out += "; ";
        out += "'" + key + "' is " + std::to_string(stored) + ", the log accounts for " + std::to_string(expected);
    }
    return out;
}

std::string JourneyLedger::Summary() const {
    int products = 0;
    // Adds up units, not purchases: one pack that adds 3 counts as 3.
    for (const auto& [key, n] : gained_) products += n;
    return "coins +" + std::to_string(coinsIn_) + " -" + std::to_string(coinsOut_) + ", diamonds +" +
           std::to_string(diamondsIn_) + " -" + std::to_string(diamondsOut_) + ", products +" +
           std::to_string(products);
}

}  // namespace railsite
