// Tutorials, rotating hints and the small UI animators and activation switches.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Maths.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITestSupport.h"
#include "shell/DisableOnEnable.h"
#include "shell/EnableAfterDelay.h"
#include "shell/EnableOnEnable.h"
#include "shell/EnableWhenAllEnable.h"
#include "shell/FadeInOut.h"
#include "shell/FadeInOutAdvanced.h"
#include "shell/ImageAlphaHitThreshold.h"
#include "shell/RandomHelp.h"
#include "shell/RandomObjectEnabler.h"
#include "shell/RotateLoop.h"
#include "shell/SetState.h"
#include "shell/ShellTestSupport.h"
#include "shell/SkyboxRotation.h"
#include "shell/TutorialCompleteTests.h"
#include "shell/TutorialManager.h"
#include "shell/UI_SlideIn.h"
#include "shell/ZEV_UIFade.h"

using namespace platform;
using namespace railsite;
using railsite::test::Fixture;
using railsite::test::MakeLabel;
using railsite::test::MakePanel;
using railsite::test::ShellApp;

namespace {

// A null lookup is all this sees, so a mistyped path reads as not shown too. Checks that expect
// false mean most where the same path is found at another moment of the test.
bool Shown(const char* path) {
    return GameObject::Find(path) != nullptr;
}

}  // namespace

// Walks the whole tutorial in order: step 0 at once, its completion, step 1 after its delay, then
// the report that ends everything. The manager is looked up again for each use instead of being
// kept, because the end of the tutorial removes it from its object.
TEST(TutorialManager, ShowsStepsAfterTheirDelaysAndALastStepReportEndsIt) {
    ShellApp app;
    app.LoadScene(Fixture("shell/tutorial.json"));
    auto* tests = GameObject::Find("Tutorial")->GetComponent<TutorialCompleteTests>();
    app.Frames(1);
    EXPECT_TRUE(Shown("/Tutorial UI/Step 0")) << "delay 0: at once";
    EXPECT_TRUE(Shown("/Controls/Control 0"));
    EXPECT_FALSE(Shown("/Tutorial UI/Step 1"));
    EXPECT_FALSE(Shown("/Controls/Control 1"));
    EXPECT_FALSE(Shown("/Done 0"));

    // Index 0 matches the current step, so the step is hidden and its done object shown inside
    // this call; no frame is run before the checks.
    GameObject::Find("Tutorial")->GetComponent<TutorialManager>()->TutorialHelpDidCompleted(0);
    EXPECT_FALSE(Shown("/Tutorial UI/Step 0"));
    EXPECT_TRUE(Shown("/Done 0"));
    // 1.95 s and then 0.1 s more bracket the two second delay: at 1.95 step 1 must still be
    // hidden, at 2.05 it must be there.
    app.Seconds(1.95f);
    EXPECT_FALSE(Shown("/Tutorial UI/Step 1"));
    app.Seconds(0.1f);
    EXPECT_TRUE(Shown("/Tutorial UI/Step 1")) << "two seconds after step 0";

    tests->DriveCarPressed();  // step 1 again is the current one: goes on to step 2
    app.Frames(1);
    EXPECT_FALSE(Shown("/Tutorial UI/Step 1"));
    // Step 0 was completed long ago and is no longer the current one, so this report arrives
    // stale.
    GameObject::Find("Tutorial")->GetComponent<TutorialManager>()->TutorialHelpDidCompleted(0);
    EXPECT_FALSE(Shown("/Done 0") && Shown("/Tutorial UI/Step 0")) << "a report for another step is ignored";

    tests->RacePressed();  // the last step: the tutorial ends
    app.Frames(1);
    EXPECT_FALSE(Shown("/Tutorial UI"));
    // Ending the tutorial leaves the controls of all three steps switched on, so the player is not
    // left without one whose step never came up.
    for (const char* control : {"/Controls/Control 0", "/Controls/Control 1", "/Controls/Control 2"})
        EXPECT_TRUE(Shown(control)) << control;
    // The object itself is still found here; only its manager component is gone.
    EXPECT_EQ(GameObject::Find("Tutorial")->GetComponent<TutorialManager>(), nullptr);
    EXPECT_EQ(app.log().Errors(), 0);
}

