#include "platform/adnet/TovrelAd.h"

#include <map>
#include <stdexcept>

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "TovrelAd";
// Real seconds before the SDK tries again to load a placement whose load failed.
constexpr float kReloadSeconds = 30.0f;

enum class Slot { Loading, Ready, Showing, Idle };

struct State {
    bool started = false;
    std::map<std::string, Slot> placements;
};
State g;

bool Known(const std::string& placement) {
    return placement == TovrelAd::kDefaultPlacement || placement == TovrelAd::kRewardedPlacement;
}

void LoadOne(const std::string& placement) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) return;
    g.placements[placement] = Slot::Loading;
    system->Load(kNetwork, system->Profile(kNetwork).fillRate, [placement](bool filled) {
        auto it = g.placements.find(placement);
        if (it == g.placements.end() || it->second != Slot::Loading) return;
        it->second = filled ? Slot::Ready : Slot::Idle;
        if (filled) return;
        if (AdNetworkSystem* s = AdNetworkSystem::Current())
            s->After(kReloadSeconds, [placement] {
                auto again = g.placements.find(placement);
                if (again != g.placements.end() && again->second == Slot::Idle) LoadOne(placement);
            });
    });
}

}  // namespace

void TovrelAd::Initialize(const std::string& gameId) {
    if (!AdNetworkSystem::Current() || g.started) return;
    if (gameId.empty()) {
        Debug::LogError("TovrelAd: no game id; the SDK stays off");
        return;
    }
    g.started = true;
    LoadOne(kDefaultPlacement);
    LoadOne(kRewardedPlacement);
}

bool TovrelAd::isInitialized() {
    return g.started;
}

bool TovrelAd::IsReady() {
    return IsReady(kDefaultPlacement);
}

bool TovrelAd::IsReady(const std::string& placementId) {
    auto it = g.placements.find(placementId);
    return it != g.placements.end() && it->second == Slot::Ready;
}

void TovrelAd::Show() {
    Show(kDefaultPlacement, ShowOptions{});
}

void TovrelAd::Show(const std::string& placementId, const ShowOptions& options) {
    if (!g.started) throw std::logic_error("TovrelAd: Show was called before Initialize");
    AdNetworkSystem* system = AdNetworkSystem::Current();
    auto result = options.resultCallback;
    auto report = [result](ShowResult r) {
        if (result) result(r);
    };
    if (!system) return;
    if (!Known(placementId) || !IsReady(placementId)) {
        Debug::LogWarning("TovrelAd: placement '" + placementId + "' is not ready");
        system->Post([report] { report(ShowResult::Failed); });
        return;
    }
    AdOverlaySpec spec = system->OverlayFor(kNetwork);
    if (placementId == kRewardedPlacement) {
        spec.videoSeconds = system->Profile(kNetwork).rewardedVideoSeconds;
        spec.caption = "Rewarded video: watch to the end for the reward";
    }
    const bool shown = system->OpenOverlay(spec, [placementId, report](AdOverlayResult r) {
        report(r == AdOverlayResult::Completed ? ShowResult::Finished : ShowResult::Skipped);
        LoadOne(placementId);
    });
    if (!shown) {
        system->Post([report] { report(ShowResult::Failed); });
        return;
    }
    g.placements[placementId] = Slot::Showing;
}

void TovrelAd::ResetClassState() {
    g = State{};
}

}  // namespace platform
