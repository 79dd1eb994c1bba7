// The level list file: its fixed XML shape, a faithful round trip, whole-file replacement and the
// failures its callers get.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "progress/LevelContainer.h"
#include "support/RunBinary.h"
#include "support/TestApp.h"

using railsite::Level;
using railsite::LevelContainer;
using railsite::LevelFileError;
using railsite::test::ReadFile;
using railsite::test::TempDir;
namespace fs = std::filesystem;

namespace {

// The three levels sit at the edges of what the file must carry. 0.1f has no exact binary value,
// 1e-30f needs an exponent, FLT_MAX and -FLT_MIN bound the normal float range, and INT_MIN and
// INT_MAX bound the factor. The first level is also checked as text, so changing its 1.5, 0.1 or 3
// breaks the string checks in the first test.
LevelContainer Sample() {
    LevelContainer c;
    c.Levels = {{{1.5f, -2.0f, 0.1f}, 3}, {{FLT_MAX, -FLT_MIN, 1e-30f}, INT_MIN}, {{0, 0, 0}, INT_MAX}};
    return c;
}

// The size check is an ASSERT so that the loop cannot index past the shorter list. It returns from
// this helper only, and the calling test carries on after the recorded failure.
void ExpectSame(const LevelContainer& a, const LevelContainer& b) {
    ASSERT_EQ(a.Levels.size(), b.Levels.size());
    for (size_t i = 0; i < a.Levels.size(); ++i) {
        EXPECT_EQ(a.Levels[i].StartPosition, b.Levels[i].StartPosition) << "level " << i;
        EXPECT_EQ(a.Levels[i].DifficultyFactor, b.Levels[i].DifficultyFactor) << "level " << i;
    }
}

}  // namespace

TEST(LevelList, SavesTheFixedShapeAndReadsEveryValueBackExactly) {
    const std::string path = TempDir("levels") + "/levels.xml";
    Sample().Save(path);
    // The file is parsed here with pugixml directly, because a writer and a reader that shared the
    // same wrong shape would still pass the round trip below.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    pugi::xml_node levels = doc.child("LevelContainer").child("Levels");
    ASSERT_TRUE(levels);
    EXPECT_EQ(std::distance(levels.children("Level").begin(), levels.children("Level").end()), 3);
    pugi::xml_node first = levels.child("Level");
    // Walking by first child and next sibling pins the element order. A lookup by name would pass
    // in either order.
    EXPECT_STREQ(first.first_child().name(), "StartPosition");
    EXPECT_STREQ(first.first_child().next_sibling().name(), "DifficultyFactor");
    EXPECT_STREQ(first.child("StartPosition").child("x").text().get(), "1.5");
    // As a double, 0.1f prints as 0.10000000149..., so this asks for the short text that still
    // reads back as the same float.
    EXPECT_STREQ(first.child("StartPosition").child("z").text().get(), "0.1");
    EXPECT_STREQ(first.child("DifficultyFactor").text().get(), "3");
    ExpectSame(LevelContainer::Load(path), Sample());

    // Infinities and NaN travel in the schema's spelling.
    LevelContainer odd;
    odd.Levels = {{{INFINITY, -INFINITY, NAN}, 0}};
    LevelContainer back = LevelContainer::LoadFromText(odd.ToText());
    EXPECT_NE(odd.ToText().find("<x>INF</x>"), std::string::npos);
    // NaN compares unequal to itself, so ExpectSame cannot judge this level. isinf accepts either
    // sign, and the plus sign of x is pinned by the text check above.
    EXPECT_TRUE(std::isinf(back.Levels[0].StartPosition.x) && std::isnan(back.Levels[0].StartPosition.z));
}

TEST(LevelList, AnEmptyListIsAnEmptyLevelsElement) {
    LevelContainer empty;
    const std::string text = empty.ToText();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    pugi::xml_node levels = doc.child("LevelContainer").child("Levels");
    ASSERT_TRUE(levels);
    // pugixml returns an empty node handle when there is no child, and that handle tests as false.
    EXPECT_FALSE(levels.first_child());
    EXPECT_TRUE(LevelContainer::LoadFromText(text).Levels.empty());
}