// Reports step 2, the last one, while step 1 is current. The tutorial must close as a whole, with
// the last control available, although step 2 never became current.
TEST(TutorialManager, AReportForTheLastStepWhileAnEarlierIsCurrentOnlyEndsTheTutorial) {
    ShellApp app;
    app.LoadScene(Fixture("shell/tutorial.json"));
    auto* manager = GameObject::Find("Tutorial")->GetComponent<TutorialManager>();
    app.Frames(1);
    manager->TutorialHelpDidCompleted(0);
    app.Seconds(2.1f);
    // An ASSERT, because the report below tests nothing special unless an earlier step really is
    // the current one.
    ASSERT_EQ(manager->CurrentHelpToShowShownIndex, 1);
    manager->TutorialHelpDidCompleted(2);
    app.Frames(1);
    EXPECT_FALSE(Shown("/Tutorial UI"));
    EXPECT_TRUE(Shown("/Controls/Control 2"));
}

// Covers both sides of object references held in a record: copying a rig redirects those that
// point inside it and keeps those that point outside, while a record loaded from a file of its
// own, with no scene around it, may not have any.
TEST(TutorialManager, StepReferencesFollowACopyAndStayOutOfResourceFiles) {
    ShellApp app;
    app.LoadScene(Fixture("shell/tutorial.json"));
    GameObject* rig = Engine::Get().Roots().back();
    // The rig is picked as the last root of the fixture, so this guards against a fixture whose
    // order of roots has changed.
    ASSERT_EQ(rig->name, "Rig");
    GameObject* copy = Instantiate(rig);
    const TutorialHelp& step = copy->GetComponent<TutorialManager>()->Tutorial.at(0);
    EXPECT_EQ(step.HelpGO.Get(), copy->transform()->Find("Hint")->gameObject())
        << "inside the copy: the copy's";
    EXPECT_EQ(step.ControlGO.Get()->name, "Control 0") << "outside the copy: the same object";

    const std::string file = test::TempDir("record-ref") + "/help.json";
    std::ofstream(file) << R"({"type": "TutorialHelp", "HelpGO": "/Somewhere"})";
    TutorialHelp help;
    std::string error;
    // The load must fail as Broken, not skip the field, and the message must name the field so
    // that the file can be corrected.
    EXPECT_EQ(SceneLoader::LoadRecordFile(file, TypeOf<TutorialHelp>(), &help, error),
              SceneLoader::RecordResult::Broken);
    EXPECT_NE(error.find("field 'HelpGO': references to objects belong in scenes"), std::string::npos)
        << error;
}

namespace {

// A label with a RandomHelp and the fade it drives. The app member is constructed before the
// constructor body runs, so it is up when the label is made; the three pointers are borrowed and
// must not be used after the app is gone.
struct HintRig {
    ShellApp app;
    RandomHelp* help = nullptr;
    Text* label = nullptr;
    ZEV_UIFade* fade = nullptr;

    explicit HintRig(std::vector<std::string> texts, bool dontAnimateSingle = true) {
        label = MakeLabel("Hint");
        label->gameObject()->AddComponent<CanvasGroup>();
        fade = label->gameObject()->AddComponent<ZEV_UIFade>();
        help = label->gameObject()->AddComponent<RandomHelp>();
        // Filled in before any frame runs, because the first frame already picks and shows a text.
        help->texts = std::move(texts);
        help->DontAnimateIfSingleObject = dontAnimateSingle;
    }
};

}  // namespace

// With four texts, nine picks are recorded: 0 to 3 form the first round, 4 to 7 the second, and 8
// opens a third. Each full round must hold four different indices, and comparing neighbours also
// covers the seams between rounds (3 to 4 and 7 to 8), where a fresh shuffle could repeat the last
// text.
TEST(RandomHelp, EveryTextOnceBeforeAnyRepeatsAndNeverTheSameTwiceInARow) {
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        HintRig rig({"a", "b", "c", "d"});
        // Seeded after the rig is built and before the frame that makes the first pick, so each
        // pass has its own repeatable sequence.
        Random::InitState(seed);
        rig.app.Frames(1);
        std::vector<int> shown = {rig.help->HelpIndex};
        for (int change = 0; change < 8; ++change) {
            rig.help->SetText();
            shown.push_back(rig.help->HelpIndex);
        }
        EXPECT_EQ(std::set<int>(shown.begin(), shown.begin() + 4).size(), 4u);
        EXPECT_EQ(std::set<int>(shown.begin() + 4, shown.begin() + 8).size(), 4u);
        for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]);
        EXPECT_EQ(rig.label->text, rig.help->texts[static_cast<size_t>(shown.back())]);
    }
}

