#pragma once
// The TovrelAd video network stand-in: two placements, "video" (the default: an interstitial video
// that may be skipped after a few seconds) and "rewardedVideo" (a longer video whose reward needs
// it watched to the end). Once initialised it keeps each placement loaded on its own: after a show,
// and a while after a failed load. A show reports its result on the main thread a frame after the
// video closes.
#include <functional>
#include <string>

namespace platform {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult result)> resultCallback;
};

class TovrelAd {
public:
    /// The default placement.
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    /// Starts the SDK for `gameId` (a short decimal id, e.g. "1234567"); an empty id logs an error
    /// and leaves it off.
    static void Initialize(const std::string& gameId);
    static bool isInitialized();
    /// The default placement, or `placementId`, has a video loaded.
    static bool IsReady();
    static bool IsReady(const std::string& placementId);
    /// Shows the default placement, or `placementId` with `options`. Not ready: the result is
    /// Failed. Throws std::logic_error before Initialize, as the network's SDK does.
    static void Show();
    static void Show(const std::string& placementId, const ShowOptions& options);

    /// Back to a fresh process: SDK off, nothing loaded.
    static void ResetClassState();
};

}  // namespace platform
