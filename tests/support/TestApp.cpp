#include "support/TestApp.h"

#include <atomic>
#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/core/SceneLoader.h"

namespace railsite::test {

std::string TempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("railsite-test-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string Fixture(const std::string& relative) { return std::string(RAILSITE_TEST_FIXTURES) + "/" + relative; }

TestApp::TestApp(const Options& options) {
    platform::Debug::SetConsole(false);
    dataDir_ = TempDir("data");
    AppRuntime::Settings s;
    s.headless = true;
    s.physics = options.physics;
    s.dataDir = options.persistentPrefs ? dataDir_ : std::string();
    runtime_ = std::make_unique<AppRuntime>(s);
    // Files the game writes for the player (ad settings copies, screenshots) go to this test's own
    // folder, never into the working folder, also with the store in memory.
    platform::Application::persistentDataPath = dataDir_;
}

TestApp::~TestApp() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void TestApp::UseSceneFiles(const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::absolute(platform::Application::dataPath);
    const fs::path assets = fs::path(dataDir_) / "assets";
    fs::create_directories(assets / "scenes");
    // Everything else of the shipped assets stays reachable (prefabs, resources, sounds...).
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(shipped / "scenes"))
        fs::create_symlink(entry.path(), assets / "scenes" / entry.path().filename());
    for (const auto& file : files) {
        const fs::path target = assets / "scenes" / fs::path(file).filename();
        fs::remove(target);  // a link to a shipped scene: never write through it
        fs::copy_file(file, target);
    }
    platform::Application::dataPath = assets.string();
}

void TestApp::LoadScene(const std::string& nameOrFile) {
    std::string err;
    ASSERT_TRUE(engine().LoadSceneNow(nameOrFile, &err)) << err;
}

}  // namespace railsite::test
