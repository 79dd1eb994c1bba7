// Scene changes: through the loading scene, the splash timer, the asynchronous loader with its
// fades, bar and percentage, and the small components that run when a scene starts.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "shell/ASyncSceneLoader.h"
#include "shell/FirstTimeSceneLoad.h"
#include "shell/LoadingAnimationSelector.h"
#include "shell/RefreshLevelNoOnStart.h"
#include "shell/ShellTestSupport.h"
#include "shell/TULKApplication.h"
#include "shell/TULKInGameLoading.h"
#include "shell/TULKStartLoading.h"
#include "shell/ZEV_UIFade.h"
#include "support/RunBinary.h"

using namespace platform;
using namespace railsite;
using railsite::test::Fixture;
using railsite::test::MakeLabel;
using railsite::test::MakePanel;
using railsite::test::ShellApp;

namespace {

// The load key is "target", while the scene it opens reports itself as "LoadTarget". The tests
// therefore pass kTarget to every load and compare the active scene with the other spelling.
const std::string kTarget = "target";  // scene "LoadTarget"

// Game code loads scenes by name: the fixture target joins the shipped scenes.
struct FlowApp : ShellApp {
    FlowApp() { UseSceneFiles({Fixture("levelplay/target.json")}); }
};

}  // namespace

// LoadLevel writes the wanted name to PlayerPrefs and asks for the loading scene, which later
// reads the name back. The store is the only link between the two, so the name has to be there
// before the loading scene starts.
TEST(SceneFlow, LoadLevelStoresTheNameBeforeTheLoadingSceneOpensIt) {
    FlowApp app;
    TULKApplication::LoadLevel(kTarget);
    // Stored at once; the scene changes at the end of the frame.
    EXPECT_EQ(PlayerPrefs::GetString("TULKSceneToLoadName"), kTarget);
    EXPECT_NE(app.engine().ActiveSceneName(), "TULKInGameLoading");
    // Exactly one frame: it is enough to bring up the loading scene, and a second one would
    // already let that scene move on to the stored target.
    app.Frames(1);
    EXPECT_EQ(app.engine().ActiveSceneName(), "TULKInGameLoading");
    EXPECT_TRUE(app.log().Contains("Scene loaded: TULKInGameLoading"));
}

// The component is put on a bare object, so its choice of scene is tested apart from the loading
// scene's own file. Each case builds a new app, whose constructor empties the preference store, so
// no name leaks from one case into the next.
TEST(SceneFlow, ThePlainLoadingComponentOpensTheStoredSceneOrTheMainMenu) {
    struct Case {
        const char* name;
        std::string stored;
        std::string opens;
        // The error lines expected in the whole log: falling back to the main menu costs exactly
        // one, and opening the stored scene costs none.
        int errors;
    };
    for (const Case& c : {Case{"stored scene", kTarget, "LoadTarget", 0},
                          Case{"a name the build lacks", "NoSuchScene", "MainMenu", 1},
                          Case{"nothing stored", "", "MainMenu", 1}}) {
        SCOPED_TRACE(c.name);
        FlowApp app;
        // With nothing to store the key stays absent, as the app's constructor left it.
        if (!c.stored.empty()) PlayerPrefs::SetString("TULKSceneToLoadName", c.stored);
        app.Make("Loading")->AddComponent<TULKInGameLoading>();
        app.Frames(1);
        EXPECT_EQ(app.engine().ActiveSceneName(), c.opens);
        EXPECT_EQ(app.log().Errors(), c.errors);
        if (c.errors) {
            EXPECT_EQ(app.log().CountPrefix("TULKInGameLoading: the build has no scene '" + c.stored + "'"),
                      1);
        }
    }
}

