// The engine conventions game code relies on: lifecycle order, the frame order, time, invocation
// by name, coroutines, destroy, instantiate, find and messages.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "support/TestApp.h"

using namespace platform;
using railsite::test::Fixture;
using railsite::test::TestApp;

namespace {

// Lets the tests load these two files by bare name, "lifecycle" and "second". Call it before the
// first load by name.
void UseFixtureScenes(TestApp& app) {
    app.UseSceneFiles({Fixture("core/lifecycle.json"), Fixture("core/second.json")});
}

// One list shared by all Recorders. It is static and outlives each test, so RegisterTestTypes
// empties it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every hook into the journal, tagged with its object's name.
class Recorder final : public Behaviour {
public:
    Ref<GameObject> other;
    int value = 0;
    // The strings are the names that Invoke and SendMessage look up at run time; renaming one here
    // means changing the calls in the tests too. The lifecycle hooks are plain overrides and need
    // no entry.
    static void Reflect(TypeBuilder<Recorder>& b) {
        b.Field("other", &Recorder::other).Field("value", &Recorder::value);
        b.Method("Ping", &Recorder::Ping);
        b.Method("Add", &Recorder::Add);
        b.Method("CancelPings", &Recorder::CancelPings);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Ping() { Log("Ping"); }
    void Add(int v) { value += v; }
    // Reached through Invoke by name, so that the cancel comes from inside a running invocation.
    void CancelPings() { CancelInvoke("Ping"); }
    // Entries read "object:event", for example "R:Ping", and the tests search for exactly that
    // text. The name is read at the time of logging.
    void Log(const std::string& what) { Journal().push_back(name() + ":" + what); }
};

// Records what it saw of the other objects when it woke.
class Finder final : public Behaviour {
public:
    // Stays false if Find fails during Awake, which is how the test tells the two outcomes apart.
    bool sawLater = false;
    void Awake() override { sawLater = GameObject::Find("Later") != nullptr; }
};

// The two entries bracket the wait: a coroutine stopped while waiting leaves "co-begin" without
// "co-end". The raw pointer is used again after the wait, so the Recorder has to live as long as
// the coroutine can resume.
Coroutine Waiter(Recorder* r, float seconds) {
    r->Log("co-begin");
    co_await WaitForSeconds{seconds};
    r->Log("co-end");
}

// Suspends twice in one frame's course: "co-next" marks where a frame resumes waiting coroutines,
// "co-eof" marks the point after LateUpdate.
Coroutine FrameSteps(Recorder* r) {
    co_await NextFrame{};
    r->Log("co-next");
    co_await EndOfFrame{};
    r->Log("co-eof");
}

// A second, non-first base: finding the component by it needs the pointer adjusted.
class Tagged {
public:
    virtual ~Tagged() = default;
    int tagValue = 5;
};
class TaggedRecorder final : public Behaviour, public Tagged {};

// Comes first in the tests that read the journal or load a fixture scene: it drops entries left by
// an earlier test and makes the type names known before a scene file asks for them.
void RegisterTestTypes() {
    Journal().clear();
    TypeRegistry::Register<Recorder>("Recorder");
    TypeRegistry::Register<Finder>("Finder");
}

// Gives the first occurrence, so the order of two events compares as two numbers. An entry that
// was never written gives -1, which is below every real index.
int IndexOf(const std::string& entry) {
    auto& j = Journal();
    auto it = std::find(j.begin(), j.end(), entry);
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

}  // namespace

TEST(Lifecycle, EveryAwakeRunsBeforeAnyStartAcrossASceneLoad) {
    RegisterTestTypes();
    TestApp app;
    app.LoadScene(Fixture("core/lifecycle.json"));
    app.Frames(1);
    // The starting values lose to any real index: the first Awake found beats -1, and the first
    // Start found beats 1 << 30.
    int lastAwake = -1, firstStart = 1 << 30;
    for (int i = 0; i < static_cast<int>(Journal().size()); ++i) {
        const std::string& e = Journal()[i];
        if (e.ends_with(":Awake")) lastAwake = std::max(lastAwake, i);
        if (e.ends_with(":Start")) firstStart = std::min(firstStart, i);
    }
    // Index 0 means that no other hook of any Recorder came before A's Awake.
    EXPECT_EQ(IndexOf("A:Awake"), 0);
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_NE(IndexOf("C:Start"), -1);
    // The inactive object wakes only when activated, and starts before its next Update.
    EXPECT_EQ(IndexOf("Hidden:Awake"), -1);
    GameObject* hidden = nullptr;
    // Walks the engine's own list because GameObject::Find skips inactive objects and would give
    // null here.
    for (auto& go : app.engine().Objects()) {
        if (go->name == "Hidden") hidden = go.get();
    }
    ASSERT_NE(hidden, nullptr);
    hidden->SetActive(true);
    // Checked before the next frame runs: activation itself calls Awake, while Start waits for the
    // frame below.
    EXPECT_NE(IndexOf("Hidden:Awake"), -1);
    app.Frames(1);
    EXPECT_LT(IndexOf("Hidden:Start"), IndexOf("Hidden:Update"));
    // Find inside Awake sees objects whose Awake has not run yet.
    auto* finder = GameObject::Find("Early")->GetComponent<Finder>();
    EXPECT_TRUE(finder->sawLater);
}

TEST(Lifecycle, FrameRunsFixedUpdateUpdateDueWorkLateUpdateThenEndOfFrame) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    auto* r = app.Make("R")->AddComponent<Recorder>();
    // The first frame uses up the Recorder's Start. Clearing the journal after it leaves only the
    // hooks of one ordinary frame for the comparison.
    app.Frames(1, 0.02f);
    Journal().clear();
    // A delay of zero does not mean at once: "R:Ping" is expected after the next frame's Update,
    // with the other work that has come due.
    r->Invoke("Ping", 0.0f);
    r->StartCoroutine(FrameSteps(r));
    // At 0.02 s the frame is as long as one fixed step, so exactly one FixedUpdate is expected.
    app.Frames(1, 0.02f);
    std::vector<std::string> expected = {"R:FixedUpdate", "R:Update", "R:Ping", "R:co-next", "R:LateUpdate", "R:co-eof"};
    EXPECT_EQ(Journal(), expected);
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    app.Make("R")->AddComponent<Recorder>();
    // 60 frames of 1/60 s make 1 s, and 1 s divided by steps of 0.02 s is 50. There are more
    // frames than steps, so some frames run no FixedUpdate.
    app.Frames(60, 1.0f / 60.0f);  // one second: 50 steps
    auto count = std::count(Journal().begin(), Journal().end(), "R:FixedUpdate");
    EXPECT_EQ(count, 50);
    Journal().clear();
    // With game time stopped the 30 frames still run, but they add nothing towards the next fixed
    // step.
    Time::timeScale = 0.0f;
    app.Frames(30);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "R:FixedUpdate"), 0);
    EXPECT_EQ(Time::deltaTime, 0.0f);
}

