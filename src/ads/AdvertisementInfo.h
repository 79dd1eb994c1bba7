#pragma once
// One candidate network of a game event, with its share of the draw.
#include <string>

#include "ads/AdvertisementType.h"

namespace railsite {

struct AdvertisementInfo {
    AdvertisementType Type = AdvertisementType::NONE;
    /// The document's network name as written.
    std::string RawType;
    /// Share of the event's draw; the shares need not add up to 100.
    int Percentage = 0;
    /// Draw values in [RandomRangeStart, RandomRangeEnd) choose this entry.
    int RandomRangeStart = 0;
    int RandomRangeEnd = 0;
};

}  // namespace railsite
