#pragma once
// The ad networks as the settings document names them. Values are stored and compared as integers.
#include <string_view>

namespace railsite {

enum class AdvertisementType : int {
    NONE = 0,
    Admob = 1,
    Chartboost = 2,
    TovrelAd = 3,
    AppLovin = 4,
    AdColony = 5,
    Vungle = 6,
    IconAd = 7,
};

/// The enumerator's own name ("Admob", "IconAd", "NONE"), as log lines show it.
std::string_view ToString(AdvertisementType type);

}  // namespace railsite
