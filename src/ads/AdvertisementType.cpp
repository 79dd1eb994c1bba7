/*
 * Maps each listed network value to its fixed name, as a view of a string literal that stays valid
 * for the whole run.
 */
#include "ads/AdvertisementType.h"

namespace railsite {

std::string_view ToString(AdvertisementType type) {
    switch (type) {
        case AdvertisementType::NONE: return "NONE";
        case AdvertisementType::Admob: return "Admob";
        case AdvertisementType::Chartboost: return "Chartboost";
        case AdvertisementType::TovrelAd: return "TovrelAd";
        case AdvertisementType::AppLovin: return "AppLovin";
        case AdvertisementType::AdColony: return "AdColony";
        case AdvertisementType::Vungle: return "Vungle";
        case AdvertisementType::IconAd: return "IconAd";
    }
    // Reached only by a value without a case above, such as an out-of-range cast; the result then
    // looks the same as a real NONE.
    return "NONE";
}

}  // namespace railsite