TEST(Lifecycle, DeltaTimeIsCappedAtAThirdOfASecond) {
    TestApp app({.physics = false});
    // One frame of 2 s is reported as 1/3 s. The cap applies to the unscaled time as well, and at
    // a time scale of 1 both values agree.
    app.Frames(1, 2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 3.0f);
}

// Both waits last 1 s of game time, so a case fires when scale times realSeconds reaches 1: 0.01 *
// 101 = 1.01 does, 0.01 * 10 = 0.1 does not.
struct ScaledCase {
    float scale;
    float realSeconds;
    bool fired;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScaledCase. It makes a failing case print as readable text, not as raw bytes.
void PrintTo(const ScaledCase& c, std::ostream* os) { *os << "scale " << c.scale << " for " << c.realSeconds << " s"; }

class TimeScaleTest : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(TimeScaleTest, InvokeAndWaitForSecondsFollowGameTime) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    auto* r = app.Make("R")->AddComponent<Recorder>();
    // Set before the two waits begin, so that they run at this scale from their first frame.
    Time::timeScale = GetParam().scale;
    r->Invoke("Ping", 1.0f);
    r->StartCoroutine(Waiter(r, 1.0f));
    // Turns seconds into frames at 60 to the second. The 0.5 rounds to the nearest whole frame,
    // since the cast cuts off: 1.1 s gives 66.5, hence 66 frames.
    app.Frames(static_cast<int>(GetParam().realSeconds * 60.0f + 0.5f));
    EXPECT_EQ(IndexOf("R:Ping") != -1, GetParam().fired);
    EXPECT_EQ(IndexOf("R:co-end") != -1, GetParam().fired);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaledCase{1.0f, 1.1f, true}, ScaledCase{0.01f, 10.0f, false},
                                           ScaledCase{0.01f, 101.0f, true}, ScaledCase{0.0f, 50.0f, false}));

