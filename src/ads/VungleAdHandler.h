#pragma once
// The ad layer's side of the Vungle network: it starts the SDK with the application's ids and
// plays the one placement the application uses.
namespace railsite {

class VungleAdHandler {
public:
    /// Starts the SDK with VUNGLE_APP_ID_ANDROID and its placement; the SDK's events only log.
    static void Initialize();
    /// A video of VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID is cached.
    static bool HasCachedAd();
    static void ShowVideoAd();
};

}  // namespace railsite
