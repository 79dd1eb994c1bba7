#pragma once
// The identifiers asset (resource "TULK Ids"): the application's identity, its brand, and the
// identifiers of the ad, analytics and store services. A fresh object holds placeholders (each
// text its own field's upper-case name); the asset and the ad settings document fill in the real
// values. The setters change the object in memory only.
#include <memory>
#include <string>

#include "ads/ApplicationBrand.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

// The text identifiers in declaration order, each with its placeholder; AD_SHOW_DELAY (a number)
// sits between the two lists. Both project ids of the video network start as its game id's name.
#define RAILSITE_TULK_IDS_BEFORE_DELAY(X) \
    X(ANDROID_PACKAGE, ANDROID_PACKAGE)   \
    X(NAME, NAME)                         \
    X(BUNDLE_VERSION, BUNDLE_VERSION)     \
    X(FLURRY_API_ANDROID, FLURRY_API_ANDROID)
#define RAILSITE_TULK_IDS_AFTER_DELAY(X)                                          \
    X(TOVREL_ADS_ANDROID, TOVREL_ADS_ANDROID)                                     \
    X(TOVREL_PROJECT_ID_ANDROID, TOVREL_ADS_ANDROID)                              \
    X(AD_UNIT_ID_ANDROID, AD_UNIT_ID_ANDROID)                                     \
    X(AD_UNIT_ID_INTERSTETIAL_ANDROID, AD_UNIT_ID_INTERSTETIAL_ANDROID)           \
    X(VUNGLE_APP_ID_ANDROID, VUNGLE_APP_ID_ANDROID)                               \
    X(VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID, VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID) \
    X(VUNGLE_APP_ID_IOS, VUNGLE_APP_ID_IOS)                                       \
    X(VUNGLE_PLACEMENT_REFERENCE_ID_IOS, VUNGLE_PLACEMENT_REFERENCE_ID_IOS)       \
    X(ADCOLONY_APP_ID_ANDROID, ADCOLONY_APP_ID_ANDROID)                           \
    X(ADCOLONY_APP_ID_IOS, ADCOLONY_APP_ID_IOS)                                   \
    X(ADCOLONY_APP_ZONE_ID_ANDROID, ADCOLONY_APP_ZONE_ID_ANDROID)                 \
    X(ADCOLONY_APP_ZONE_ID_IOS, ADCOLONY_APP_ZONE_ID_IOS)                         \
    X(IOS_APP_ID, IOS_APP_ID)                                                     \
    X(FLURRY_API_IOS, FLURRY_API_IOS)                                             \
    X(TOVREL_ADS_IOS, TOVREL_ADS_IOS)                                             \
    X(AD_UNIT_ID_IOS, AD_UNIT_ID_IOS)                                             \
    X(AD_UNIT_ID_INTERSTETIAL_IOS, AD_UNIT_ID_INTERSTETIAL_IOS)                   \
    X(TOVREL_PROJECT_ID_IOS, TOVREL_ADS_ANDROID)                                  \
    X(GOOGLE_ANALYTICS_TRACKER_ID_IOS, GOOGLE_ANALYTICS_TRACKER_ID_IOS)           \
    X(GOOGLE_ANALYTICS_TRACKER_ID_ANDROID, GOOGLE_ANALYTICS_TRACKER_ID_ANDROID)

#define RAILSITE_TULK_ID_FIELD(field, placeholder) std::string field = #placeholder;
#define RAILSITE_TULK_ID_ACCESS(field, placeholder)                           \
    static std::string get##field() { return Instance().field; }              \
    static void Set##field(const std::string& id) { Instance().field = id; }

class TULKSettings {
public:
    ApplicationBrand Brand;
    RAILSITE_TULK_IDS_BEFORE_DELAY(RAILSITE_TULK_ID_FIELD)
    /// Seconds between two interstitials, usually 60.
    float AD_SHOW_DELAY = 60.0f;
    RAILSITE_TULK_IDS_AFTER_DELAY(RAILSITE_TULK_ID_FIELD)
    /// The application store's address, to which the details page's path and query are added
    /// (the rate-us link). Not an identifier: it is the same for every application.
    std::string STORE_BASE_URL = "https://play.google.com";
    /// The publisher's settings server, e.g. "http://127.0.0.1:8080"; the ad settings documents
    /// live under its /advertisement_settings/. Empty: the game makes no request (--settings-server
    /// overrides it).
    std::string SETTINGS_SERVER_URL;

    /// The loaded asset, cached for the run.
    static inline std::unique_ptr<TULKSettings> instance;

    static void Reflect(platform::TypeBuilder<TULKSettings>& b);
    static void ResetClassState();

    /// The asset "TULK Ids", or a fresh object of placeholders when it is missing or broken.
    static TULKSettings& Instance();

    RAILSITE_TULK_IDS_BEFORE_DELAY(RAILSITE_TULK_ID_ACCESS)
    RAILSITE_TULK_IDS_AFTER_DELAY(RAILSITE_TULK_ID_ACCESS)
    static float getAD_SHOW_DELAY() { return Instance().AD_SHOW_DELAY; }
    static void SetAD_SHOW_DELAY(float value) { Instance().AD_SHOW_DELAY = value; }
    static std::string getSTORE_BASE_URL() { return Instance().STORE_BASE_URL; }
    static std::string getSETTINGS_SERVER_URL() { return Instance().SETTINGS_SERVER_URL; }
    static ApplicationBrand getBrand() { return Instance().Brand; }
    /// Copies the seven fields of `brand` into the instance's Brand one by one.
    static void SetApplicationBrand(const ApplicationBrand& brand);
};

#undef RAILSITE_TULK_ID_FIELD
#undef RAILSITE_TULK_ID_ACCESS

}  // namespace railsite
