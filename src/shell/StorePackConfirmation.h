#pragma once
// The store's packs: choosing one asks first, in a dialog that says plainly that this is a test
// purchase and no payment is taken, and only the confirmation runs the pack's grant.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace railsite {

class StorePackConfirmation final : public platform::Behaviour {
public:
    /// The confirmation dialog, hidden until a pack is chosen.
    platform::Ref<platform::GameObject> Dialog;
    /// Its message label.
    platform::Ref<platform::Text> Message;
    /// What each pack gives, as the dialog names it ("20000 coins").
    std::vector<std::string> PackNames;
    /// Each pack's grant operation of the ad facade ("PurchaseCoinsOne", ...).
    std::vector<std::string> Grants;

    static void Reflect(platform::TypeBuilder<StorePackConfirmation>& b);
    /// Reports every pack whose grant is unknown (one error each) and hides the dialog.
    void Start() override;

    /// Opens the dialog for pack `pack`.
    void Ask(int pack);
    /// Runs the asked pack's grant and closes the dialog.
    void Confirm();
    /// Closes the dialog; nothing is granted.
    void Cancel();

    /// True when `grant` names one of the facade's grant operations.
    static bool KnownGrant(const std::string& grant);

private:
    int pending_ = -1;
};

}  // namespace railsite
