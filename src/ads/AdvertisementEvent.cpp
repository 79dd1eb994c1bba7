#include "ads/AdvertisementEvent.h"

#include <algorithm>
#include <climits>
#include <cstdint>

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

}  // namespace railsite
