#pragma once
// The Chartboost SDK stand-in. The network is named in the ad settings and is never asked for an
// ad; started, it tries to cache its one location and never fills.
namespace platform {

class Chartboost {
public:
    /// Starts the SDK; its cache attempt fails after a load time, with one log line.
    static void Initialize();
    static bool IsInitialized();

    /// Back to a fresh process: SDK off.
    static void ResetClassState();
};

}  // namespace platform