TEST(Lifecycle, SeveralPendingInvocationsOfOneNameEachRunOnce) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    auto* r = app.Make("R")->AddComponent<Recorder>();
    // Equal name and equal delay do not merge: two calls fall due at 0.5 s and one at 1 s, which
    // makes three Pings.
    r->Invoke("Ping", 0.5f);
    r->Invoke("Ping", 0.5f);
    r->Invoke("Ping", 1.0f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    app.Seconds(2.0f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "R:Ping"), 3);
    EXPECT_FALSE(r->IsInvoking("Ping"));
    // Runs at 0.1 s and 0.6 s; the third at 1.1 s lies beyond the 1.05 s played before the cancel.
    // That adds two Pings to the three above.
    r->InvokeRepeating("Ping", 0.1f, 0.5f);
    app.Seconds(1.05f);
    r->CancelInvoke("Ping");
    app.Seconds(1.0f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "R:Ping"), 3 + 2);
    // A cancel from an invocation due in the same frame stops the ones after it.
    r->Invoke("CancelPings", 0.5f);
    // Both calls fall due together, and this one was requested second, so the cancel runs first
    // and the count stays at five.
    r->Invoke("Ping", 0.5f);
    app.Seconds(1.0f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "R:Ping"), 3 + 2);
}

TEST(Lifecycle, DestroyedReferencesReadAsNoneAfterTheFrame) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    GameObject* parent = app.Make("P");
    GameObject* child = app.Make("C", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    // These references watch the parent, the child and the child's component, since destroying the
    // parent has to take all three.
    Ref<GameObject> refParent(parent), refChild(child);
    Ref<Recorder> refComp(r);
    Destroy(parent);
    EXPECT_TRUE(refChild);  // deferred to the end of the frame
    app.Frames(1);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refComp);
    EXPECT_EQ(refComp.Get(), nullptr);
    EXPECT_NE(IndexOf("C:OnDisable"), -1);
    // OnDisable comes first, so a component is switched off before it is told that it is going
    // away.
    EXPECT_LT(IndexOf("C:OnDisable"), IndexOf("C:OnDestroy"));
    // A delayed destroy waits for game time; a component destroy leaves its object.
    GameObject* d = app.Make("D");
    auto* rd = d->AddComponent<Recorder>();
    Ref<Recorder> refRd(rd);
    // Due after 0.5 s: still there at 0.4 s, gone at 0.6 s.
    Destroy(rd, 0.5f);
    app.Seconds(0.4f);
    EXPECT_TRUE(refRd);
    app.Seconds(0.2f);
    EXPECT_FALSE(refRd);
    // Only the component was destroyed, so its object can still be found.
    EXPECT_NE(GameObject::Find("D"), nullptr);
}

