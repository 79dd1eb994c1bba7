/*
 * Drives one interstitial from Empty through Loading and Loaded to Showing and back to Empty, with
 * state_ deciding which calls and late callbacks still count. LoadAd and Show give the current
 * AdNetworkSystem lambdas that hold only a weak_ptr, so a pending load or an open overlay does not
 * keep the handle alive. Destroyed is final: callbacks that arrive after it find the wrong state
 * and return.
 */
#include "platform/adnet/AdmobInterstitial.h"

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {
constexpr const char* kNetwork = "Admob";
}

std::shared_ptr<AdmobInterstitial> AdmobInterstitial::Create(std::string adUnitId) {
    // std::make_shared could not reach the private constructor. The shared_ptr made here is what
    // lets weak_from_this work later.
    return std::shared_ptr<AdmobInterstitial>(new AdmobInterstitial(std::move(adUnitId)));
}

void AdmobInterstitial::LoadAd(const AdRequest&) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) {
        Debug::LogWarning("Admob: no ad networks in this run");
        return;
    }
    if (state_ == State::Destroyed) {
        Debug::LogWarning("Admob: LoadAd on a destroyed interstitial");
        return;
    }
    if (state_ != State::Empty) return;
    state_ = State::Loading;
    std::weak_ptr<AdmobInterstitial> weak = weak_from_this();
    auto finish = [weak](bool filled, const char* reason) {
        auto self = weak.lock();
        if (!self || self->state_ != State::Loading) return;
        self->state_ = filled ? State::Loaded : State::Empty;
        if (filled) {
            // The state is already updated and a copy of the handler is called, so the handler may
            // call Show or Destroy, which clears OnAdLoaded, while it runs.
            if (auto cb = self->OnAdLoaded) cb();
        } else if (auto cb = self->OnAdFailedToLoad) {
            cb(reason);
        }
    };
    if (adUnitId_.empty()) {
        // Posted, not called directly, so the state stays Loading until LoadAd has returned.
        system->Post([finish] { finish(false, "Invalid ad unit id"); });
        return;
    }
    system->Load(kNetwork, system->Profile(kNetwork).fillRate,
                 [finish](bool filled) { finish(filled, "No fill"); });
}

void AdmobInterstitial::Show() {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system || state_ != State::Loaded) {
        Debug::LogWarning("Admob: the interstitial is not ready; nothing shown");
        return;
    }
    std::weak_ptr<AdmobInterstitial> weak = weak_from_this();
    const bool shown = system->OpenOverlay(system->OverlayFor(kNetwork), [weak](AdOverlayResult) {
        auto self = weak.lock();
        if (!self || self->state_ != State::Showing) return;
        // Empty before the handler runs, so OnAdClosed can call LoadAd at once.
        self->state_ = State::Empty;
        if (auto cb = self->OnAdClosed) cb();
    });
    // When the overlay does not open, the state stays Loaded and Show can be tried again.
    if (shown) state_ = State::Showing;
}

void AdmobInterstitial::Destroy() {
    state_ = State::Destroyed;
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdClosed = nullptr;
}

}  // namespace platform
