#pragma once
// What the bot's journey was told it got and paid, from the lines the game writes to its log as it
// grants gifts, rewards, test packs and purchases, and what became of the ads the game asked for.
// At the end of the journey the store must hold exactly the balances and owned counts it started
// with plus that account: a grant that is logged but not stored, or stored twice, shows up here.
#include <map>
#include <string>


namespace railsite {

class JourneyLedger {
public:
    /// Counts of the ad requests of the journey, as the log tells them.
    struct AdCounts {
        int requested = 0;  // game events that asked for an ad
        int none = 0;       // of those, the ones whose choice gave no ad (skip counts, no entries)
        int paced = 0;      // refused because the last ad was too recent
        int failedOver = 0; // a network that could not show handed on to the next
    };

    /// Starts listening to the log and takes the store's balances and owned counts as the opening.
    JourneyLedger();
    ~JourneyLedger();
    JourneyLedger(const JourneyLedger&) = delete;
    JourneyLedger& operator=(const JourneyLedger&) = delete;

    /// Takes one line of the log into account (the listener gives it every line; a log written
    /// earlier can be read back through it too).
    void Read(const std::string& text);
    /// What the store should hold: the opening plus what was granted and spent, by key
    /// ("TotalCoins", "TotalDiamonds", "Product" + id).
    std::map<std::string, int> Expected() const;
    /// Empty when the store holds what Expected() says; else, key by key, what differs.
    std::string Mismatch() const;
    /// One line: coins and diamonds granted and spent, products gained.
    std::string Summary() const;

    const AdCounts& ads() const { return ads_; }
    int coinsGranted() const { return coinsIn_; }
    int coinsSpent() const { return coinsOut_; }

private:
    void Received(const std::string& what);

    int listener_ = -1;
    int openingCoins_ = 0, openingDiamonds_ = 0;
    std::map<std::string, int> openingOwned_;  // by preference key
    int coinsIn_ = 0, coinsOut_ = 0, diamondsIn_ = 0, diamondsOut_ = 0;
    std::map<std::string, int> gained_;  // owned counts gained, by preference key
    // A purchase asked for and not yet refused or granted: product id, price, paid in diamonds.
    struct Pending {
        int product = -1;
        int price = 0;
        bool diamonds = false;
    } pending_;
    AdCounts ads_;
    bool askedAd_ = false;  // an ad was asked for by game event; the choice is not named yet
};

}  // namespace railsite
