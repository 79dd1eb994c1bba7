/*
 * Loads scene files and checks both what gets built and what a refused file leaves untouched. Some
 * texts are written into a temporary folder, others are fixtures. Component types have to be
 * registered before a scene names them, and Application::dataPath has to point at the folder that
 * holds the prefabs. Tests that load prefabs successfully or from the fixtures clear the prefab
 * cache at their end, so that nothing read from their folder is kept for the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/Event.h"
#include "platform/core/LogMessage.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeInfo.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::Fixture;
using railsite::test::TestApp;

namespace {

// Offers the loader fields of many kinds: references, a list, an event, a colour, a layer mask, a
// number and an enum. Scene texts fill them by the names given in Reflect.
class RefHolder final : public Behaviour {
public:
    enum class Mode { Off, On };
    Ref<GameObject> target;
    // The scene gives a path to an object here too, and the loader takes that object's LogMessage;
    // an object without one is an error.
    Ref<LogMessage> message;
    std::vector<Ref<GameObject>> list;
    SceneEvent onFire;
    Color tint;
    LayerMask mask;
    int count = 0;
    Mode mode = Mode::Off;
    static void Reflect(TypeBuilder<RefHolder>& b) {
        b.Field("target", &RefHolder::target).Field("message", &RefHolder::message).Field("list", &RefHolder::list);
        b.Field("onFire", &RefHolder::onFire).Field("tint", &RefHolder::tint).Field("mask", &RefHolder::mask);
        // The enum names come without values, so their order has to match the order in Mode.
        b.Field("count", &RefHolder::count).Enum("mode", &RefHolder::mode, {"Off", "On"});
    }
};

// The stream is a temporary that closes at the end of its statement, so the file is complete when
// the path is returned. The folder must exist already, as a file stream does not create one.
std::string WriteScene(const std::string& dir, const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name + ".json";
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(SceneLoader, BuildsObjectsFieldsReferencesAndEvents) {
    TypeRegistry::Register<RefHolder>("RefHolder");
    TestApp app({.physics = false});
    std::string dir = railsite::test::TempDir("scene");
    // Holder refers to "/Site/Door", which comes later in the text and is inactive, so references
    // can be resolved only once all objects exist. "./Kid" starts from the holder itself, a
    // leading slash from the scene's roots.
    std::string path = WriteScene(dir, "good", R"({
      "objects": [
        { "name": "Holder", "layer": "Terrain", "position": [1, 2, 3], "rotation": [0, 90, 0],
          "components": [ { "type": "RefHolder", "target": "/Site/Door", "message": "Site/Door",
                            "list": ["/Site", "./Kid"], "tint": "#ff8000", "mask": ["Terrain", 0],
                            "onFire": [ { "target": "/Site/Door", "method": "Write" } ] } ],
          "children": [ { "name": "Kid" } ] },
        { "name": "Site", "children": [
          { "name": "Door", "active": false, "components": [ { "type": "LogMessage", "message": "opened" } ] } ] }
      ] })");
    app.LoadScene(path);
    GameObject* holder = GameObject::Find("Holder");
    ASSERT_NE(holder, nullptr);
    // The layer name "Terrain" stands for number 9, which the mask below uses again.
    EXPECT_EQ(holder->layer, 9);
    EXPECT_NEAR(holder->transform()->position().y, 2, 1e-6);
    auto* h = holder->GetComponent<RefHolder>();
    ASSERT_TRUE(h->target);
    EXPECT_EQ(h->target->name, "Door");
    EXPECT_EQ(h->message->message, "opened");
    ASSERT_EQ(h->list.size(), 2u);
    EXPECT_EQ(h->list[1]->name, "Kid");
    // The middle pair of "#ff8000" is hex 80, which is 128 of 255.
    EXPECT_NEAR(h->tint.g, 128.0f / 255.0f, 1e-6);
    // A mask list mixes names and numbers: "Terrain" sets bit 9 and 0 sets bit 0, so the value is
    // 512 + 1 = 513.
    EXPECT_EQ(h->mask.value, (1 << 9) | 1);
    // Calls Write on the door's LogMessage. The text reaches the log although the door is
    // inactive.
    h->onFire.Invoke();
    EXPECT_TRUE(app.log().Contains("opened"));
}

struct BrokenCase {
    // Serves as the file's name and as the test's name, so it has to be unique and may hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    const char* error;  // a part of the one error message
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenSceneTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSceneTest, GivesOneClearErrorAndLoadsNothing) {
    TypeRegistry::Register<RefHolder>("RefHolder");
    TestApp app({.physics = false});
    app.Make("Existing");
    // Taken after "Existing" was made. The same count after the failed load shows that no
    // half-built object stayed behind and no old one was removed.
    size_t before = app.engine().Objects().size();
    std::string dir = railsite::test::TempDir("broken");
    std::string path = WriteScene(dir, GetParam().name, GetParam().text);
    std::string error;
    EXPECT_FALSE(app.engine().LoadSceneNow(path, &error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    // The path is checked apart from the reason, so each case has to give both.
    EXPECT_NE(error.find(path), std::string::npos) << "the error names the file: " << error;
    EXPECT_EQ(app.engine().Objects().size(), before);
    EXPECT_NE(GameObject::Find("Existing"), nullptr);
}

// The misspelt keys "mesage" and "positon" are deliberate; correcting them would turn these cases
// into valid scenes.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"unknown_type", R"({"objects":[{"name":"X","components":[{"type":"NoSuchThing"}]}]})",
                   "object '/X': unknown component type 'NoSuchThing'"},
        BrokenCase{"unknown_field", R"({"objects":[{"name":"X","components":[{"type":"LogMessage","mesage":"a"}]}]})",
                   "component 'LogMessage': unknown field 'mesage'"},
        BrokenCase{"wrong_type", R"({"objects":[{"name":"X","components":[{"type":"LogMessage","message":5}]}]})",
                   "field 'message': wants a string, got an integer"},
        BrokenCase{"dangling_ref", R"({"objects":[{"name":"X","components":[{"type":"RefHolder","target":"/Nowhere"}]}]})",
                   "field 'target': no object at '/Nowhere'"},
        BrokenCase{"wrong_component", R"({"objects":[{"name":"X","components":[{"type":"RefHolder","message":"/X"}]}]})",
                   "has no component 'LogMessage'"},
        BrokenCase{"bad_event", R"({"objects":[{"name":"X","components":[{"type":"RefHolder","onFire":[{"target":"/X","method":"Nope"}]}]}]})",
                   "has a method 'Nope'"},
        BrokenCase{"bad_json", R"({"objects":[{"name":"X",]})", "is not valid JSON"},
        BrokenCase{"unknown_key", R"({"objects":[{"name":"X","positon":[0,0,0]}]})", "unknown key 'positon'"},
        BrokenCase{"missing_prefab", R"({"objects":[{"prefab":"NoSuchPrefab"}]})", "prefab 'NoSuchPrefab'"},
        BrokenCase{"nan_like", R"({"objects":[{"name":"X","position":[0,"a",0]}]})", "'position': wants a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLoader, PrefabInstancesAreCopiesWithOverrides) {
    TestApp app({.physics = false});
    std::string dir = railsite::test::TempDir("prefab");
    std::filesystem::create_directories(dir + "/prefabs");
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream(dir + "/prefabs/Lamp.json") << R"({"name":"Lamp","components":[{"type":"LogMessage","message":"lamp"}],
        "children":[{"name":"Bulb","components":[{"type":"LogMessage","message":"bulb"}]}]})";
    // Prefabs are looked up by name under dataPath, so it points at the temporary folder during
    // the load and is put back afterwards.
    std::string old = Application::dataPath;
    Application::dataPath = dir;
    std::string path = WriteScene(dir + "/scenes", "lamps", R"({"objects":[
        {"prefab":"Lamp","name":"Lamp A","position":[1,0,0]},
        {"prefab":"Lamp","name":"Lamp B","overrides":[{"object":"Bulb","type":"LogMessage","message":"bright"}]}]})");
    app.LoadScene(path);
    app.Frames(1);
    Application::dataPath = old;
    EXPECT_NE(GameObject::Find("Lamp A/Bulb"), nullptr);
    // The override names its target by the path inside the instance. It changes only Lamp B; the
    // bulb of Lamp A keeps the prefab's text, which shows that instances share no components.
    EXPECT_EQ(GameObject::Find("Lamp B/Bulb")->GetComponent<LogMessage>()->message, "bright");
    EXPECT_EQ(GameObject::Find("Lamp A/Bulb")->GetComponent<LogMessage>()->message, "bulb");
    // One line from the root of each of the two instances.
    EXPECT_EQ(app.log().Count("lamp"), 2);
    SceneLoader::ClearPrefabCache();
}

// Files made to break the loader: each is one error naming the file, never an abort, undefined
// behaviour or a stack overflow. Prefab instances find their prefab in the same folder.
struct HostileCase {
    // Relative to the hostile fixture folder; the test's name is derived from it as well.
    const char* file;
    const char* error;  // a part of the one error message
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.file;
}

class HostileSceneTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileSceneTest, GivesOneClearErrorAndLoadsNothing) {
    TypeRegistry::Register<RefHolder>("RefHolder");
    TestApp app({.physics = false});
    Application::dataPath = Fixture("core/hostile");
    const size_t before = app.engine().Objects().size();
    const std::string path = Fixture(std::string("core/hostile/") + GetParam().file);
    std::string error;
    EXPECT_FALSE(app.engine().LoadSceneNow(path, &error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    // For a broken prefab the message has to name both files: the prefab in the expected error
    // part and the scene that uses it here.
    EXPECT_NE(error.find(GetParam().file), std::string::npos) << "the error names the file: " << error;
    EXPECT_EQ(app.engine().Objects().size(), before);
    SceneLoader::ClearPrefabCache();
}

// The number cases fail at different stages. 1e400 exceeds even a double, whose largest value is
// about 1.8e308, so parsing stops there. A value that fits a double can still be too large for a
// float or an integer field, and is refused when that field is read.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileSceneTest,
    ::testing::Values(
        HostileCase{"number_overflow.json", "number overflow parsing '1e400'"},
        HostileCase{"prefab_number_overflow.json", "prefabs/NumberOverflow.json' is not valid JSON"},
        HostileCase{"float_overflow.json", "'scale': wants a number within the float range"},
        HostileCase{"layer_1e10.json", "'layer': wants an integer within"},
        HostileCase{"int_1e10.json", "field 'count': wants an integer within"},
        HostileCase{"enum_1e10.json", "field 'mode': wants an integer within"},
        HostileCase{"mask_overflow.json", "field 'mask': wants an integer within"},
        HostileCase{"deep_children.json", "objects nest deeper than 256 levels"},
        HostileCase{"deep_lists.json", "line 1: lists and objects nest deeper than 1024 levels"}),
    [](const auto& info) {
        // GoogleTest allows no dots in test names, so "layer_1e10.json" becomes "layer_1e10".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(SceneLoader, ObjectsNestedToTheLimitStillLoad) {
    TestApp app({.physics = false});
    const std::string dir = railsite::test::TempDir("deep");
    std::string text = "{\"objects\":[";
    // Each level opens an object and a list. With the outer pair that makes 2 * 256 + 2 = 514
    // levels of JSON, well below the limit of 1024, so only the limit of 256 nested objects is
    // tried here.
    for (int i = 0; i < 256; ++i) text += "{\"name\":\"n\",\"children\":[";
    for (int i = 0; i < 256; ++i) text += "]}";
    app.LoadScene(WriteScene(dir, "deep", text + "]}"));
    int depth = 0;
    // All the objects are called "n". Walking down first children to the end counts 256 only if
    // Find returned the outermost one.
    for (Transform* t = GameObject::Find("n")->transform(); t; t = t->childCount() ? t->GetChild(0) : nullptr)
        ++depth;
    EXPECT_EQ(depth, 256);
}

TEST(SceneLoader, DirectoriesAndUnsafePrefabNamesAreRefusedWithAReason) {
    TestApp app({.physics = false});
    const std::string dir = railsite::test::TempDir("dirs");
    // Directories with the names of proper files: the path exists and ends in ".json", yet there
    // is no text to read.
    std::filesystem::create_directories(dir + "/folder.json");
    std::filesystem::create_directories(dir + "/prefabs/Folder.json");
    Application::dataPath = dir;
    std::string error;
    EXPECT_FALSE(app.engine().LoadSceneNow(dir + "/folder.json", &error));
    EXPECT_NE(error.find("folder.json' is a directory"), std::string::npos) << error;
    // The first name is plain but leads to a directory; the other two contain slashes and are
    // refused as names.
    for (const char* name : {"Folder", "../prefabs/Folder", "/etc/passwd"}) {
        EXPECT_EQ(SceneLoader::GetPrefab(name, error), nullptr) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // The error text is replaced on each call, so this reads the reason for the last name,
    // "/etc/passwd".
    EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;
}
