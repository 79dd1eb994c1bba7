#pragma once
// The AdColony SDK stand-in: configured once with an app id and its zones, it loads video
// interstitials per zone on request. A loaded ad expires after a while (OnExpiring, then its
// `expired` flag), and shows once. Events arrive on the main thread a frame or more after the call
// that caused them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Popups the network may put around a video: a notice before it and a thank-you after it.
struct AdColonyAdOptions {
    bool showPrePopup = false;
    bool showPostPopup = false;
};

/// One loaded interstitial of a zone.
struct AdColonyInterstitial {
    std::string zoneId;
    /// Set once the ad has expired; it can no longer be shown.
    bool expired = false;
    AdColonyAdOptions options;
    /// Unique for the run, e.g. 3.
    uint64_t id = 0;
    bool shown = false;
};

class AdColony {
public:
    using Ad = std::shared_ptr<AdColonyInterstitial>;

    /// Configures the SDK for `appId` (e.g. "app1234...") and the zones it may load; an empty app
    /// id or zone list logs an error and leaves it unconfigured. OnConfigurationCompleted follows.
    static void Configure(const std::string& appId, const std::vector<std::string>& zoneIds);
    /// Loads an interstitial of `zoneId`: OnRequestInterstitial with the ad, or
    /// OnRequestInterstitialFailedWithZone (unconfigured SDK, unknown zone, no fill).
    static void RequestInterstitialAd(const std::string& zoneId, const AdColonyAdOptions& options);
    /// Plays `ad` as a full-screen video: OnOpened, then OnClosed when it ends. An expired, shown
    /// or missing ad only logs.
    static void ShowAd(const Ad& ad);

    /// With the configured zone ids.
    static inline std::function<void(const std::vector<std::string>& zoneIds)> OnConfigurationCompleted;
    static inline std::function<void(const Ad& ad)> OnRequestInterstitial;
    static inline std::function<void(const std::string& zoneId)> OnRequestInterstitialFailedWithZone;
    static inline std::function<void(const Ad& ad)> OnOpened;
    static inline std::function<void(const Ad& ad)> OnClosed;
    /// A loaded ad is about to expire.
    static inline std::function<void(const Ad& ad)> OnExpiring;

    /// Back to a fresh process: unconfigured, no handlers.
    static void ResetClassState();
};

}  // namespace platform
