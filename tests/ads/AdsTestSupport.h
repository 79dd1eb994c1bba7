#pragma once
// Shared by the ad settings tests: a headless app whose persistent folder and assets folder are
// temporary, and helpers that apply a document text the way the game does.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ads/AdvertisementHandler.h"
#include "platform/core/Application.h"
#include "progress/TULKSettings.h"
#include "support/TestApp.h"

namespace railsite::test {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// The shipped document, as a publisher would start from it.
inline std::string ShippedDocument() {
    return ReadText(std::string(RAILSITE_SOURCE_ASSETS) + "/TULKAds/ManualXML/com.railsitegames.railsite.xml");
}

class AdsApp {
public:
    static constexpr const char* kPackage = "com.railsitegames.railsite";

    AdsApp() : app({.physics = false}), assets(TempDir("assets")) {
        // The identifiers asset comes from the real assets; the ad documents from the test's folders.
        TULKSettings::Instance();
        TULKSettings::SetANDROID_PACKAGE(kPackage);
        platform::Application::persistentDataPath = app.dataDir();
        platform::Application::dataPath = assets;
    }
    ~AdsApp() {
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }

    std::string LocalCopy() const { return app.dataDir() + "/" + kPackage + ".xml"; }
    std::string AssetsCopy() const { return assets + "/TULKAds/ManualXML/" + kPackage + ".xml"; }

    /// Parses and applies `text` with `handler`; false when it stopped. Fails the test when the
    /// text is not XML.
    static bool Apply(AdvertisementHandler& handler, const std::string& text) {
        pugi::xml_document document;
        AdsDocumentStop error;
        EXPECT_TRUE(AdvertisementHandler::ParseDocument(text, document, error)) << error.reason;
        return handler.LoadAdsSettingsFromXMLDocument(document);
    }

    TestApp app;
    std::string assets;
};

}  // namespace railsite::test
