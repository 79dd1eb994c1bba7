/*
 * Reports start-up by posting the callback to the current AdNetworkSystem; without a system it
 * only logs, and the callback never runs.
 */
#include "platform/adnet/Admob.h"

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/core/Debug.h"

namespace platform {

void Admob::Initialize(std::function<void()> onInitialized) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) {
        Debug::LogWarning("Admob: no ad networks in this run");
        return;
    }
    if (onInitialized) system->Post(std::move(onInitialized));
}

}  // namespace platform
