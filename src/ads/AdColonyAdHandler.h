#pragma once
// The ad layer's side of the AdColony network: it listens to the SDK's events, configures it with
// the application's ids and keeps one interstitial of the interstitial zone loaded.
#include <memory>

#include "platform/core/Component.h"

namespace platform {
struct AdColonyInterstitial;
}

namespace railsite {

class AdColonyAdHandler final : public platform::Behaviour {
public:
    /// Subscribes to the SDK's events (each logs a line; see the .cpp for what else they do).
    static void InitializeAdColony();
    /// Configures the SDK with Constants::AppID and the interstitial and currency zones. Only the
    /// ids go to the network: no user profile is made up and sent along.
    static void ConfigureAds();
    /// Loads an interstitial of the interstitial zone.
    static void RequestAdInter();
    /// An interstitial is loaded and can still be shown (not expired, not shown yet).
    static bool HasPreloadedInter();
    /// Shows the loaded interstitial, or asks for one when there is none.
    static void PlayAd();

    /// A scene may carry the handler: it sets the network up when it starts.
    void Start() override;

    static void ResetClassState();

private:
    static inline std::shared_ptr<platform::AdColonyInterstitial> ad_;
};

}  // namespace railsite