// Pins the timing at the default delay: 4.95 s is just short of the five seconds, 0.1 s more is
// past them, and another second passes the swap.
TEST(RandomHelp, FadesOutEveryDelayAndShowsTheNextTextASecondLater) {
    HintRig rig({"a", "b", "c"});
    rig.app.Frames(1);
    const std::string first = rig.label->text;
    rig.app.Seconds(4.95f);
    EXPECT_FALSE(rig.fade->TextOut);
    rig.app.Seconds(0.1f);
    EXPECT_TRUE(rig.fade->TextOut);
    // The fade out has begun but the old text must still be there, since swapping now would change
    // it in full view.
    EXPECT_EQ(rig.label->text, first);
    rig.app.Seconds(1.0f);
    EXPECT_TRUE(rig.fade->TextIn);
    EXPECT_NE(rig.label->text, first);
}

// With fewer than two texts there is no different entry to move on to, so a picker that loops
// until it finds one would hang. Twelve seconds cover two delays of five seconds, enough for a
// repeated change to come round.
TEST(RandomHelp, OneTextOrNoneNeverWaitsForAnEntryThatCannotCome) {
    struct Case {
        std::vector<std::string> texts;
        bool dontAnimateSingle;
        bool rotates;
    };
    for (const Case& c : {Case{{"only"}, true, false}, Case{{"only"}, false, true}, Case{{}, false, false}}) {
        SCOPED_TRACE(c.texts.size());
        HintRig rig(c.texts, c.dontAnimateSingle);
        // A marker: if it survives, an empty list never wrote to the label.
        rig.label->text = "untouched";
        rig.app.Seconds(12.0f);
        // A single text keeps its change scheduled only when the don't-animate flag is off; an
        // empty list schedules nothing even then.
        EXPECT_EQ(rig.help->IsInvoking("ChangeText"), c.rotates);
        EXPECT_EQ(rig.label->text, c.texts.empty() ? "untouched" : "only");
        // Index -1 stands for nothing picked yet, and an empty list stays there.
        EXPECT_EQ(rig.help->HelpIndex, c.texts.empty() ? -1 : 0);
    }
}

TEST(RandomHelp, InRealTimeItRotatesWhileTheGameIsSlowedDown) {
    HintRig rig({"a", "b"});
    rig.help->unscaledTime = true;
    // The rotation and the fade each have their own flag, so both must be switched to real time to
    // stay in step.
    rig.fade->unscaledTime = true;
    Time::timeScale = 0.01f;  // a pause screen
    rig.app.Frames(1);
    const std::string first = rig.label->text;
    // At 60 frames a second these 365 frames are about 6.1 real seconds, enough for the five
    // second delay and the one second fade. In scaled time they are only about 0.06 s, so a timer
    // that followed the time scale would not have fired.
    rig.app.Frames(6 * 60 + 5);
    EXPECT_NE(rig.label->text, first);
    EXPECT_TRUE(rig.fade->TextIn);
}