// With an AnimationTime of 1.0 s the change is due 1.2 s after the component starts. The clock is
// read after the first frame, because that frame runs the start.
TEST(SceneFlow, SplashOpensItsSceneDirectlyAfterItsAnimationTimePlusAFifth) {
    FlowApp app;
    auto* splash = app.Make("Splash")->AddComponent<TULKStartLoading>();
    EXPECT_EQ(splash->SceneToLoad, "MainMenu");
    EXPECT_FLOAT_EQ(splash->AnimationTime, 1.0f);
    splash->SceneToLoad = kTarget;
    app.Frames(1);  // starts here, at 1/60 s
    const double started = Time::timeAsDouble;
    // The limit of 3 s of game time ends the loop if the scene never opens, so a broken timer
    // gives a failed check instead of a test that hangs.
    while (app.engine().ActiveSceneName() != "LoadTarget" && Time::timeAsDouble < started + 3.0)
        app.Frames(1);
    // A scene change can only be noticed between frames, so the measured time may be off by one
    // frame of 1/60 s; the 1e-6 covers rounding.
    EXPECT_NEAR(Time::timeAsDouble - started, 1.2, 1.0 / 60.0 + 1e-6);
    EXPECT_FALSE(app.log().Contains("Scene loaded: TULKInGameLoading"));
}

namespace {

/// The loader of a loading screen built in code: black panel, loading panel, bar, mask, label.
struct LoaderRig {
    // The pointers below refer to pieces living in this app's scene and the rig never frees them.
    // Once the target scene is active, the tests go through app alone.
    FlowApp app;
    ASyncSceneLoader* loader = nullptr;
    CanvasGroup* black = nullptr;
    CanvasGroup* loading = nullptr;
    Image* bar = nullptr;
    GameObject* mask = nullptr;
    Text* percentage = nullptr;

    // With optionalParts false, bar and mask stay null and the loader's two matching references
    // stay unset.
    explicit LoaderRig(bool optionalParts = true) {
        GameObject* canvas = app.Make("Canvas");
        black = MakePanel("Black", canvas, 1.0f)->GetComponent<CanvasGroup>();
        black->blocksRaycasts = false;
        black->gameObject()->AddComponent<ZEV_UIFade>();
        loading = MakePanel("Loading Screen", canvas, 0.0f)->GetComponent<CanvasGroup>();
        // Off at first, so that finding it on later proves that starting the load switched it on.
        // The same goes for the panel being inactive.
        loading->blocksRaycasts = false;
        loading->gameObject()->AddComponent<ZEV_UIFade>();
        loading->gameObject()->SetActive(false);
        percentage = MakeLabel("Percentage", canvas);
        loader = app.Make("Loader")->AddComponent<ASyncSceneLoader>();
        loader->BlackGui = black->GetComponent<ZEV_UIFade>();
        loader->LoadingScreen = loading->GetComponent<ZEV_UIFade>();
        loader->LoadingPercentage = percentage;
        if (optionalParts) {
            bar = app.Make("Bar", canvas->transform())->AddComponent<Image>();
            bar->type = ImageType::Filled;
            bar->fillAmount = 0.0f;
            mask = app.Make("Mask", canvas->transform());
            // Three different values, so that a change on the wrong axis, or one scale written to
            // all three, shows up in the checks.
            mask->transform()->SetLocalScale({0.0f, 2.0f, 3.0f});
            loader->LoadingScaleImage = bar->gameObject();
            loader->LoadingTextMaskImage = mask;
        }
        app.Frames(1);  // the fades find their groups
    }
};

}  // namespace

