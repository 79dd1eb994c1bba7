/*
 * Runs the program's ads-lint subcommand on ad settings documents and checks its exit status and
 * its report. One test feeds it files from the source tree, which have to apply whole; the other
 * writes small documents into a temporary folder and looks for phrases in the output. Across both,
 * status 0 goes with a document that applies, 1 with one where application stops partway, and 2
 * with input that can't be parsed or read, or with no file named.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/RunBinary.h"
#include "support/TestApp.h"

using railsite::test::RunRailsite;
using railsite::test::TempDir;

TEST(AdsLint, TheShippedAndSampleDocumentsApplyWhole) {
    const std::string root = std::string(RAILSITE_SOURCE_ASSETS) + "/..";
    for (const std::string& file : {root + "/assets/TULKAds/ManualXML/com.railsitegames.railsite.xml",
                                   root + "/tools/settings-server/sample/advertisement_settings/com.railsitegames.railsite.xml",
                                   root + "/tools/settings-server/sample/advertisement_settings/Default_Railsite Games.xml"}) {
        auto r = RunRailsite({"ads-lint", file});
        EXPECT_EQ(r.exitCode, 0) << file << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find("the whole document applies"), std::string::npos) << r.out;
    }
}

TEST(AdsLint, ReportsWhatEachEventResolvesToAndWhereApplicationStops) {
    const std::string dir = TempDir("lint");
    struct Case {
        const char* text;
        int exitCode;
        std::vector<std::string> mentions;
    };
    // The share ranges are running sums: 30 then 70 give [0, 30) and [30, 100). In the second
    // document the comment stands on the fifth line, hence in.xml:5, and the event before it still
    // counts as applied, hence 1 of 2.
    const Case cases[] = {
        {"<Plindrot_SERVER>\n<Advertisement Name=\"gamecomplete\"><SkipCount>2</SkipCount>\n"
         "<AdvertisementType Name=\"TovrelAds\"><Percentage>30</Percentage></AdvertisementType>\n"
         "<AdvertisementType Name=\"Vungle\"><Percentage>70</Percentage></AdvertisementType></Advertisement>\n"
         "<FailureStack><AdvertisementType Name=\"AdColony\" /><Other /></FailureStack>\n</Plindrot_SERVER>",
         0,
         {"line 2: \"gamecomplete\" -> GameComplete, skip count 2", "\"TovrelAds\" -> Admob (not a network name) 30% [0, 30)",
          "\"Vungle\" -> Vungle 70% [30, 100)", "failure order: AdColony NONE", "the whole document applies"}},
        {"<Plindrot_SERVER>\n<Advertisement Name=\"GameFail\">\n"
         "<AdvertisementType Name=\"Admob\"><Percentage>100</Percentage></AdvertisementType></Advertisement>\n"
         "<Advertisement Name=\"GamePause\">\n<!-- a note -->\n</Advertisement>\n</Plindrot_SERVER>",
         1,
         {"in.xml:5: application stops: a comment inside 'Advertisement'", "events (1 of 2 applied)",
          "line 2: \"GameFail\" -> GameFail"}},
        {"<Plindrot_SERVER>\n<Advertisement Name=\"x\">\n</Plindrot_SERVER>", 2, {"in.xml:3: not XML"}},
    };
    for (const Case& c : cases) {
        const std::string file = dir + "/in.xml";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program opens it. The next case overwrites it.
        std::ofstream(file) << c.text;
        auto r = RunRailsite({"ads-lint", file});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        for (const std::string& m : c.mentions) EXPECT_NE(r.out.find(m), std::string::npos) << m << "\n" << r.out;
    }
    auto missing = RunRailsite({"ads-lint", dir + "/none.xml"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
    EXPECT_EQ(RunRailsite({"ads-lint"}).exitCode, 2);
}
