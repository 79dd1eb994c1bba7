/*
 * Keeps a state per placement and moves it from loading to ready or idle as AdNetworkSystem
 * answers; an idle one retries on a timer, while a shown one waits for the next Keep.
 */
#include "platform/adnet/AdPlacements.h"

#include "platform/adnet/AdNetworkSystem.h"

namespace platform {

void AdPlacements::Keep(const std::string& placement) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) return;
    auto it = slots_.find(placement);
    if (it != slots_.end() && (it->second == Slot::Loading || it->second == Slot::Ready)) return;
    slots_[placement] = Slot::Loading;
    system->Load(network_, system->Profile(network_).fillRate,
                 [this, placement](bool filled) { Loaded(placement, filled); });
}

void AdPlacements::Loaded(const std::string& placement, bool filled) {
    auto it = slots_.find(placement);
    // An answer that finds no loading slot, as after Clear, is dropped.
    if (it == slots_.end() || it->second != Slot::Loading) return;
    it->second = filled ? Slot::Ready : Slot::Idle;
    // Calling a copy lets the handler replace onLoaded while it runs.
    if (auto cb = onLoaded) cb(placement, filled);
    if (filled) return;
    if (AdNetworkSystem* system = AdNetworkSystem::Current()) {
        system->After(kRetrySeconds, [this, placement] {
            auto again = slots_.find(placement);
            // The retry applies only if the slot is still idle, so a Keep made meanwhile is not
            // doubled.
            if (again != slots_.end() && again->second == Slot::Idle) Keep(placement);
        });
    }
}

bool AdPlacements::IsReady(const std::string& placement) const {
    auto it = slots_.find(placement);
    return it != slots_.end() && it->second == Slot::Ready;
}

void AdPlacements::Take(const std::string& placement) {
    slots_[placement] = Slot::Showing;
}

}  // namespace platform