// The test follows one load along its timeline: the state right after the call, 59 frames of
// waiting, up to ten frames around the one-second mark in which the load begins, and last the
// release into the target scene.
TEST(AsyncSceneLoad, ShowsZeroFadesWaitsASecondThenFollowsTheEnginesProgress) {
    LoaderRig rig;
    // If the call left this scale alone, a wait of one second in scaled time would take 100 real
    // seconds' worth of frames.
    Time::timeScale = 0.01f;  // as a result screen leaves it
    // A text the loader would not write, so the "0" below has to come from the call itself and not
    // from a fresh label.
    rig.percentage->text = "stale";
    rig.loader->DemoSceneLoadAsync(kTarget);

    EXPECT_EQ(rig.percentage->text, "0");
    EXPECT_TRUE(rig.loading->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    auto* blackFade = rig.black->GetComponent<ZEV_UIFade>();
    auto* loadingFade = rig.loading->GetComponent<ZEV_UIFade>();
    EXPECT_TRUE(blackFade->TextOut && !blackFade->TextIn);
    EXPECT_TRUE(loadingFade->TextIn && !loadingFade->TextOut);
    EXPECT_TRUE(rig.loading->blocksRaycasts);
    EXPECT_EQ(rig.loader->async, nullptr);

    // Nothing loads during the first second; the panels fade at 1.5 per second meanwhile.
    rig.app.Frames(30);
    EXPECT_EQ(rig.loader->async, nullptr);
    // 30 frames are 0.5 s, and 0.5 s at 1.5 per second moves alpha by 0.75. The tolerance of 0.03
    // allows for one frame more or less, which is a step of 0.025.
    EXPECT_NEAR(rig.black->alpha, 1.0f - 0.75f, 0.03f);
    EXPECT_NEAR(rig.loading->alpha, 0.75f, 0.03f);
    // Frame 59 is at about 0.98 s, the last frame surely inside the wait. A full fade takes 1 /
    // 1.5 s, or 40 frames, so both panels have reached their ends by now.
    rig.app.Frames(29);
    EXPECT_EQ(rig.loader->async, nullptr);
    EXPECT_FLOAT_EQ(rig.black->alpha, 0.0f);
    EXPECT_FLOAT_EQ(rig.loading->alpha, 1.0f);
    EXPECT_TRUE(blackFade->TextOut) << "the flags stay set after the fade";

    // Held at 0.9 after the routine ends, so the last values can be read before the scene goes.
    std::vector<std::string> shown;
    std::vector<float> fills;
    for (int frame = 0; frame < 10; ++frame) {
        rig.app.Frames(1);
        // The frames before the load begins have no operation to read and add no sample.
        if (!rig.loader->async) continue;
        // Set in the first frame that shows the operation; otherwise the scene could change during
        // the loop and take the sampled label and bar with it.
        rig.loader->async->allowSceneActivation = false;
        shown.push_back(rig.percentage->text);
        fills.push_back(rig.bar->fillAmount);
    }
    // Must stop the test here: front() and back() on an empty vector are undefined, and the next
    // line needs the operation to exist.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(rig.loader->async->progress, 0.9f);
    // The bar and the mask lead the progress by 0.1 and stop there; the label follows the progress.
    EXPECT_EQ(shown.front(), "0");
    // At a progress of 0.9 the label reads 90, while the bar is already full at 0.9 + 0.1 = 1.0.
    EXPECT_EQ(shown.back(), "90");
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    // Equal neighbours count as sorted, so the bar may stand still between frames but may not fall
    // back.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_NEAR(rig.mask->transform()->localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(rig.mask->transform()->localScale().y, 2.0f) << "only the horizontal scale grows";
    EXPECT_EQ(rig.mask->transform()->localScale().z, 3.0f);
    rig.loader->async->allowSceneActivation = true;
    rig.app.Frames(1);
    EXPECT_EQ(rig.app.engine().ActiveSceneName(), "LoadTarget");
    EXPECT_EQ(rig.app.log().Errors() + rig.app.log().Warnings(), 0);
}

// The two blocks separate optional references from expected ones: a missing bar or mask passes
// silently, while each of the other three missing references costs a warning. Neither stops the
// load.
TEST(AsyncSceneLoad, UnsetReferencesAreSkippedAndTheSceneStillLoads) {
    {
        SCOPED_TRACE("without bar and mask");
        LoaderRig rig(/*optionalParts=*/false);
        rig.loader->DemoSceneLoadAsync(kTarget);
        // 1.5 s covers the one-second wait and leaves half a second for the load itself.
        rig.app.Seconds(1.5f);
        EXPECT_EQ(rig.app.engine().ActiveSceneName(), "LoadTarget");
        EXPECT_EQ(rig.app.log().Warnings(), 0);
    }
    {
        SCOPED_TRACE("with nothing set");
        FlowApp app;
        auto* loader = app.Make("Loader")->AddComponent<ASyncSceneLoader>();
        loader->DemoSceneLoadAsync(kTarget);
        // Counted before any frame runs, so all three warnings come from the call itself.
        EXPECT_EQ(app.log().Warnings(), 3) << "BlackGui, LoadingScreen and LoadingPercentage";
        app.Seconds(1.5f);
        EXPECT_EQ(app.engine().ActiveSceneName(), "LoadTarget");
        EXPECT_EQ(app.log().Errors(), 0);
    }
}

TEST(ZEV_UIFade, FadesByFrameTimeWithinZeroAndOne) {
    FlowApp app;
    auto* group = MakePanel("Panel", nullptr, 0.5f)->GetComponent<CanvasGroup>();
    auto* fade = group->gameObject()->AddComponent<ZEV_UIFade>();
    fade->FadeSpeed = 2.0f;
    app.Frames(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f) << "no flag, no change";
    fade->FadeIn();
    // 0.1 s at a speed of 2 adds 0.2, which takes alpha from 0.5 to 0.7.
    app.Frames(6);  // 0.1 s
    EXPECT_NEAR(group->alpha, 0.7f, 1e-4f);
    // A full second would add 2.0, so ending at exactly 1 shows the upper limit. The 120 frames of
    // fading out would likewise take off 4.0 and have to stop at 0.
    app.Frames(60);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    fade->FadeOut();
    app.Frames(120);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST(LoadingAnimationSelector, ShowsTheChosenAnimationAndComplainsUntilFinalized) {
    FlowApp app;
    GameObject* holder = app.Make("Animations");
    for (const char* name : {"Spinner", "Label", "Dots"}) {
        GameObject* child = app.Make(name, holder->transform());
        if (std::string(name) != "Label") child->tag = "AnimatedIcon";
    }
    auto* selector = holder->AddComponent<LoadingAnimationSelector>();
    // The index counts tagged children only: 1 means "Dots", although it is the third child of the
    // holder.
    selector->LoadedAnimationIndex = 1;
    EXPECT_EQ(selector->GetLength(), 2);
    app.Frames(3);
    EXPECT_EQ(selector->names, (std::vector<std::string>{"Spinner", "Dots"}));
    EXPECT_FALSE(GameObject::Find("Animations/Spinner"));
    EXPECT_TRUE(GameObject::Find("Animations/Dots"));
    EXPECT_TRUE(GameObject::Find("Animations/Label")) << "untagged children are left alone";
    // One line for each of the three frames: the complaint repeats until Finalize is called.
    EXPECT_EQ(app.log().Count("Havent Finalized Loading Screen Animation Yet !!"), 3);

    // Drops the three earlier complaints, so that the error count below covers only the frames
    // after Finalize.
    app.log().Clear();
    selector->Finalize();
    EXPECT_EQ(selector->GetLength(), 1);
    app.Frames(3);
    EXPECT_EQ(app.log().Errors(), 0);
    EXPECT_TRUE(GameObject::Find("Animations/Dots")) << "the chosen animation stays shown";
}

// The stored number is shown without adding one, so 0 gives "Level 0", and it follows the prefix
// directly, so any space has to be part of the prefix.
TEST(RefreshLevelNoOnStart, LabelReadsThePrefixAndTheStoredLevelAsStored) {
    for (auto [stored, prefix, expected] :
         {std::tuple{0, "Level ", "Level 0"}, std::tuple{3, "Level ", "Level 3"},
          std::tuple{5, "Stage #", "Stage #5"}}) {
        FlowApp app;
        PlayerPrefs::SetInt("SelectedLevel", stored);
        Text* label = MakeLabel("Level Label");
        auto* refresh = label->gameObject()->AddComponent<RefreshLevelNoOnStart>();
        refresh->LevelPrefix = prefix;
        app.Frames(1);
        EXPECT_EQ(label->text, expected);
        // Nobody assigned Label: the component found the text on its own object.
        EXPECT_EQ(refresh->Label.Get(), label);
    }
}

// Two separate processes share one data folder, so what the first run remembers has to reach the
// disk to keep the second from showing the hint.
TEST(FirstTimeSceneLoad, ShowsItsObjectOnTheFirstStartOnlyAlsoAcrossRuns) {
    const std::string dir = test::TempDir("first-visit");
    const std::string scene = Fixture("shell/first_visit.json");
    // Each run gets its own log file; otherwise the search in the second log could find the line
    // of the first run.
    auto run = [&](const std::string& log) {
        return test::RunRailsite(
            {"--headless", "--scene", scene, "--frames", "5", "--log", log, "--data-dir", dir});
    };
    auto first = run(dir + "/first.log");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(test::ReadFile(dir + "/first.log").find("hint shown"), std::string::npos);
    auto second = run(dir + "/second.log");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(test::ReadFile(dir + "/second.log").find("hint shown"), std::string::npos);
    EXPECT_EQ(test::RunRailsite({"prefs", "get", "FirstVisit", "--data-dir", dir}).out, "1\n");
}
