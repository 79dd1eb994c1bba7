#pragma once
// How one ad network's stand-in behaves: how often a load fills, how long it takes, and what its
// full-screen ad looks like. Read from <assets>/resources/AdNetworks.json so that fill rates and
// timings can be tuned (or made hostile, for tests) without a build.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AdNetworkProfile {
    /// The network's name as the ad layer writes it ("Admob", "AppLovin", "AdColony", "Vungle",
    /// "TovrelAd", "Chartboost").
    std::string name;
    /// Chance that one load of an ad fills, 0..1 (0.8 typical; 0 never fills).
    float fillRate = 0.8f;
    /// Real seconds one load takes, drawn uniformly from [min, max], e.g. 1.5 to 4.
    float loadSecondsMin = 1.0f;
    float loadSecondsMax = 3.0f;
    /// Real seconds before a still (non-video) ad offers its close button, usually 3.
    float closeAfterSeconds = 3.0f;
    /// Length of the network's video ads in real seconds; 0 means its ads are still pictures.
    float videoSeconds = 0.0f;
    /// Real seconds into a video before it offers to skip, e.g. 5; negative: never.
    float skipAfterSeconds = 5.0f;
    /// Length of a rewarded video in real seconds (networks with a rewarded placement), e.g. 20.
    float rewardedVideoSeconds = 20.0f;
    /// Chance that a banner load fills, 0..1.
    float bannerFillRate = 0.9f;
    /// Real seconds a loaded ad stays valid before it expires; 0: it never does.
    float expireSeconds = 0.0f;

    /// The profiles of the six networks the stand-ins know, with their built-in values.
    static std::vector<AdNetworkProfile> Defaults();
    /// Reads a profiles file: {"networks": {"Admob": {"fillRate": 0.85, "loadSeconds": [1.5, 4]},
    /// ...}}. A network or key left out keeps its built-in value. Values are checked (rates in
    /// 0..1, times finite and not negative, min <= max); an unknown network or key is a fault. On
    /// any fault `error` names the file and the place, and false is returned with `out` untouched.
    static bool LoadFile(const std::string& path, std::vector<AdNetworkProfile>& out, std::string& error);
    /// The same for a text already read (`path` only names it in errors).
    static bool Parse(std::string_view text, const std::string& path, std::vector<AdNetworkProfile>& out,
                      std::string& error);
};

}  // namespace platform