TEST(LevelList, ReadsWhatOtherWritersOfTheFormatProduce) {
    const char* text = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelContainer xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <Levels>
    <Level>
      <StartPosition> <x>+2</x> <y>-0.5E1</y> </StartPosition>
      <Comment>unknown elements are passed over</Comment>
    </Level>
    <Level><DifficultyFactor> 7 </DifficultyFactor></Level>
  </Levels>
</LevelContainer>)";
    LevelContainer c = LevelContainer::LoadFromText(text);
    ASSERT_EQ(c.Levels.size(), 2u);
    // Here +2 reads as 2, -0.5E1 as -5 despite the spaces between elements, and the absent z as 0.
    // The same level has no DifficultyFactor and gets 0, while the second level lacks a
    // StartPosition and still loads.
    EXPECT_EQ(c.Levels[0].StartPosition, platform::Vector3(2.0f, -5.0f, 0.0f));
    EXPECT_EQ(c.Levels[0].DifficultyFactor, 0);
    EXPECT_EQ(c.Levels[1].DifficultyFactor, 7);
}

TEST(LevelList, SavingReplacesTheWholeFileAndLeavesNothingBeside) {
    const std::string dir = TempDir("levels-replace");
    const std::string path = dir + "/levels.xml";
    // The old content is far longer than one level's XML, so a save that overwrote from the start
    // without truncating would leave a tail of x. The unnamed stream closes at the end of this
    // statement, before Save runs.
    std::ofstream(path) << std::string(5000, 'x');
    LevelContainer one;
    one.Levels = {{{1, 2, 3}, 4}};
    one.Save(path);
    EXPECT_EQ(ReadFile(path), one.ToText());
    // A single directory entry means that no temporary file stays next to the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(LevelList, FailuresReachTheCallerNamingTheFileAndTheCause) {
    const std::string dir = TempDir("levels-bad");
    struct Case {
        std::string text;
        std::string mentions;
    };
    // 2147483648 is INT_MAX + 1, the first value that must be refused instead of wrapping. A
    // decimal comma is not accepted, and neither is lower-case inf, since the spelling of infinity
    // is INF.
    const std::vector<Case> cases = {
        {"<LevelContainer><Levels><Level>", "malformed XML"},
        {"", "malformed XML"},
        {"<Levels/>", "root element is <Levels>"},
        {"<LevelContainer><Levels><Level><DifficultyFactor>2147483648</DifficultyFactor></Level></Levels>"
         "</LevelContainer>",
         "not a 32-bit integer"},
        {"<LevelContainer><Levels><Level><StartPosition><x>1,5</x></StartPosition></Level></Levels>"
         "</LevelContainer>",
         "'1,5', not a float"},
        {"<LevelContainer><Levels><Level><StartPosition><y>inf</y></StartPosition></Level></Levels>"
         "</LevelContainer>",
         "'inf', not a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each bad text goes through both entry points: LoadFromText here, and Load below, whose
        // message must also carry the path.
        EXPECT_THROW(LevelContainer::LoadFromText(c.text), LevelFileError);
        const std::string path = dir + "/bad.xml";
        std::ofstream(path) << c.text;
        try {
            LevelContainer::Load(path);
            // Reached only when Load returns normally. Without it, a bad file that loaded would
            // skip the catch block and the case would pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const LevelFileError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LevelContainer::Load(dir + "/missing.xml"), LevelFileError);
}

TEST(LevelList, AFailedSaveLeavesTheOldFileWhole) {
    const std::string dir = TempDir("levels-fail");
    // No folder to write into.
    EXPECT_THROW(Sample().Save(dir + "/no/such/folder/levels.xml"), LevelFileError);
    // The target is taken by a folder: the new text cannot replace it, and nothing is left beside.
    fs::create_directories(dir + "/taken");
    // The file inside gives the folder something to lose, so the test can tell a refused save from
    // one that cleared the folder first.
    std::ofstream(dir + "/taken/keep") << "kept";
    EXPECT_THROW(Sample().Save(dir + "/taken"), LevelFileError);
    EXPECT_EQ(ReadFile(dir + "/taken/keep"), "kept");
    // This count has to come before the locked folder is made, which would add a second entry to
    // the same directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // A folder the game may not write into (only an ordinary user is kept out).
    if (geteuid() != 0) {
        const std::string locked = dir + "/locked";
        fs::create_directories(locked);
        Sample().Save(locked + "/levels.xml");
        const std::string before = ReadFile(locked + "/levels.xml");
        // Without write permission on the folder no entry can be created or renamed in it, yet
        // levels.xml itself stays writable. A save that wrote straight into the existing file
        // would therefore succeed, and the expected error would not come.
        fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
        // An empty list gives a different text from Sample, so a write that got through would show
        // in the comparison with the earlier content.
        LevelContainer other;
        EXPECT_THROW(other.Save(locked + "/levels.xml"), LevelFileError);
        fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(ReadFile(locked + "/levels.xml"), before);
    }
}