TEST(Lifecycle, InstantiateRemapsReferencesInsideTheTree) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    GameObject* outside = app.Make("Outside");
    GameObject* root = app.Make("Root");
    GameObject* child = app.Make("Child", root->transform());
    auto* rr = root->AddComponent<Recorder>();
    // The two references differ on purpose. This one points inside the copied tree, so the copy
    // has to point at its own child; the one on the child points outside and has to keep its
    // target.
    rr->other = child;
    auto* rc = child->AddComponent<Recorder>();
    rc->other = outside;
    rc->value = 7;
    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, root);
    GameObject* copyChild = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copy->GetComponent<Recorder>()->other.Get(), copyChild);
    EXPECT_EQ(copyChild->GetComponent<Recorder>()->other.Get(), outside);
    EXPECT_EQ(copyChild->GetComponent<Recorder>()->value, 7);
    // The copy must not write back: the original still points at its own child.
    EXPECT_EQ(rr->other.Get(), child);
}

TEST(Lifecycle, FindSkipsInactiveObjectsAndFollowsPaths) {
    TestApp app({.physics = false});
    GameObject* a = app.Make("A");
    GameObject* b = app.Make("B", a->transform());
    // A second "B", without a parent, makes the paths tell the two apart: "/B" may match only the
    // root, "A/B" only the child.
    GameObject* rootB = app.Make("B");
    EXPECT_EQ(GameObject::Find("A/B"), b);
    EXPECT_EQ(GameObject::Find("/A/B"), b);
    EXPECT_EQ(GameObject::Find("/B"), rootB);
    b->tag = "Rail";
    EXPECT_EQ(GameObject::FindWithTag("Rail"), b);
    // Deactivating the parent hides the child from Find and FindWithTag as well. The child's own
    // flag stays true; only its state in the hierarchy changes.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("A/B"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Rail"), nullptr);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
}

TEST(Lifecycle, GetComponentFindsByAnyBaseAndAnswersAlikeEveryTime) {
    TestApp app({.physics = false});
    GameObject* go = app.Make("G");
    // TaggedRecorder is never registered: adding and finding components by C++ type works without
    // a registered name.
    auto* tagged = go->AddComponent<TaggedRecorder>();
    auto* finder = go->AddComponent<Finder>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first learnt
        // The cast gives the address of the Tagged part, which GetComponent has to return and not
        // the address of the whole component.
        EXPECT_EQ(go->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
        EXPECT_EQ(go->GetComponent<Tagged>()->tagValue, 5);
        EXPECT_EQ(go->GetComponent<TaggedRecorder>(), tagged);
        EXPECT_EQ(go->GetComponent<Finder>(), finder);
        // A type that is absent has to stay absent on the second pass too.
        EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
        // The result keeps the order in which the components were added.
        EXPECT_EQ(go->GetComponents<Behaviour>(), (std::vector<Behaviour*>{tagged, finder}));
    }
}

TEST(Lifecycle, SendMessageReachesEveryComponentWithTheMethodAndIgnoresOthers) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    GameObject* go = app.Make("M");
    auto* r1 = go->AddComponent<Recorder>();
    auto* r2 = go->AddComponent<Recorder>();
    // Both Recorders sit on one object, so the message must not stop at the first component that
    // has the method.
    go->SendMessage("Add", 3);
    EXPECT_EQ(r1->value, 3);
    EXPECT_EQ(r2->value, 3);
    // A name that no component answers to is passed over without an error in the log.
    go->SendMessage("NoSuchMethod");
    EXPECT_EQ(app.log().Errors(), 0);
}

TEST(Lifecycle, SceneLoadRequestedMidFrameHappensAtTheEndOfTheFrame) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    UseFixtureScenes(app);
    app.LoadScene("lifecycle");
    app.Frames(1);
    // Held as a Ref and not a raw pointer, because the object is gone when it is tested again
    // after the load.
    Ref<GameObject> old(GameObject::Find("A"));
    SceneManager::LoadScene("second");
    EXPECT_TRUE(old);  // nothing changes before the frame ends
    // Cleared after the request, so the "A:Update" found below has to come from the old scene's
    // last frame.
    Journal().clear();
    app.Frames(1);
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::Find("Second"), nullptr);
    EXPECT_NE(IndexOf("A:OnDestroy"), -1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "second");
    // The old scene's updates ran in that frame; the new scene starts on the next.
    EXPECT_NE(IndexOf("A:Update"), -1);
    // The new scene's object already exists here, but its Start waits for the frame after the
    // load.
    EXPECT_EQ(IndexOf("Second:Start"), -1);
    app.Frames(1);
    EXPECT_NE(IndexOf("Second:Start"), -1);
}

