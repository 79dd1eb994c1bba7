// The bindings file: the shipped one is the built-in one, broken ones are reported by entry, keys
// push the sticks' axes, the pad's back button is the back key, and hints read as players expect.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AppRuntime.h"
#include "platform/core/Application.h"
#include "platform/core/InputBindings.h"
#include "platform/core/InputState.h"
#include "support/TestApp.h"

using namespace platform;

// Parses the file from the assets folder and compares it with Defaults(), so a change to one
// without the other fails here.
TEST(InputBindings, TheShippedFileReadsAsTheBuiltInBindings) {
    const std::string file = railsite::DefaultAssetsDir() + "/input/bindings.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    InputBindings shipped;
    std::string error;
    // Asserts rather than expects, because the comparisons below mean nothing on bindings that
    // were not read. A file that can't be opened gives empty text, which is not valid JSON, and
    // also stops here.
    ASSERT_TRUE(InputBindings::Parse(text.str(), file, shipped, error)) << error;
    const InputBindings builtIn = InputBindings::Defaults();
    EXPECT_EQ(shipped.actions, builtIn.actions);
    EXPECT_EQ(shipped.sticks, builtIn.sticks);
    // Equality would still hold if an action were empty on both sides, so each one is also checked
    // for at least one key and one pad control.
    for (const auto& [name, action] : shipped.actions) {
        EXPECT_FALSE(action.keys.empty()) << name << " has no key";
        EXPECT_FALSE(action.pad.empty()) << name << " has no pad control";
    }
}

