/*
 * Runs one banner strip through loading, showing and destruction. The load state and the caller's
 * wish to show are stored separately, and Apply combines them, so Show and Hide work before,
 * during or after a load. A failed load returns to empty, which lets LoadAd be called again.
 */
#include "platform/adnet/AdmobBanner.h"

#include "platform/adnet/AdNetworkSystem.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {
constexpr const char* kNetwork = "Admob";
}

std::shared_ptr<AdmobBanner> AdmobBanner::Create(std::string adUnitId, AdSize, AdPosition) {
    auto banner = std::shared_ptr<AdmobBanner>(new AdmobBanner(std::move(adUnitId)));
    if (AdNetworkSystem* system = AdNetworkSystem::Current())
        banner->strip_ = system->CreateBanner(kNetwork, AdBannerPlacement::TopFullWidth);
    return banner;
}

void AdmobBanner::LoadAd(const AdRequest&) {
    AdNetworkSystem* system = AdNetworkSystem::Current();
    if (!system) {
        Debug::LogWarning("Admob: no ad networks in this run");
        return;
    }
    if (state_ != State::Empty) return;
    state_ = State::Loading;
    // A weak reference, so a pending load does not keep a dropped banner alive.
    std::weak_ptr<AdmobBanner> weak = weak_from_this();
    auto finish = [weak](bool filled, const char* reason) {
        auto self = weak.lock();
        if (!self || self->state_ != State::Loading) return;
        self->state_ = filled ? State::Loaded : State::Empty;
        self->Apply();
        if (!filled) {
            // The handler is copied first because it may call Destroy, which clears the member.
            if (auto cb = self->OnAdFailedToLoad) cb(reason);
        }
    };
    // These failures are posted too, so the handler never runs inside LoadAd.
    if (adUnitId_.empty() || !strip_) {
        system->Post([finish, noUnit = adUnitId_.empty()] {
            finish(false, noUnit ? "Invalid ad unit id" : "Internal error");
        });
        return;
    }
    system->Load(kNetwork, system->Profile(kNetwork).bannerFillRate,
                 [finish](bool filled) { finish(filled, "No fill"); });
}

void AdmobBanner::Show() {
    visible_ = true;
    Apply();
}

void AdmobBanner::Hide() {
    visible_ = false;
    Apply();
}

void AdmobBanner::Destroy() {
    // This state makes a pending answer be ignored and later LoadAd calls do nothing.
    state_ = State::Destroyed;
    OnAdFailedToLoad = nullptr;
    if (strip_) platform::Destroy(strip_.Get());
    strip_.Reset();
}

bool AdmobBanner::IsOnScreen() const {
    return strip_ && strip_->activeSelf();
}

void AdmobBanner::Apply() {
    if (strip_) strip_->SetActive(state_ == State::Loaded && visible_);
}

}  // namespace platform
