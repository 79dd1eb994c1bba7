/*
 * Simulates a video ad network on top of AdNetworkSystem, which supplies the delays, the fill rate
 * and the overlay. Configure must finish before a request can succeed; a loaded ad then goes to
 * the game through OnRequestInterstitial and comes back through ShowAd. The configuration and the
 * id counter live in one file-wide state, while the ad object itself carries whether it was shown
 * or has expired.
 */
#include "platform/adnet/AdColony.h"

#include <algorithm>

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr const char* kNetwork = "AdColony";

struct State {
    bool configured = false;
    std::vector<std::string> zones;
    uint64_t lastAdId = 0;
};
State g;

/// Calls the handler as it stands when the event arrives (the game may replace it meanwhile).
template <class Handler, class... Args>
void Raise(const Handler& handler, const Args&... args) {
    // The copy keeps the callable alive while it runs, even if the handler assigns a new one to
    // its own event. An unset event is skipped.
    if (auto h = handler) h(args...);
}

}  // namespace

void AdColony::Configure(const std::string& appId, const std::vector<std::string>& zoneIds) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) return;
    if (appId.empty() || zoneIds.empty()) {
        Debug::LogError(std::string("AdColony: configuration needs an app id and at least one zone; ") +
                        "the SDK stays unconfigured");
        return;
    }
    // Setting up always succeeds; it only takes the time of a load.
    system->Load(kNetwork, 1.0f, [zoneIds](bool) {
        // The state is set before the event, so a handler can request an ad at once. Until the
        // first configuration gets here, requests fail.
        g.configured = true;
        g.zones = zoneIds;
        Raise(OnConfigurationCompleted, zoneIds);
    });
}

void AdColony::RequestInterstitialAd(const std::string& zoneId, const AdColonyAdOptions& options) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) return;
    const bool known = std::find(g.zones.begin(), g.zones.end(), zoneId) != g.zones.end();
    if (!g.configured || !known) {
        system->Post([zoneId] { Raise(OnRequestInterstitialFailedWithZone, zoneId); });
        return;
    }
    system->Load(kNetwork, system->Profile(kNetwork).fillRate, [zoneId, options](bool filled) {
        if (!filled) {
            Raise(OnRequestInterstitialFailedWithZone, zoneId);
            return;
        }
        auto ad = std::make_shared<AdColonyInterstitial>();
        ad->zoneId = zoneId;
        ad->options = options;
        ad->id = ++g.lastAdId;
        Raise(OnRequestInterstitial, ad);
        // Looked up afresh, as the system seen at request time may be gone by now. With a life of
        // 0 no expiry timer is started.
        AdNetworkSystem* now = AdNetworkSystem::Current();
        const float life = now ? now->Profile(kNetwork).expireSeconds : 0.0f;
        if (life <= 0.0f) return;
        // The timer holds no ownership: if the game drops the ad first, lock() gives null and
        // OnExpiring is not raised.
        std::weak_ptr<AdColonyInterstitial> weak = ad;
        now->After(life, [weak] {
            auto expiring = weak.lock();
            if (!expiring || expiring->shown) return;
            // Handlers still see `expired` as false during this event.
            Raise(OnExpiring, expiring);
            expiring->expired = true;
        });
    });
}

void AdColony::ShowAd(const Ad& ad) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system || !ad || ad->expired || ad->shown) {
        Debug::LogWarning("AdColony: that ad cannot be shown (missing, expired or already shown)");
        return;
    }
    AdOverlaySpec spec = system->OverlayFor(kNetwork);
    if (ad->options.showPrePopup) spec.caption = "A short video, then back to the game";
    if (ad->options.showPostPopup) spec.finishedText = "Thanks for watching!";
    Ad shown = ad;
    // A refused overlay leaves `shown` false, so the same ad can be tried again. The captured
    // pointer keeps the ad alive for OnClosed even if the game lets go of it.
    if (!system->OpenOverlay(spec, [shown](AdOverlayResult) { Raise(OnClosed, shown); })) return;
    ad->shown = true;
    system->Post([shown] { Raise(OnOpened, shown); });
}

void AdColony::ResetClassState() {
    g = State{};
    OnConfigurationCompleted = nullptr;
    OnRequestInterstitial = nullptr;
    OnRequestInterstitialFailedWithZone = nullptr;
    OnOpened = nullptr;
    OnClosed = nullptr;
    OnExpiring = nullptr;
}

}  // namespace platform
