/*
 * Starts the network once, requests a single ad from AdNetworkSystem and does nothing with the
 * result but log it.
 */
#include "platform/adnet/Chartboost.h"

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {
constexpr const char* kNetwork = "Chartboost";
bool g_started = false;
}  // namespace

void Chartboost::Initialize() {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system || g_started) return;
    // Set whatever the load brings, so a second Initialize requests nothing; without a system it
    // stays false and a later call can still start.
    g_started = true;
    system->Load(kNetwork, system->Profile(kNetwork).fillRate, [](bool filled) {
        Debug::Log(filled ? "Chartboost: cached an ad at location Default (it is never shown)"
                          : "Chartboost: no ad to cache at location Default");
    });
}

bool Chartboost::IsInitialized() {
    return g_started;
}

void Chartboost::ResetClassState() {
    g_started = false;
}

}  // namespace platform