TEST(Lifecycle, SceneNamesFromGameCodeNeverReachFilesOutsideTheScenesFolder) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    UseFixtureScenes(app);
    // "A" belongs to the lifecycle scene, so finding it later would show that one of the names
    // below had led to that file.
    app.LoadScene("second");
    // A stored or scripted name is only ever a name: paths and ".json" files are not followed.
    for (const std::string& name : {Fixture("core/lifecycle.json"), std::string("../scenes/lifecycle"),
                                    std::string("lifecycle.json"), std::string("")}) {
        app.log().Clear();
        SceneManager::LoadScene(name);
        app.Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "second") << name;
        EXPECT_EQ(GameObject::Find("A"), nullptr) << name;
        // The log is cleared for each name, so every refused name accounts for one error of its
        // own.
        EXPECT_EQ(app.log().Errors(), 1) << name;
    }
}

TEST(Lifecycle, DontDestroyOnLoadKeepsARootAcrossLoads) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    app.LoadScene(Fixture("core/second.json"));
    GameObject* keep = app.Make("Keeper");
    DontDestroyOnLoad(keep);
    app.LoadScene(Fixture("core/second.json"));
    // Comparing with the old pointer shows that the very same object survived, not a new one of
    // that name.
    EXPECT_EQ(GameObject::Find("Keeper"), keep);
}

TEST(Lifecycle, AsyncLoadReportsProgressAndWaitsForActivation) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    UseFixtureScenes(app);
    app.LoadScene("second");
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("lifecycle");
    // Holds the load just before the switch: progress climbs to 0.9 and stays there until this is
    // set to true.
    op->allowSceneActivation = false;
    // Lies below any progress value, so the first comparison passes.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        app.Frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    // Permission alone changes nothing at once; the next frame switches the scene and completes
    // the operation.
    app.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

TEST(Lifecycle, AsyncLoadHandlesStayValidAcrossManyLoads) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    UseFixtureScenes(app);
    std::vector<std::shared_ptr<AsyncOperation>> done;
    for (int i = 0; i < 12; ++i) {
        // Even turns load "second" and odd turns "lifecycle", so each load replaces a different
        // scene. The handles are kept to be read again at the end.
        done.push_back(SceneManager::LoadSceneAsync(i % 2 ? "lifecycle" : "second"));
        app.Frames(5);
    }
    // A request replaced before it ran is over without loading; the later one loads.
    auto replaced = SceneManager::LoadSceneAsync("second");
    auto latest = SceneManager::LoadSceneAsync("lifecycle");
    // Over as soon as the later request is made, before any frame. Callers tell it from a finished
    // load by its progress, which stays below 1.
    EXPECT_TRUE(replaced->isDone);
    EXPECT_LT(replaced->progress, 1.0f);
    app.Frames(5);
    EXPECT_TRUE(latest->isDone);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    // Later loads must not reach back into the handles of earlier ones, so all twelve are read
    // only now.
    for (size_t i = 0; i < done.size(); ++i) {
        EXPECT_TRUE(done[i]->isDone) << "load " << i;
        EXPECT_FLOAT_EQ(done[i]->progress, 1.0f) << "load " << i;
    }
}

TEST(Lifecycle, CoroutinesStopWhenTheirObjectIsDeactivated) {
    RegisterTestTypes();
    TestApp app({.physics = false});
    GameObject* go = app.Make("R");
    auto* r = go->AddComponent<Recorder>();
    r->StartCoroutine(Waiter(r, 0.5f));
    go->SetActive(false);
    // Activating the object again does not resume the coroutine: one second later, twice its wait,
    // "co-end" is still missing.
    go->SetActive(true);
    app.Seconds(1.0f);
    EXPECT_NE(IndexOf("R:co-begin"), -1);
    EXPECT_EQ(IndexOf("R:co-end"), -1);
}
