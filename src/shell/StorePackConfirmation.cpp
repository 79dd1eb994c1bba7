/*
 * Holds a purchase between question and answer in pending_, the index of the asked pack, or -1
 * when none is waiting. Ask checks the pack, sets pending_ and shows the dialog; Confirm looks the
 * pack's grant up by name in a fixed table and runs it; Cancel clears pending_ and hides the
 * dialog, and Confirm ends through it too. Grants decides which packs exist, while PackNames
 * supplies wording only.
 */
#include "shell/StorePackConfirmation.h"

#include <map>

#include "ads/AdInitializer.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

namespace railsite {

using platform::Debug;

namespace {
// Links the grant names held in Grants to the functions they run. Start, Ask and Confirm all
// depend on it, so a new grant needs an entry here before a pack can use it.
const std::map<std::string, void (*)()>& GrantTable() {
    static const std::map<std::string, void (*)()> table = {
        {"PurchaseCoinsOne", &AdInitializer::PurchaseCoinsOne},
        {"PurchaseCoinsTwo", &AdInitializer::PurchaseCoinsTwo},
        {"PurchaseCoinsThree", &AdInitializer::PurchaseCoinsThree},
        {"PurchaseCoinsFour", &AdInitializer::PurchaseCoinsFour},
        {"PurchaseCoinsFive", &AdInitializer::PurchaseCoinsFive},
        {"PurchaseDiamondsOne", &AdInitializer::PurchaseDiamondsOne},
        {"PurchaseDiamondsTwo", &AdInitializer::PurchaseDiamondsTwo},
        {"PurchaseDiamondsThree", &AdInitializer::PurchaseDiamondsThree},
        {"PurchaseDiamondsFour", &AdInitializer::PurchaseDiamondsFour},
        {"PurchaseDiamondsFive", &AdInitializer::PurchaseDiamondsFive},
        // -- ads: the remove-ads pack --
        {"DisableAllAds", &AdInitializer::DisableAllAds},
    };
    return table;
}
}  // namespace

void StorePackConfirmation::Reflect(platform::TypeBuilder<StorePackConfirmation>& b) {
    b.Field("Dialog", &StorePackConfirmation::Dialog)
        .Field("Message", &StorePackConfirmation::Message)
        .Field("PackNames", &StorePackConfirmation::PackNames)
        .Field("Grants", &StorePackConfirmation::Grants);
    b.Method("Ask", &StorePackConfirmation::Ask);
    b.Method("Confirm", &StorePackConfirmation::Confirm);
    b.Method("Cancel", &StorePackConfirmation::Cancel);
}

bool StorePackConfirmation::KnownGrant(const std::string& grant) {
    return GrantTable().count(grant) > 0;
}

void StorePackConfirmation::Start() {
    for (size_t i = 0; i < Grants.size(); ++i) {
        if (!KnownGrant(Grants[i]))
            Debug::LogError("StorePackConfirmation: pack " + std::to_string(i) + " names no grant '" +
                            Grants[i] + "'");
    }
    if (platform::GameObject* dialog = Dialog.Get()) dialog->SetActive(false);
}

void StorePackConfirmation::Ask(int pack) {
    // The checks come before pending_ is set, so a pending index has a grant in the table and
    // Confirm's at() does not throw as long as Grants is left unchanged. With three packs, 3 is
    // refused.
    if (pack < 0 || pack >= static_cast<int>(Grants.size()) ||
        !KnownGrant(Grants[static_cast<size_t>(pack)])) {
        Debug::LogError("StorePackConfirmation: no pack " + std::to_string(pack));
        return;
    }
    pending_ = pack;
    // PackNames may be shorter than Grants.
    const std::string what =
        pack < static_cast<int>(PackNames.size()) ? PackNames[static_cast<size_t>(pack)] : "the pack";
    if (platform::Text* message = Message.Get())
        message->text = "This is a test purchase: no payment is taken. Add " + what + " to your wallet?";
    if (platform::GameObject* dialog = Dialog.Get()) dialog->SetActive(true);
}

void StorePackConfirmation::Confirm() {
    // Without a pending pack a press only closes the dialog; since Cancel resets pending_, a
    // second press grants nothing more.
    if (pending_ >= 0) {
        const std::string& grant = Grants[static_cast<size_t>(pending_)];
        // The pack's name says what it adds, so the log alone accounts for the wallet.
        const size_t pack = static_cast<size_t>(pending_);
        Debug::Log("Test purchase: " + grant + (pack < PackNames.size() ? ", " + PackNames[pack] : std::string()));
        GrantTable().at(grant)();
    }
    Cancel();
}

void StorePackConfirmation::Cancel() {
    pending_ = -1;
    if (platform::GameObject* dialog = Dialog.Get()) dialog->SetActive(false);
}

}  // namespace railsite