TEST(InputBindings, ABrokenDocumentNamesTheFileAndTheEntry) {
    // Each row pairs a document with a part of the message it must give. List entries are counted
    // from zero: in ["p", 3] the 3 is reported as keys[1]. The number 77777777E7777 is well formed
    // but far beyond a double, and counts as invalid JSON.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{", "'my.json', the whole file: not valid JSON"},
        {R"({"about": 77777777E7777})", "'my.json', the whole file: not valid JSON"},
        {"[]", "'my.json', the whole file: wants {\"actions\""},
        {R"({"action": {}})", "the whole file: unknown entry 'action'"},
        {R"({"actions": {"Pause": {"keys": "p"}}})", "actions.Pause.keys: wants a list of names"},
        {R"({"actions": {"Pause": {"keys": ["p", 3]}}})", "actions.Pause.keys[1]: wants a name"},
        {R"({"actions": {"Pause": {"pad": ["strat"]}}})", "actions.Pause.pad[0]: 'strat' is not a gamepad control"},
        {R"({"actions": {"Pause": {"key": ["p"]}}})", "actions.Pause: unknown entry 'key'"},
        {R"({"sticks": {"Middle": {}}})", "sticks.Middle: the sticks are \"Left\" and \"Right\""},
        {R"({"sticks": {"Left": {"pad": "left"}}})", "sticks.Left.pad: wants \"ls\" or \"rs\""},
    };
    for (const auto& c : cases) {
        // Starts from the full defaults, so that a parse which cleared or half filled the result
        // before failing would show in the comparison below.
        InputBindings out = InputBindings::Defaults();
        std::string error;
        EXPECT_FALSE(InputBindings::Parse(c.text, "my.json", out, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(out.actions, InputBindings::Defaults().actions) << "a broken document changes nothing";
    }
    // Key names are matched in lower case whatever the file says.
    InputBindings read;
    std::string error;
    ASSERT_TRUE(InputBindings::Parse(R"({"actions": {"Tool": {"keys": ["Tab"], "pad": ["X"]}}})", "my.json", read,
                                     error))
        << error;
    // operator[] adds an empty action if "Tool" is absent, so a lost entry fails the comparison
    // instead of throwing.
    EXPECT_EQ(read.actions["Tool"].keys, std::vector<std::string>{"tab"});
    EXPECT_EQ(read.actions["Tool"].pad, std::vector<std::string>{"x"});
}

TEST(InputBindings, ABrokenShippedFileIsReportedAndTheBuiltInOnesPlay) {
    const std::string assets = railsite::test::TempDir("bindings-assets");
    std::filesystem::create_directories(assets + "/input");
    std::filesystem::create_directories(assets + "/scenes");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Current() reads it.
    std::ofstream(assets + "/input/bindings.json") << R"({"actions": {"Pause": {"pad": ["strat"]}}})";
    // The capture has to exist before Current() is called, or the one error would be logged
    // unseen.
    LogCapture log;
    Application::dataPath = assets;
    // Bindings kept from an earlier test would hide the broken file. They are dropped after
    // dataPath is set, so that the next Current() loads from the temporary folder.
    InputBindings::ResetClassState();
    const InputBindings& b = InputBindings::Current();
    EXPECT_EQ(b.actions.at("Pause").keys, std::vector<std::string>{"p"});
    // Texts().front() below needs at least one entry, hence the assert. The exact count also
    // catches the same error being reported twice.
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_NE(log.Texts().front().find(assets + "/input/bindings.json', actions.Pause.pad[0]"), std::string::npos)
        << log.Texts().front();
    // Drops the bindings loaded from the temporary folder, so that later tests load again from the
    // assets folder restored on the next line.
    InputBindings::ResetClassState();
    Application::dataPath = railsite::DefaultAssetsDir();
}

TEST(InputBindings, StickKeysPushTheAxesAndThePadBackButtonIsTheBackKey) {
    InputState state;
    InputFrame frame;
    // "w" pushes Vertical to +1 and "j" pushes Right Stick X to -1, though neither axis is in the
    // frame. Horizontal has no key down and keeps its 0.4.
    frame.keys = {"w", "j"};
    frame.axes["Horizontal"] = 0.4f;  // the pad's left stick
    state.Apply(frame);
    EXPECT_EQ(state.GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(state.GetAxis("Horizontal"), 0.4f) << "no key pushes it sideways: the stick stays";
    EXPECT_EQ(state.GetAxis("Right Stick X"), -1.0f);
    EXPECT_EQ(state.GetAxis("Right Stick Y"), 0.0f);
    EXPECT_FALSE(state.GetKey("escape"));

    // A fresh frame, so "w", "j" and the stick value are gone and the pad button is the only input
    // that can set the last device.
    frame = InputFrame{};
    frame.keys = {"joystick button 1"};  // B
    state.Apply(frame);
    EXPECT_TRUE(state.GetKeyDown("escape"));
    EXPECT_EQ(state.lastDevice(), InputDevice::Gamepad);
}

TEST(InputBindings, HintsShowTheKeyOrPadControlOfTheDeviceUsedLast) {
    const InputBindings b = InputBindings::Defaults();
    // Touch has no control to name, so its hint is empty, as is the hint for an unknown action. A
    // stick direction reads as the stick's name followed by an arrow, such as LS and a left arrow.
    const struct {
        const char* action;
        InputDevice device;
        const char* hint;
    } cases[] = {
        {"Tool", InputDevice::Keyboard, "Tab"}, {"Tool", InputDevice::Mouse, "Tab"},
        {"Tool", InputDevice::Gamepad, "X"},    {"Tool", InputDevice::Touch, ""},
        {"Brake", InputDevice::Keyboard, "Space"}, {"Brake", InputDevice::Gamepad, "LT"},
        {"Pause", InputDevice::Gamepad, "Start"}, {"Next", InputDevice::Keyboard, "N"},
        {"Left", InputDevice::Gamepad, "LS\u2190"}, {"No Such Action", InputDevice::Keyboard, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(b.Hint(c.action, c.device), c.hint) << c.action;
    // A stick hint joins the four keys of the stick into one word, while a pad shows just the
    // short name of the stick.
    EXPECT_EQ(b.StickHint("Left", InputDevice::Keyboard), "WASD");
    EXPECT_EQ(b.StickHint("Right", InputDevice::Keyboard), "IJKL");
    EXPECT_EQ(b.StickHint("Right", InputDevice::Gamepad), "RS");
    EXPECT_EQ(b.StickHint("Right", InputDevice::Touch), "");
}
