#pragma once
// Ad facade tests: settings documents written in a line, applied as the run's own, and the log
// lines of the request chain picked out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdvertisementHandler.h"
#include "ads/AdsTestSupport.h"
#include "platform/core/Debug.h"

namespace railsite::test {

/// One Advertisement element; a negative skip count leaves SkipCount out.
inline std::string AdEvent(const std::string& name, int skip,
                           std::initializer_list<std::pair<const char*, int>> networks) {
    std::string s = "<Advertisement Name=\"" + name + "\">";
    if (skip >= 0) s += "<SkipCount>" + std::to_string(skip) + "</SkipCount>";
    for (const auto& [network, share] : networks)
        s += std::string("<AdvertisementType Name=\"") + network + "\"><Percentage>" + std::to_string(share) +
             "</Percentage></AdvertisementType>";
    return s + "</Advertisement>";
}

/// A FailureStack element of these networks.
inline std::string FailureOrder(std::initializer_list<const char*> networks) {
    std::string s = "<FailureStack>";
    for (const char* n : networks) s += std::string("<AdvertisementType Name=\"") + n + "\" />";
    return s + "</FailureStack>";
}

inline std::string AdDocument(const std::string& body) { return "<Plindrot_SERVER>" + body + "</Plindrot_SERVER>"; }

/// Makes the run's handler from `document` (a whole document text).
inline AdvertisementHandler& UseAdSettings(const std::string& document) {
    AdvertisementHandler::instance = std::make_unique<AdvertisementHandler>();
    EXPECT_TRUE(AdsApp::Apply(*AdvertisementHandler::instance, document)) << document;
    return *AdvertisementHandler::instance;
}

/// The lines of `log` that start with `prefix`, without it.
inline std::vector<std::string> After(const platform::LogCapture& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines()) {
        if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text.substr(prefix.size()));
    }
    return out;
}

}  // namespace railsite::test
