#include "platform/adnet/Vungle.h"

#include <algorithm>
#include <map>

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "Vungle";
// Real seconds before the SDK tries again to cache a placement whose load failed.
constexpr float kRecacheSeconds = 30.0f;

enum class Cache { Loading, Ready, Playing, Idle };

struct State {
    bool started = false;
    std::map<std::string, Cache> placements;
};
State g;

void Playable(const std::string& placement, bool playable) {
    if (auto h = Vungle::adPlayableEvent) h(placement, playable);
}

void CacheOne(const std::string& placement) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) return;
    g.placements[placement] = Cache::Loading;
    system->Load(kNetwork, system->Profile(kNetwork).fillRate, [placement](bool filled) {
        auto it = g.placements.find(placement);
        if (it == g.placements.end() || it->second != Cache::Loading) return;
        it->second = filled ? Cache::Ready : Cache::Idle;
        Playable(placement, filled);
        if (filled) return;
        if (AdNetworkSystem* s = AdNetworkSystem::Current())
            s->After(kRecacheSeconds, [placement] {
                auto again = g.placements.find(placement);
                if (again != g.placements.end() && again->second == Cache::Idle) CacheOne(placement);
            });
    });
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
    system->Post([] {
        if (auto h = onInitializeEvent) h();
    });
    for (const auto& p : placementIds) {
        if (!p.empty()) CacheOne(p);
    }
}

bool Vungle::IsAdvertAvailable(const std::string& placementId) {
    auto it = g.placements.find(placementId);
    return it != g.placements.end() && it->second == Cache::Ready;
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
            args.TimeWatched = s ? std::min<double>(s->Now() - started, length) : 0.0;
            if (auto h = onAdFinishedEvent) h(placementId, args);
            Playable(placementId, false);
            CacheOne(placementId);
        });
    if (!shown) return;
    g.placements[placementId] = Cache::Playing;
    system->Post([placementId] {
        if (auto h = onAdStartedEvent) h(placementId);
    });
}

void Vungle::ResetClassState() {
    g = State{};
    onAdStartedEvent = nullptr;
    onAdFinishedEvent = nullptr;
    adPlayableEvent = nullptr;
    onInitializeEvent = nullptr;
}

}  // namespace platform
