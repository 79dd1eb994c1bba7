// Changing scene through the loading scene.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/TULKApplication.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::TULKApplication;
using railsite::test::Fixture;
using railsite::test::TestApp;

// Follows one scene change to its end, with the real loading scene file and the fixture target,
// and looks at the state before the first frame and after each of the two that follow.
TEST(TULKApplication, LoadLevelStoresTheNameThenTheLoadingSceneOpensIt) {
    TestApp app;
    app.UseSceneFiles({SceneLoader::ScenePath("TULKInGameLoading"), Fixture("levelplay/target.json")});
    EXPECT_EQ(TULKApplication::MainMenuDisplayCount, 0);
    const std::string target = "target";
    TULKApplication::LoadLevel(target);
    // Stored at once; the scene changes at the end of the frame.
    EXPECT_EQ(PlayerPrefs::GetString("TULKSceneToLoadName"), target);
    EXPECT_NE(app.engine().ActiveSceneName(), "TULKInGameLoading");

    app.Frames(1);
    EXPECT_EQ(app.engine().ActiveSceneName(), "TULKInGameLoading");
    // In this frame the loading scene reads the stored name and opens that scene.
    app.Frames(1);
    EXPECT_EQ(app.engine().ActiveSceneName(), "LoadTarget");
    // An object of the target scene, which shows that its content was built and not only its name
    // taken over.
    EXPECT_NE(GameObject::Find("Arrived"), nullptr);
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(TULKApplication, LoadLevelByNameWritesThatName) {
    TestApp app;
    TULKApplication::LoadLevel("Store");
    EXPECT_EQ(PlayerPrefs::GetString("TULKSceneToLoadName"), "Store");
    app.Frames(1);
    EXPECT_EQ(app.engine().ActiveSceneName(), "TULKInGameLoading");
}

TEST(TULKInGameLoading, NothingStoredIsOneErrorLineAndTheLoadingSceneStays) {
    TestApp app;
    // Opened directly instead of through LoadLevel, so nothing writes a name for it to find.
    app.LoadScene("TULKInGameLoading");
    // Three frames, so an error repeated every frame would be counted more than once.
    app.Frames(3);
    EXPECT_EQ(app.engine().ActiveSceneName(), "TULKInGameLoading");
    EXPECT_EQ(app.log().Errors(), 1);
}

// Checks the scene files without opening them; Validate puts its reason into error, which is
// printed on failure.
TEST(ShellScenes, LoadingAndLevelSelectionScenesAreValid) {
    TestApp app;
    for (const char* scene : {"TULKInGameLoading", "LevelSelection"}) {
        std::string error;
        EXPECT_TRUE(SceneLoader::Validate(SceneLoader::ScenePath(scene), error)) << error;
    }
}
