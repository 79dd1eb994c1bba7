#pragma once
// An Admob interstitial (stand-in): loading takes a while and may fail; a loaded ad shows once, as
// a full-screen still ad, and closing it reports OnAdClosed. Events arrive on the main thread, a
// frame or more after the call that caused them, and only while the handle is alive and not
// destroyed.
#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/Admob.h"

namespace platform {

class AdmobInterstitial final : public std::enable_shared_from_this<AdmobInterstitial> {
public:
    /// An interstitial for the ad unit `adUnitId` (e.g. "ca-app-pub-.../..."), empty until loaded.
    static std::shared_ptr<AdmobInterstitial> Create(std::string adUnitId);

    std::function<void()> OnAdLoaded;
    /// With the network's reason, e.g. "No fill".
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdClosed;

    /// Starts loading an ad; ignored while one is loading or loaded.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_ == State::Loaded; }
    /// Shows the loaded ad; without one it only logs.
    void Show();
    /// Ends the handle: no more loads, shows or events.
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }

private:
    enum class State { Empty, Loading, Loaded, Showing, Destroyed };
    explicit AdmobInterstitial(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

    std::string adUnitId_;
    State state_ = State::Empty;
};

}  // namespace platform
