#pragma once
// A game event of the settings document: which networks may show an ad at it, with which shares,
// and how many requests to skip between two ads.
#include <string>
#include <vector>

#include "ads/AdvertisementEventType.h"
#include "ads/AdvertisementInfo.h"

namespace railsite {

class AdvertisementEvent {
public:
    /// The document's event name as written.
    std::string RawName;
    AdvertisementEventType DefinedName = AdvertisementEventType::Default;
    /// The candidate networks, in document order.
    std::vector<AdvertisementInfo> Advertisements;
    /// Sum of all shares: the end of the last entry's range; 0 without entries.
    int MaximumPercentage = 0;
    /// Requests to skip between two ads; 0 when the document gives none.
    int SkipCount = 0;

    /// Lays the entries' shares end to end from 0, in order, as the ranges of the draw.
    void RefreshAdvertisementRandomRangeLimits();
    /// One request of this event: counts it against the skip count (NONE while skipping), then
    /// draws a network by the shares. An icon ad drawn means a new round (icon ads show on their
    /// own); NONE when nothing can be drawn.
    AdvertisementType GetRandomAdTypeShownThisTime();
    /// Whether any entry is of network `type`.
    bool TestExistenceOfAdvertisement(AdvertisementType type) const;

    /// Rounds of the icon-ad redraw one request may take before it gives up.
    static constexpr int kMaxDrawRounds = 1000;
};

}  // namespace railsite
