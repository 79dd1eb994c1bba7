// The cost of applying the shipped ad settings document, against a bare parse of the same text by
// the XML library, in one run: the game's reading of a document must stay close to the parse
// (at most 1.5 times it). Both are repeated, their repetitions interleaved so that a change in the
// machine's load falls on both, and the ratio of their medians is printed at the end.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "ads/AdvertisementHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "progress/TULKSettings.h"

using namespace railsite;

namespace {

constexpr int kRepetitions = 30;
constexpr double kSecondsPerRepetition = 0.05;
constexpr double kTargetRatio = 1.5;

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

// The log as a game run has it, its sinks in place; the console (which shows warnings only, and
// applying the shipped document writes none) off, so that a run prints its report alone.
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
BENCHMARK(BM_BarePugixmlParse)->Repetitions(kRepetitions)->MinTime(kSecondsPerRepetition)->ReportAggregatesOnly();

// Application alone, of a document already parsed: everything a received document goes through
// after the parse, every log line included. The handler keeps the previous application's events,
// as the game's does when the server's document follows the local one.
void BM_ApplyParsedShippedDocument(benchmark::State& state) {
    Quiet();
    const std::string& text = Shipped();
    pugi::xml_document document;
    AdsDocumentStop error;
    AdvertisementHandler::ParseDocument(text, document, error);
    AdvertisementHandler handler;
    for (auto _ : state) benchmark::DoNotOptimize(handler.LoadAdsSettingsFromXMLDocument(document));
}
BENCHMARK(BM_ApplyParsedShippedDocument)
    ->Repetitions(kRepetitions)
    ->MinTime(kSecondsPerRepetition)
    ->ReportAggregatesOnly();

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

// One line of the debug log, of the kind application writes 69 of for the shipped document.
void BM_OneLogLine(benchmark::State& state) {
    platform::Debug::SetConsole(false);
    for (auto _ : state) platform::Debug::Log("I Am Event Of Name GameStart Skip Count 0");
}
BENCHMARK(BM_OneLogLine);

/// The console's report, and the medians it saw, for the ratio at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the library's own console report.
    RatioReporter() : ConsoleReporter(::isatty(::fileno(stdout)) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto parse = medians_.find("BM_BarePugixmlParse");
        const auto apply = medians_.find("BM_ApplyParsedShippedDocument");
        if (parse == medians_.end() || apply == medians_.end() || parse->second <= 0.0) return;
        const double ratio = apply->second / parse->second;
        std::printf("\napplying the shipped document / bare parse (medians of %d): %.2f (target at most %.1f)\n",
                    kRepetitions, ratio, kTargetRatio);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // Interleaved unless the command line says otherwise (a later flag wins).
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
