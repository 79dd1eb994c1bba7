#pragma once
// The Vungle SDK stand-in: started with an app id and its placements, it caches one video per
// placement on its own, again after each play and, after a failed load, a while later. Events
// arrive on the main thread a frame or more after what caused them.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct VungleAdFinishedEventArgs {
    /// The video ran to its end.
    bool IsCompletedView = false;
    /// Real seconds of it that were watched, e.g. 15.
    double TimeWatched = 0.0;
};

class Vungle {
public:
    /// Starts the SDK for `appId` and begins caching `placementIds`; an empty app id logs an error
    /// and leaves it off. onInitializeEvent follows, then adPlayableEvent per placement.
    static void Init(const std::string& appId, const std::vector<std::string>& placementIds);
    /// A video of `placementId` is cached.
    static bool IsAdvertAvailable(const std::string& placementId);
    /// Plays the cached video of `placementId` full-screen; without one it only logs.
    static void PlayAd(const std::string& placementId);

    static inline std::function<void(const std::string& placementId)> onAdStartedEvent;
    static inline std::function<void(const std::string& placementId, const VungleAdFinishedEventArgs& args)>
        onAdFinishedEvent;
    /// Whenever a placement's availability changes.
    static inline std::function<void(const std::string& placementId, bool playable)> adPlayableEvent;
    static inline std::function<void()> onInitializeEvent;

    /// Back to a fresh process: SDK off, nothing cached, no handlers.
    static void ResetClassState();
};

}  // namespace platform
