/*
 * Runs two fixed placements whose loading is left to the AdPlacements object in g. Initialize
 * hands both to Keep; Show checks readiness, opens the overlay and calls Take, and the overlay's
 * close callback reports the result and calls Keep again for the next video. Failures found in
 * Show are posted, so the caller's callback does not run inside Show.
 */
#include "platform/adnet/TovrelAd.h"

#include <stdexcept>

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/adnet/AdPlacements.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "TovrelAd";

struct State {
    bool started = false;
    AdPlacements placements{kNetwork};
};
State g;

bool Known(const std::string& placement) {
    return placement == TovrelAd::kDefaultPlacement || placement == TovrelAd::kRewardedPlacement;
}

}  // namespace

void TovrelAd::Initialize(const std::string& gameId) {
    // Without a system the SDK stays unstarted, so a later Show throws.
    if (!AdNetworkSystem::Current() || g.started) return;
    if (gameId.empty()) {
        Debug::LogError("TovrelAd: no game id; the SDK stays off");
        return;
    }
    g.started = true;
    g.placements.Keep(kDefaultPlacement);
    g.placements.Keep(kRewardedPlacement);
}

bool TovrelAd::isInitialized() {
    return g.started;
}

bool TovrelAd::IsReady() {
    return IsReady(kDefaultPlacement);
}

bool TovrelAd::IsReady(const std::string& placementId) {
    return g.placements.IsReady(placementId);
}

void TovrelAd::Show() {
    Show(kDefaultPlacement, ShowOptions{});
}

void TovrelAd::Show(const std::string& placementId, const ShowOptions& options) {
    if (!g.started) throw std::logic_error("TovrelAd: Show was called before Initialize");
    AdNetworkSystem* system = AdNetworkSystem::Current();
    auto result = options.resultCallback;
    // Holds its own copy of the callback, since `options` is only a reference and the overlay
    // closes long after Show returns. An empty callback is allowed.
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
    // Only the rewarded placement replaces the network's usual video length and caption.
    if (placementId == kRewardedPlacement) {
        spec.videoSeconds = system->Profile(kNetwork).rewardedVideoSeconds;
        spec.caption = "Rewarded video: watch to the end for the reward";
    }
    const bool shown = system->OpenOverlay(spec, [placementId, report](AdOverlayResult r) {
        // Anything but Completed counts as Skipped, so a reward should depend on Finished alone.
        report(r == AdOverlayResult::Completed ? ShowResult::Finished : ShowResult::Skipped);
        g.placements.Keep(placementId);
    });
    if (!shown) {
        // Take is not reached here, so the loaded video is not used up.
        system->Post([report] { report(ShowResult::Failed); });
        return;
    }
    g.placements.Take(placementId);
}

void TovrelAd::ResetClassState() {
    g = State{};
}

}  // namespace platform
