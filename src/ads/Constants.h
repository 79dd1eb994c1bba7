#pragma once
// The AdColony network's identifiers as the ad layer uses them. The app and interstitial zone ids
// come from the identifiers asset when the networks are initialised; the currency zone keeps its
// built-in value.
#include <string>

namespace railsite {

class Constants {
public:
    static inline std::string AppID = "app00000000000000000";
    static inline std::string InterstitialZoneID = "vz00000000000000000";
    /// The rewarded (virtual currency) zone, 24 characters.
    static inline std::string CurrencyZoneID = "vz0000000000000000000000";

    static void ResetClassState();
};

}  // namespace railsite
