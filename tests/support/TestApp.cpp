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

void TestApp::LoadScene(const std::string& nameOrFile) {
    std::string err;
    ASSERT_TRUE(engine().LoadSceneNow(nameOrFile, &err)) << err;
}

}  // namespace railsite::test
