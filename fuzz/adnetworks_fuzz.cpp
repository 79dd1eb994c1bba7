// The ad networks' data file (edited by hand, so anything can be in it): any bytes either load as
// six checked profiles or fail with an error that names the file, and never crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/adnet/AdNetworkProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<platform::AdNetworkProfile> profiles;
    std::string error;
    if (!platform::AdNetworkProfile::Parse(text, "fuzz.json", profiles, error)) {
        if (error.rfind("ad network data 'fuzz.json': ", 0) != 0 || !profiles.empty()) std::abort();
        return 0;
    }
    if (profiles.size() != platform::AdNetworkProfile::Defaults().size()) std::abort();
    for (const auto& p : profiles) {
        const bool sane = p.fillRate >= 0 && p.fillRate <= 1 && p.bannerFillRate >= 0 && p.bannerFillRate <= 1 &&
                          std::isfinite(p.loadSecondsMin) && p.loadSecondsMin >= 0 &&
                          p.loadSecondsMin <= p.loadSecondsMax && p.videoSeconds >= 0;
        if (!sane) std::abort();
    }
    return 0;
}