// The same idea as RandomHelp, but it switches whole objects on and off. The swap waits longer
// here: still the old object 1.4 s after the fade began, a new one at 1.6 s.
TEST(RandomObjectEnabler, ShowsOneObjectAtATimeAndSwapsAfterTheFade) {
    ShellApp app;
    GameObject* panel = MakePanel("Tips", nullptr, 1.0f);
    auto* fade = panel->AddComponent<ZEV_UIFade>();
    auto* enabler = panel->AddComponent<RandomObjectEnabler>();
    for (const char* name : {"Tip A", "Tip B", "Tip C"}) enabler->Objects.emplace_back(app.Make(name));
    app.Frames(1);
    // Counts each object's own active flag, so that two left on together would be noticed as well
    // as none.
    auto activeCount = [&] {
        int n = 0;
        for (auto& o : enabler->Objects) n += o->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(activeCount(), 1);
    const int first = enabler->LastObjectIndex;
    app.Seconds(5.0f);
    EXPECT_TRUE(fade->TextOut);
    app.Seconds(1.4f);
    EXPECT_EQ(enabler->LastObjectIndex, first);
    app.Seconds(0.2f);
    EXPECT_NE(enabler->LastObjectIndex, first);
    EXPECT_EQ(activeCount(), 1);
    EXPECT_TRUE(enabler->Objects[static_cast<size_t>(enabler->LastObjectIndex)]->activeSelf());
}

// Alpha starts at 1 and needs two seconds for the full way, so it is 0.5 after one second. The run
// then passes the turn at 2 s and meets 0.5 again at 3 s, on the way up. The tolerance leaves room
// for the extra first frame, worth about 0.008.
TEST(FadeInOut, PulsesTwoSecondsEachWayAtTheInitialRate) {
    ShellApp app;
    auto* group = MakePanel("Pulse", nullptr, 1.0f)->GetComponent<CanvasGroup>();
    auto* pulse = group->gameObject()->AddComponent<FadeInOut>();
    app.Frames(1);
    EXPECT_TRUE(pulse->TextOut) << "starts fading out";
    app.Seconds(1.0f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    app.Seconds(1.05f);
    EXPECT_TRUE(pulse->TextIn);
    app.Seconds(0.95f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
}

TEST(FadeInOutAdvanced, CountTimesInAndOutThenGoneOneFadeDurationLater) {
    ShellApp app;
    GameObject* panel = MakePanel("Banner", nullptr, 0.0f);
    auto* fade = panel->AddComponent<ZEV_UIFade>();
    auto* timed = panel->AddComponent<FadeInOutAdvanced>();
    timed->Count = 3;
    timed->SelfDestructAfter = true;
    // In at 1 s, out at 3 s, in at 4 s, out at 6, in at 7, out at 9; gone at 10.
    Ref<GameObject> alive(panel);
    app.Frames(1);
    // Times are measured from after the first frame. The helper below steps to an absolute moment,
    // so rounding to whole frames does not add up over the ten seconds.
    const double t0 = Time::timeAsDouble;
    auto at = [&](double t) { app.Seconds(static_cast<float>(t0 + t - Time::timeAsDouble)); };
    at(1.05);
    EXPECT_TRUE(fade->TextIn);
    at(3.05);
    EXPECT_TRUE(fade->TextOut);
    // A round counts only once its fade out has begun: one in and one out make 1.
    EXPECT_EQ(timed->currentCount, 1);
    at(4.05);
    EXPECT_TRUE(fade->TextIn);
    at(9.05);
    EXPECT_TRUE(fade->TextOut);
    EXPECT_EQ(timed->currentCount, 3);
    // The last fade out began at 9 s and takes one second, so the panel must survive until it has
    // become invisible.
    at(9.95);
    EXPECT_TRUE(alive);
    at(10.05);
    EXPECT_FALSE(alive);
}

// Entering from any side, the panel starts one screen size plus its resting offset away and then
// covers 5/32 of the remaining way per frame. From the bottom with rest 100: the start is -(1920 +
// 100) = -2020, the way to go 2120, the first step 331.25, which gives -1688.75.
TEST(UI_SlideIn, StartsOffScreenAndCoversAFixedShareOfTheWayEachFrame) {
    test::ScreenSizeGuard guard;
    Screen::width = 1080;
    Screen::height = 1920;
    struct Case {
        SlideType type;
        Vector2 resting;
        Vector2 start;
        Vector2 afterOneFrame;
    };
    for (const Case& c : {Case{SlideType::FromTop, {0, 0}, {0, 1920}, {0, 1620}},
                          Case{SlideType::FromBottom, {0, 100}, {0, -2020}, {0, -1688.75f}},
                          Case{SlideType::FromLeft, {40, 0}, {-1120, 0}, {-938.75f, 0}},
                          Case{SlideType::FromRight, {0, 0}, {1080, 0}, {911.25f, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ShellApp app;
        GameObject* canvas = test::MakeCanvas();
        GameObject* panel = test::MakeRect("Panel", canvas, c.resting, {400, 300});
        // Inactive while the component is added, so slideType is set before activation works out
        // the start position. That position is checked right after SetActive, before a frame can
        // move it.
        panel->SetActive(false);
        auto* slide = panel->AddComponent<UI_SlideIn>();
        slide->slideType = c.type;
        panel->SetActive(true);
        auto* rect = panel->GetComponent<RectTransform>();
        EXPECT_EQ(rect->anchoredPosition, c.start);
        app.Frames(1);
        EXPECT_NEAR(rect->anchoredPosition.x, c.afterOneFrame.x, 1e-3f);
        EXPECT_NEAR(rect->anchoredPosition.y, c.afterOneFrame.y, 1e-3f);
        // A share of what remains never quite reaches the target, but after 121 frames the rest is
        // far below the 0.01 allowed.
        app.Frames(120);
        EXPECT_NEAR(rect->anchoredPosition.x, c.resting.x, 0.01f);
        EXPECT_NEAR(rect->anchoredPosition.y, c.resting.y, 0.01f);
    }
}

TEST(UI_SlideIn, CloseWindowSendsAPanelUpOutOfView) {
    ShellApp app;
    GameObject* panel = test::MakeRect("Panel", test::MakeCanvas(), {0, 0}, {400, 300});
    auto* slide = panel->AddComponent<UI_SlideIn>();
    // Lets the opening slide settle first, so that the closing move begins from a panel at rest.
    // It ends at 1.25 screen heights, for example 900 on a screen 720 high.
    app.Frames(200);
    slide->CloseWindow();
    app.Frames(200);
    EXPECT_NEAR(panel->GetComponent<RectTransform>()->anchoredPosition.y, 1.25f * Screen::height, 0.5f);
}

// On at 0.5 s; a duration of 3 turns it off again at 3.5 s, and -1 leaves it on for good. No
// parameter name is set here, so LookLeft is the component's default.
TEST(SetState, SetsTheParameterAfterItsDelayAndTurnsItBackUnlessDurationIsNegative) {
    for (float duration : {3.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        ShellApp app;
        auto* anim = app.Make("Worker")->AddComponent<Animator>();
        auto* state = app.Make("Switch")->AddComponent<SetState>();
        state->Anim = anim;
        state->Delay = 0.5f;
        state->Duration = duration;
        app.Seconds(0.45f);
        EXPECT_FALSE(anim->GetBool("LookLeft"));
        app.Seconds(0.1f);
        EXPECT_TRUE(anim->GetBool("LookLeft"));
        app.Seconds(3.0f);
        EXPECT_EQ(anim->GetBool("LookLeft"), duration < 0.0f);
        // A long wait afterwards, to show that the switch happens once and does not repeat.
        app.Seconds(30.0f);
        EXPECT_EQ(anim->GetBool("LookLeft"), duration < 0.0f);
    }
}

TEST(ActivationSwitches, EnableLaterOnEnableOrOnceAllAreActive) {
    ShellApp app;
    GameObject* a = app.Make("A");
    GameObject* b = app.Make("B");
    a->SetActive(false);
    b->SetActive(false);

    auto* later = app.Make("Later")->AddComponent<EnableAfterDelay>();
    later->Objects = {a, nullptr};
    later->Delay = 1.0f;
    app.Seconds(0.9f);
    EXPECT_FALSE(a->activeSelf());
    app.Seconds(0.2f);
    EXPECT_TRUE(a->activeSelf()) << "unset entries are skipped";

    GameObject* host = app.Make("Host");
    // Kept inactive while the lists are filled, because both components act at the moment of
    // activation and would otherwise have run with empty lists. The effect is immediate: no frame
    // passes before the checks.
    host->SetActive(false);
    host->AddComponent<EnableOnEnable>()->ToEnable = {b};
    host->AddComponent<DisableOnEnable>()->ToDisable = {a};
    host->SetActive(true);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(a->activeSelf());

    GameObject* result = app.Make("Result");
    result->SetActive(false);
    GameObject* watcher = app.Make("Watcher");
    auto* all = watcher->AddComponent<EnableWhenAllEnable>();
    // B is already on and the unset entry does not count, so A alone holds the result back.
    all->ToCheck = {a, b, nullptr};
    all->ToEnable = {result};
    all->SelfDestructAfter = true;
    app.Frames(2);
    EXPECT_FALSE(result->activeSelf()) << "A is still off";
    // The watcher destroys itself once it has fired, so a Ref, which turns false then, is checked
    // instead of the raw pointer.
    Ref<GameObject> watching(watcher);
    a->SetActive(true);
    app.Frames(1);
    EXPECT_TRUE(result->activeSelf());
    EXPECT_FALSE(watching);
}

TEST(Animators, TurnsSkyAndClickMask) {
    ShellApp app;
    auto* spin = app.Make("Spinner")->AddComponent<RotateLoop>();
    spin->Speed = 90.0f;
    spin->RotateY = true;
    auto* sky = app.Make("Sky")->AddComponent<Sky>();
    sky->rotation = 10.0f;
    auto* turn = app.Make("Sky Turner")->AddComponent<SkyboxRotation>();
    turn->RotationSpeed = 4.0f;
    auto* image = app.Make("Odd Button")->AddComponent<Image>();
    image->gameObject()->AddComponent<ImageAlphaHitThreshold>();
    // Sixty frames are one second: 90 degrees a second turns the spinner to 90, and the sky goes
    // from 10 to 10 + 4 = 14. The 0.5 on the image is the threshold component's default, as
    // nothing sets it here.
    app.Frames(60);
    EXPECT_NEAR(spin->transform()->eulerAngles().y, 90.0f, 0.05f);
    EXPECT_NEAR(sky->GetFloat("_Rotation"), 14.0f, 0.01f);
    EXPECT_EQ(image->alphaHitTestMinimumThreshold, 0.5f);
}
