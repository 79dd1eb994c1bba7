// The program as a user runs it: options, exit status, log file, bad input.
#include <gtest/gtest.h>

#include <fstream>

#include "support/RunBinary.h"
#include "support/TestApp.h"

using railsite::test::Fixture;
using railsite::test::ReadFile;
using railsite::test::RunRailsite;
using railsite::test::TempDir;

TEST(CommandLine, HeadlessRunOfASceneFileWritesItsLogLines) {
    std::string dir = TempDir("cli");
    std::string log = dir + "/run.log";
    auto r = RunRailsite({"--headless", "--scene", Fixture("core/logging.json"), "--frames", "60", "--log", log,
                          "--data-dir", dir + "/data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string text = ReadFile(log);
    EXPECT_NE(text.find("hello from the fixture\n"), std::string::npos) << text;
    // The newline is part of the pattern, so tick 10 can't stand in for tick 1. Finding 60 but not
    // 61 shows that --frames 60 stops after exactly 60 ticks.
    EXPECT_NE(text.find("tick 1\n"), std::string::npos);
    EXPECT_NE(text.find("tick 60\n"), std::string::npos);
    EXPECT_EQ(text.find("tick 61\n"), std::string::npos);
}

// A table of command lines that must be refused, each with a fragment that stderr must contain, so
// that the message points at the cause. /dev/zero never yields a newline, so without a limit on
// line length that read would not end.
TEST(CommandLine, BadArgumentsAndFilesGiveOneLineAndANonZeroStatus) {
    std::string dir = TempDir("cli-bad");
    std::string brokenScene = dir + "/broken.json";
    // This is valid JSON, so the failure has to come from looking up the component type and not
    // from the parser.
    std::ofstream(brokenScene) << R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})";
    std::string brokenReplay = dir + "/broken.replay";
    std::ofstream(brokenReplay) << "{\"replay\":1,\"scene\":\"logging\"}\n{\"f\":0}\n{\"f\":1,\"k\":5}\n";
    std::string otherScene = dir + "/other.replay";
    std::ofstream(otherScene) << "{\"replay\":1,\"scene\":\"Elsewhere\"}\n";
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    std::vector<Case> cases = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"--frames", "ten"}, "--frames"},
        {{"--headless", "--scene", brokenScene}, "unknown component type 'Nope'"},
        {{"--headless", "--scene", dir + "/missing.json"}, "missing.json"},
        {{"--headless", "--scene", Fixture("core/logging.json"), "--replay", brokenReplay}, "line 3"},
        {{"--headless", "--scene", Fixture("core/logging.json"), "--replay", otherScene}, "Elsewhere"},
        {{"--headless", "--assets", dir + "/nowhere"}, "nowhere"},
        {{"--headless", "--msaa", "3"}, "--msaa"},
        // Numbers that would stall the run, or mean nothing.
        {{"--headless", "--fixed-dt", "nan"}, "'nan' is not a frame length"},
        {{"--headless", "--fixed-dt", "1e-300"}, "'1e-300' is not a frame length"},
        // Files that read without end, nest without end or hold numbers no double or int holds.
        {{"--headless", "--replay", "/dev/zero"},
         "replay file '/dev/zero', line 1: the line is longer than 1 MiB"},
        {{"--headless", "--replay", Fixture("input/tiny_fixed_dt.replay")}, "line 1: 'fixed_dt'"},
        {{"--headless", "--scene", Fixture("core/hostile/number_overflow.json")}, "number overflow"},
        {{"--headless", "--scene", Fixture("core/hostile/deep_children.json")}, "deeper than 256 levels"},
        {{"--headless", "--scene", dir}, "is a directory"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto& c = cases[i];
        // A folder per case keeps the store check below from seeing a file left by another case.
        // The option is added here, so the table rows leave it out.
        std::string data = dir + "/data" + std::to_string(i);
        c.args.push_back("--data-dir");
        c.args.push_back(data);
        auto r = RunRailsite(c.args);
        EXPECT_NE(r.exitCode, 0) << c.mention;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << "stderr: " << r.err;
        // The ceiling is two newlines: a long usage text or a run of follow-on errors fails the
        // test even when the fragment is found.
        EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        // A rejected replay writes nothing to the store.
        if (c.mention == "line 3" || c.mention == "Elsewhere") {
            // The case is picked by its mention text, so rewording either of those rows in the
            // table would skip this check without a failure.
            EXPECT_FALSE(std::filesystem::exists(data + "/prefs.sqlite"));
        }
    }
}

TEST(CommandLine, PrefsSubcommandRoundTripsValues) {
    std::string dir = TempDir("cli-prefs");
    // Each call is a separate run of the program, so a value read back has gone through the store
    // in the data folder. These are asserts because the reads below depend on them.
    ASSERT_EQ(RunRailsite({"prefs", "set", "SelectedLevel", "int", "3", "--data-dir", dir}).exitCode, 0);
    ASSERT_EQ(RunRailsite({"prefs", "set", "Volume", "float", "0.25", "--data-dir", dir}).exitCode, 0);
    ASSERT_EQ(RunRailsite({"prefs", "set", "Name", "string", "a b", "--data-dir", dir}).exitCode, 0);
    EXPECT_EQ(RunRailsite({"prefs", "get", "SelectedLevel", "--data-dir", dir}).out, "3\n");
    EXPECT_EQ(RunRailsite({"prefs", "get", "Volume", "--data-dir", dir}).out, "0.25\n");
    EXPECT_EQ(RunRailsite({"prefs", "get", "Name", "--data-dir", dir}).out, "a b\n");
    auto list = RunRailsite({"prefs", "list", "--data-dir", dir});
    EXPECT_NE(list.out.find("SelectedLevel\tint\t3"), std::string::npos) << list.out;
    // The type word governs parsing: abc can't be read as an int, so the command has to fail.
    EXPECT_NE(RunRailsite({"prefs", "set", "X", "int", "abc", "--data-dir", dir}).exitCode, 0);
}

// Covers both spellings of the option, with a space and with an equals sign, ahead of the
// subcommand. The values -5 and -x must be stored as they stand and not be taken for options.
TEST(CommandLine, GlobalOptionsMayStandBeforeTheSubcommandAndItsWordsMayStartWithADash) {
    std::string dir = TempDir("cli-prefs-order");
    ASSERT_EQ(RunRailsite({"--data-dir", dir, "prefs", "set", "Coins", "int", "-5"}).exitCode, 0);
    ASSERT_EQ(RunRailsite({"--data-dir=" + dir, "prefs", "set", "Motto", "string", "-x"}).exitCode, 0);
    auto list = RunRailsite({"--data-dir", dir, "prefs", "list"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, "Coins\tint\t-5\nMotto\tstring\t-x\n");
    EXPECT_EQ(RunRailsite({"prefs", "get", "Coins", "--data-dir", dir}).out, "-5\n");
}

TEST(CommandLine, VersionAndHelp) {
    auto v = RunRailsite({"--version"});
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_NE(v.out.find("railsite"), std::string::npos);
    auto h = RunRailsite({"--help"});
    EXPECT_EQ(h.exitCode, 0);
    EXPECT_NE(h.out.find("--headless"), std::string::npos);
}
