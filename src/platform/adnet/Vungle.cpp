/*
 * Caches videos per placement through the AdPlacements object in g and reports to handlers held as
 * static members of Vungle. Init wires onLoaded to Playable and hands each placement to Keep;
 * PlayAd opens the overlay and calls Take, and closing it reports the view, announces the
 * placement as unplayable and calls Keep again. Handlers are copied before they are called, so one
 * may replace itself while running.
 */
#include "platform/adnet/Vungle.h"

#include <algorithm>

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/adnet/AdPlacements.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "Vungle";

struct State {
    bool started = false;
    AdPlacements placements{kNetwork};
};
State g;

void Playable(const std::string& placement, bool playable) {
    if (auto h = Vungle::adPlayableEvent) h(placement, playable);
}

}  // namespace

void Vungle::Init(const std::string& appId, const std::vector<std::string>& placementIds) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system || g.started) return;
    if (appId.empty()) {
        Debug::LogError("Vungle: no app id; the SDK stays off");
        return;
    }
    g.started = true;
    // Set before the Keep calls below, so their loads already have somewhere to report.
    g.placements.onLoaded = &Playable;
    system->Post([] {
        if (auto h = onInitializeEvent) h();
    });
    for (const auto& p : placementIds) {
        if (!p.empty()) g.placements.Keep(p);
    }
}

bool Vungle::IsAdvertAvailable(const std::string& placementId) {
    return g.placements.IsReady(placementId);
}

void Vungle::PlayAd(const std::string& placementId) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system || !IsAdvertAvailable(placementId)) {
        Debug::LogWarning("Vungle: no cached video for placement '" + placementId + "'; nothing played");
        return;
    }
    const AdOverlaySpec spec = system->OverlayFor(kNetwork);
    const double started = system->Now();
    const bool shown =
        system->OpenOverlay(spec, [placementId, started, length = spec.videoSeconds](AdOverlayResult r) {
            AdNetworkSystem* s = AdNetworkSystem::Current();
            VungleAdFinishedEventArgs args;
            args.IsCompletedView = r == AdOverlayResult::Completed;
            // Capped at the video's length, since the overlay may stay up longer. With a length of
            // 15, opening at 100 and closing at 107.5 gives 7.5, and closing at 118 gives 15. The
            // system is fetched anew because it may be gone by then, which gives 0.
            args.TimeWatched = s ? std::min<double>(s->Now() - started, length) : 0.0;
            if (auto h = onAdFinishedEvent) h(placementId, args);
            Playable(placementId, false);
            g.placements.Keep(placementId);
        });
    if (!shown) return;
    g.placements.Take(placementId);
    system->Post([placementId] {
        if (auto h = onAdStartedEvent) h(placementId);
    });
}

void Vungle::ResetClassState() {
    // The event handlers live outside g, so they have to be cleared one by one as well.
    g.started = false;
    g.placements.Clear();
    g.placements.onLoaded = nullptr;
    onAdStartedEvent = nullptr;
    onAdFinishedEvent = nullptr;
    adPlayableEvent = nullptr;
    onInitializeEvent = nullptr;
}

}  // namespace platform
