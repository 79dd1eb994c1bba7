#pragma once
// A publisher brand: its name, the more-apps pages, the social pages and one ad network's
// application id. The identifiers asset holds the configured one; the brands document may replace
// its values.
#include <string>

#include "platform/core/TypeInfo.h"

namespace railsite {

struct ApplicationBrand {
    std::string BrandName;
    std::string MoreAppURL_Android;
    std::string MoreAppsURL_iOS;
    std::string FB_URL;
    std::string Twitter_URL;
    std::string GPlus_URL;
    std::string AppLovinAppID;

    static void Reflect(platform::TypeBuilder<ApplicationBrand>& b) {
        b.Field("BrandName", &ApplicationBrand::BrandName)
            .Field("MoreAppURL_Android", &ApplicationBrand::MoreAppURL_Android)
            .Field("MoreAppsURL_iOS", &ApplicationBrand::MoreAppsURL_iOS)
            .Field("FB_URL", &ApplicationBrand::FB_URL)
            .Field("Twitter_URL", &ApplicationBrand::Twitter_URL)
            .Field("GPlus_URL", &ApplicationBrand::GPlus_URL)
            .Field("AppLovinAppID", &ApplicationBrand::AppLovinAppID);
    }
};

}  // namespace railsite
