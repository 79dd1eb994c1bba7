#pragma once
// The AppLovin SDK stand-in: one interstitial slot and one banner, with their events sent as text
// messages ("INTERLOADED", "INTERLOADFAILED", "INTERSHOWN", "INTERCLOSED", "BANNERLOADED",
// "LOADBANNERFAILED") to the method onAppLovinEventReceived of a receiver object found by name,
// on the main thread a frame or more later. Without an SDK key the SDK does not start, and every
// load fails.
#include <string>

#include "platform/adnet/AdBanner.h"

namespace platform {

class AppLovin {
public:
    /// The application's SDK key, from the publisher's brand (e.g. an 86-character key).
    static void SetSdkKey(const std::string& key);
    /// Starts the SDK with the key set before; an empty key logs an error and leaves it off.
    static void InitializeSdk();
    /// Loads an interstitial into the slot; ignored while one is loading or loaded.
    static void PreloadInterstitial();
    static bool HasPreloadedInterstitial();
    /// Shows the preloaded interstitial; without one it only logs.
    static void ShowInterstitial();

    /// Where the banner goes; set before showing it.
    static void SetAdPosition(AdBannerPlacement placement);
    /// Shows the banner, loading it first when it is not loaded (a failed load is tried again on
    /// the next call).
    static void ShowAd();
    static void HideAd();
    /// The banner is on screen (tests).
    static bool IsBannerOnScreen();

    /// Events go to the active object of this name (nothing is sent while there is none).
    static void SetEventReceiver(const std::string& objectName);

    /// Back to a fresh process: SDK off, nothing loaded, no banner, no receiver.
    static void ResetClassState();
};

}  // namespace platform
