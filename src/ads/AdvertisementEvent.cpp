#include "ads/AdvertisementEvent.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Maths.h"
#include "platform/prefs/PlayerPrefs.h"

namespace railsite {

void AdvertisementEvent::RefreshAdvertisementRandomRangeLimits() {
    // Summed wide and held inside int: a document may give shares whose sum does not fit.
    auto clampToInt = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
    int64_t total = 0;
    for (AdvertisementInfo& info : Advertisements) {
        info.RandomRangeStart = clampToInt(total);
        total = std::clamp<int64_t>(total + info.Percentage, INT_MIN, INT_MAX);
        info.RandomRangeEnd = clampToInt(total);
    }
    MaximumPercentage = clampToInt(total);
}

bool AdvertisementEvent::TestExistenceOfAdvertisement(AdvertisementType type) const {
    return std::any_of(Advertisements.begin(), Advertisements.end(),
                       [type](const AdvertisementInfo& info) { return info.Type == type; });
}

AdvertisementType AdvertisementEvent::GetRandomAdTypeShownThisTime() {
    using platform::Debug;
    // A drawn icon ad starts the whole choice again. Without a skip count to end that, an event
    // whose only drawable entries are icon ads would draw for ever: it is caught at once, and any
    // other event still stops after kMaxDrawRounds.
    const bool interstitialDrawable =
        std::any_of(Advertisements.begin(), Advertisements.end(), [](const AdvertisementInfo& info) {
            return info.Type != AdvertisementType::IconAd && info.RandomRangeEnd > info.RandomRangeStart;
        });
    const std::string key = std::string(ToString(DefinedName)) + "SkipCount";
    for (int round = 0; round < kMaxDrawRounds; ++round) {
        if (SkipCount != 0) {
            const int counted = platform::PlayerPrefs::GetInt(key, 0) + 1;
            if (SkipCount < counted) {
                Debug::Log("Have To Skip Ad " + std::to_string(SkipCount) + " Times");
                platform::PlayerPrefs::SetInt(key, 0);
            } else {
                platform::PlayerPrefs::SetInt(key, counted);
                return AdvertisementType::NONE;
            }
        }
        // No draw from an empty range: an event without entries or shares shows nothing.
        if (MaximumPercentage <= 0) return AdvertisementType::NONE;
        const int r = platform::Random::Range(0, MaximumPercentage);
        if (Advertisements.size() == 1 && Advertisements[0].Type == AdvertisementType::IconAd) {
            Debug::Log("Selection Screen None");
            return AdvertisementType::NONE;
        }
        bool drawAgain = false;
        for (const AdvertisementInfo& info : Advertisements) {
            Debug::Log("Advertisement " + std::string(ToString(info.Type)));
            if (r < info.RandomRangeStart || r >= info.RandomRangeEnd) continue;
            if (info.Type != AdvertisementType::IconAd) {
                Debug::Log("Random Number Was " + std::to_string(r) + " And Generating Ad " +
                           std::string(ToString(info.Type)));
                return info.Type;
            }
            Debug::Log("Was Selection Icon Ad, Looping Again");
            drawAgain = true;
            break;
        }
        if (!drawAgain) return AdvertisementType::NONE;
        // A skip count below 1 never skips, so it cannot end the redraw either.
        if (SkipCount <= 0 && !interstitialDrawable) break;
    }
    Debug::Log("Event " + RawName + " draws only icon ads here; no interstitial this time");
    return AdvertisementType::NONE;
}

}  // namespace railsite
