#pragma once
// The Admob SDK stand-in's start-up. Its ads are AdmobInterstitial and AdmobBanner.
#include <functional>

namespace platform {

/// The targeting of one ad load; the game asks with the default one.
struct AdRequest {};

class Admob {
public:
    /// Starts the SDK; `onInitialized` runs on the main thread a moment later.
    static void Initialize(std::function<void()> onInitialized);
};

}  // namespace platform
