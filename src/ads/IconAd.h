#pragma once
// One icon ad of the settings document: the picture to show and the store page it opens.
#include <string>

namespace railsite {

struct IconAd {
    std::string IconURL;
    std::string PlayStoreURL;
};

}  // namespace railsite
