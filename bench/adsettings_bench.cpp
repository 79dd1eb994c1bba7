// The cost of applying the shipped ad settings document, against a bare parse of the same text by
// the XML library, in one run: the game's reading of a document must stay close to the parse.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <fstream>
#include <sstream>

#include "ads/AdvertisementHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "progress/TULKSettings.h"

using namespace railsite;

namespace {

const std::string& Shipped() {
    static const std::string text = [] {
        std::ifstream in(std::string(RAILSITE_SOURCE_ASSETS) + "/TULKAds/ManualXML/com.railsitegames.railsite.xml",
                         std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }();
    return text;
}

void Quiet() {
    platform::Debug::SetConsole(false);
    platform::Application::dataPath = RAILSITE_SOURCE_ASSETS;
    TULKSettings::Instance();
}

void BM_BarePugixmlParse(benchmark::State& state) {
    const std::string& text = Shipped();
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BarePugixmlParse);

// What the game does with a received text: parse (with its well-formedness checks) and apply.
void BM_ParseAndApplyShippedDocument(benchmark::State& state) {
    Quiet();
    const std::string& text = Shipped();
    AdvertisementHandler handler;
    for (auto _ : state) {
        pugi::xml_document document;
        AdsDocumentStop error;
        AdvertisementHandler::ParseDocument(text, document, error);
        benchmark::DoNotOptimize(handler.LoadAdsSettingsFromXMLDocument(document));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndApplyShippedDocument);

// Application alone, of a document already parsed.
void BM_ApplyParsedShippedDocument(benchmark::State& state) {
    Quiet();
    const std::string& text = Shipped();
    pugi::xml_document document;
    AdsDocumentStop error;
    AdvertisementHandler::ParseDocument(text, document, error);
    AdvertisementHandler handler;
    for (auto _ : state) benchmark::DoNotOptimize(handler.LoadAdsSettingsFromXMLDocument(document));
}
BENCHMARK(BM_ApplyParsedShippedDocument);

// One line of the debug log, of the kind application writes 69 of for the shipped document.
void BM_OneLogLine(benchmark::State& state) {
    platform::Debug::SetConsole(false);
    for (auto _ : state) platform::Debug::Log("I Am Event Of Name GameStart Skip Count 0");
}
BENCHMARK(BM_OneLogLine);

}  // namespace

BENCHMARK_MAIN();
