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
}

TestApp::~TestApp() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void TestApp::UseSceneFiles(const std::vector<std::string>& files) {
    const auto assets = std::filesystem::path(dataDir_) / "assets";
    std::filesystem::create_directories(assets / "scenes");
    for (const auto& file : files)
        std::filesystem::copy_file(file, assets / "scenes" / std::filesystem::path(file).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    platform::Application::dataPath = assets.string();
}

void TestApp::LoadScene(const std::string& nameOrFile) {
    std::string err;
    ASSERT_TRUE(engine().LoadSceneNow(nameOrFile, &err)) << err;
}

}  // namespace railsite::test
