// Sections: engine and systems | objects and lifecycle | frame | invocations | coroutines |
// destroy | instantiate | scenes.
#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/InputState.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
Engine* g_engine = nullptr;
}

// ---- engine and systems --------------------------------------------------------------------

Engine::Engine() : input_(std::make_unique<InputState>()) {
    // One engine per process: a second would take over the pointer that Get() and the free
    // functions use, so construction aborts instead.
    if (g_engine) {
        std::fprintf(stderr, "railsite: a second engine was created while one is running\n");
        std::abort();
    }
    g_engine = this;
    Time::Reset();
    TypeRegistry::Register<Transform>("Transform");
}

// Tears down without running OnDisable or OnDestroy: coroutine frames are destroyed first, then
// the objects. g_engine is cleared last, so destructors that run while objects_ empties can still
// reach the engine through Get() or Current().
Engine::~Engine() {
    // Objects go first, while the systems they talk to may still listen.
    for (auto& go : objects_) go->pendingDestroy_ = true;
    for (auto& r : routines_) {
        if (r->handle) r->handle.destroy();
    }
    routines_.clear();
    objects_.clear();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        std::fprintf(stderr, "railsite: no engine is running\n");
        std::abort();
    }
    return *g_engine;
}

// Unlike Get(), returns null when no engine exists, for callers that may run before start-up or
// during shutdown.
Engine* Engine::Current() { return g_engine; }

// Keeps systems_ sorted by Order(); the sort is stable, so systems of equal order run in the order
// they were added. The pointer is not owned. Frame() walks this vector with iterators, so adding
// or removing a system from inside a system's callback would invalidate the walk.
void Engine::AddSystem(EngineSystem* system) {
    systems_.push_back(system);
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

InputState& Engine::Input() { return *input_; }

// ---- objects and lifecycle -----------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->live_ = true;
    // A child joins its parent's scene rather than the active one, so an object created under a
    // kept parent (scene -1) is kept as well.
    go->scene_ = parent ? parent->gameObject()->scene_ : sceneHandle_;
    objects_.push_back(std::move(owned));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    // A root has no parent to hold it inactive, so it counts as having an active one. The object
    // is already in objects_ and linked to its parent when its activity is worked out.
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    go->UpdateActiveInHierarchy(parentActive);
    return go;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& go : objects_) {
        if (!go->transform()->parent() && !go->pendingDestroy_) roots.push_back(go.get());
    }
    return roots;
}

// Enters a component only in the lists whose hooks it has, so the frame loops never visit
// components with nothing to run. Awaken calls this once per component, which keeps the lists free
// of duplicates.
void Engine::ListComponent(Component& c) {
    if (c.hooks_ & kHookFixedUpdate) fixedList_.push_back(&c);
    if (c.hooks_ & kHookUpdate) updateList_.push_back(&c);
    if (c.hooks_ & kHookLateUpdate) lateList_.push_back(&c);
}

// Runs at most once in a component's life. The flag is set before Awake is called, so an Awake
// that triggers activation again does not come back in here.
void Engine::Awaken(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    ListComponent(c);
    if (c.hooks_ & kHookAwake) c.Awake();
}

// Pairs with DisableIfNeeded through enableCalled_: OnEnable runs only on a change from off to on,
// however many paths report it. The flag is raised before the hook, so an OnEnable that disables
// its own component still gets its OnDisable.
void Engine::EnableIfNeeded(Component& c) {
    if (c.enableCalled_ || c.destroyed_ || !c.IsEnabledSelf() || !c.gameObject_->activeInHierarchy()) return;
    c.enableCalled_ = true;
    // Start is queued, not called: it runs in the next RunStarts, after the Awake and OnEnable
    // calls of this activation. startQueued_ keeps a component toggled off and on before then from
    // being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    if (c.hooks_ & kHookOnEnable) c.OnEnable();
}

void Engine::DisableIfNeeded(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    if (c.hooks_ & kHookOnDisable) c.OnDisable();
}

void Engine::ObjectActivated(GameObject& object) {
    // Works on a snapshot of references, since an Awake may add components and so reallocate
    // components_. Those added meanwhile wake through ComponentAdded, and one that has gone
    // resolves to null.
    std::vector<Ref<Component>> comps;
    for (auto& c : object.components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        // Activity is tested again for each component: a hook of an earlier one may have switched
        // the object off, and the rest must then stay asleep.
        if (!c || !object.activeInHierarchy()) continue;
        Awaken(*c);
        EnableIfNeeded(*c);
    }
}

// Coroutines end with deactivation and do not resume when the object becomes active again.
// Disabling just a behaviour goes through BehaviourEnabledChanged, which leaves its coroutines
// running.
void Engine::ObjectDeactivated(GameObject& object) {
    for (auto& c : object.components_) {
        DisableIfNeeded(*c);
        StopCoroutines(*c);
    }
}

// On an inactive object nothing happens yet; ObjectActivated wakes the component when the object
// first becomes active.
void Engine::ComponentAdded(Component& component) {
    if (!component.gameObject_->activeInHierarchy()) return;
    Awaken(component);
    EnableIfNeeded(component);
}

void Engine::BehaviourEnabledChanged(Behaviour& behaviour) {
    GameObject* go = behaviour.gameObject();
    // Objects still being staged or cloned are not live; their hooks must wait for Adopt, which
    // reads the enabled state at that time.
    if (!go->live_ || !go->activeInHierarchy()) return;
    if (behaviour.enabled()) {
        Awaken(behaviour);
        EnableIfNeeded(behaviour);
    } else {
        DisableIfNeeded(behaviour);
    }
}

// Takes ownership of a staged tree or scene and wakes it. Parents must come before their children
// in `objects`, because each object's activity is computed from its parent's already computed
// flag; CloneTree produces that order.
void Engine::Adopt(std::vector<std::unique_ptr<GameObject>> objects, int sceneHandle) {
    std::vector<GameObject*> adopted;
    for (auto& go : objects) {
        go->live_ = true;
        go->scene_ = sceneHandle;
        adopted.push_back(go.get());
        objects_.push_back(std::move(go));
    }
    // Every flag first, so Find inside an Awake sees objects whose Awake has not run yet.
    for (GameObject* go : adopted) {
        GameObject* parent = go->parentObject();
        go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->activeInHierarchy_);
    }
    for (GameObject* go : adopted) {
        // Reads the flag afresh, since an Awake earlier in this loop may have deactivated the
        // object. Waking one that a hook has already activated does no harm, as the per-component
        // flags make the second call a no-op.
        if (go->activeInHierarchy_) ObjectActivated(*go);
    }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + object->name + "'");
        return;
    }
    // Scene -1 is the mark UnloadScene spares. It looks only at roots, but children are marked as
    // well so that objects later created under them inherit it.
    std::function<void(GameObject*)> mark = [&](GameObject* go) {
        go->scene_ = -1;
        for (int i = 0; i < go->transform()->childCount(); ++i) mark(go->transform()->GetChild(i)->gameObject());
    };
    mark(object);
}

// ---- frame ---------------------------------------------------------------------------------

void Engine::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

void Engine::Frame(float realDeltaTime) {
    ++Time::frameCount;
    // Bounds the step at both ends: a negative length becomes 0 and a long stall is cut. With a
    // maximum of 0.1, a 2 s hitch advances even unscaled time by just 0.1 s.
    float unscaled = std::clamp(realDeltaTime, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = unscaled;
    Time::unscaledTime += unscaled;
    const float scale = paused_ ? 0.0f : std::max(Time::timeScale, 0.0f);
    // The cap applies again after scaling: with a maximum of 0.1, a 0.08 s frame at time scale 2
    // gives 0.1, not 0.16. This also bounds how much time RunFixedSteps has to work off.
    float scaled = std::min(unscaled * scale, Time::maximumDeltaTime);
    Time::deltaTime = scaled;
    // Time accumulates in double and the float is derived from it, so small frame steps are not
    // lost to rounding in a long session. Due times are compared against the double.
    Time::timeAsDouble += scaled;
    Time::time = static_cast<float>(Time::timeAsDouble);

    // 1. Input has been applied by the caller (InputState::Apply); systems react to it.
    for (EngineSystem* s : systems_) s->AfterInput();

    // 2. Fixed steps.
    RunStarts();
    // The RunStarts before this gives Start to objects made late in the previous frame, such as
    // those of a loaded scene, ahead of their first FixedUpdate. The one after it does the same
    // for objects made during fixed steps, ahead of Update.
    RunFixedSteps();

    // 3. Start, then Update.
    RunStarts();
    RunUpdates(updateList_, &Component::Update);

    // 4. Due invocations and coroutines.
    RunInvocations();
    RunRoutines(false);

    // 5. LateUpdate.
    RunUpdates(lateList_, &Component::LateUpdate);

    // 6. Rendering.
    for (EngineSystem* s : systems_) s->Render();

    // 7. End of frame.
    RunRoutines(true);
    // Destroys come before scene loads so that objects due this frame get their normal teardown
    // first. Compact follows both, because each leaves null entries in the update lists.
    RunDestroys();
    ProcessSceneLoads();
    Compact();
    for (EngineSystem* s : systems_) s->EndOfFrame();
    // The log file keeps up with the store (flushed by its system just now): a killed run leaves
    // both at its last whole frame.
    Debug::Flush();
}

void Engine::RunStarts() {
    // A Start may create objects whose components queue their own Start, so rounds repeat until
    // none is left. Swapping the queue out lets those new entries be appended while this round is
    // being walked.
    while (!startQueue_.empty()) {
        std::vector<Component*> queue;
        queue.swap(startQueue_);
        for (Component* c : queue) {
            if (!c) continue;
            // Cleared even when Start is then skipped: a component disabled before its Start
            // leaves the queue, and EnableIfNeeded can queue it again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            if (c->hooks_ & kHookStart) c->Start();
        }
    }
}

// Spends game time in equal steps and carries the remainder over. With a step of 0.02 and a frame
// of 0.05, two steps run and 0.01 stays in the accumulator; a next frame of 0.05 makes 0.06 and
// runs three. While paused or at time scale 0 the remainder is kept untouched.
void Engine::RunFixedSteps() {
    if (Time::timeScale <= 0.0f || paused_) return;
    fixedAccumulator_ += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    float frameDelta = Time::deltaTime;
    // A tiny tolerance keeps float noise from skipping a step that is due.
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        Time::inFixedTimeStep = true;
        // Code that reads deltaTime inside FixedUpdate or a physics callback gets the step length;
        // the frame's own value is put back after each step for the Update that follows.
        Time::deltaTime = Time::fixedDeltaTime;
        RunUpdates(fixedList_, &Component::FixedUpdate);
        for (EngineSystem* s : systems_) s->FixedStep(Time::fixedDeltaTime);
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    // The tolerance may let a step run slightly early and leave a tiny negative remainder, which
    // is dropped here.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// A component added during the walk is reached by the index but skipped, as it has not started;
// its Start comes with a later RunStarts. Disabled components stay in the list and are skipped
// through enableCalled_, so switching them on and off never reorders the list.
void Engine::RunUpdates(std::vector<Component*>& list, void (Component::*hook)()) {
    // Indexing, not iterators: a hook may add components (appended) or destroy them (nulled).
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enableCalled_ || c->destroyed_) continue;
        (c->*hook)();
    }
}

// Squeezes out the nulls that destroying leaves behind, keeping the order of the rest. It runs at
// the end of the frame, when none of these lists is being walked, since erasing during a walk
// would shift entries past its index.
void Engine::Compact() {
    if (!listsDirty_) return;
    auto drop = [](std::vector<Component*>& v) { v.erase(std::remove(v.begin(), v.end(), nullptr), v.end()); };
    drop(fixedList_);
    drop(updateList_);
    drop(lateList_);
    drop(startQueue_);
    listsDirty_ = false;
}

// ---- invocations ---------------------------------------------------------------------------

void Engine::Invoke(Component& target, std::string_view method, float delay, float period) {
    const TypeInfo* type = target.GetTypeInfo();
    // The name is checked at scheduling time, so a misspelt method is reported at the call that
    // made it and never enters the queue.
    if (!type || !type->FindMethod(method)) {
        Debug::LogError("Invoke: '" + (type ? type->name : std::string("component")) + "' has no method '" +
                        std::string(method) + "'");
        return;
    }
    // A negative delay counts as 0. The sequence number records call order, which RunInvocations
    // uses to break ties. The target is held by reference, so the entry lapses if the component is
    // destroyed first.
    invocations_.push_back(
        {Ref<Component>(&target), std::string(method), Time::timeAsDouble + std::max(0.0f, delay), period, ++invokeSeq_});
}

// Marks entries instead of erasing them, because this may be called from a method that
// RunInvocations is running. The running batch is marked as well: its entries have already left
// invocations_, and one still to come must not fire.
void Engine::CancelInvoke(const Component& target, std::string_view method) {
    auto matches = [&](const Invocation& inv) {
        return inv.target.Get() == &target && (method.empty() || inv.method == method);
    };
    for (auto& inv : invocations_) {
        if (matches(inv)) inv.cancelled = true;
    }
    if (runningBatch_) {
        for (auto& inv : *runningBatch_) {
            if (matches(inv)) inv.cancelled = true;
        }
    }
}

// A repeating invocation has been queued again by the time its method runs, so it still counts
// when asked from inside that method; a one-shot has already left the list.
bool Engine::IsInvoking(const Component& target, std::string_view method) const {
    for (auto& inv : invocations_) {
        if (!inv.cancelled && inv.target.Get() == &target && (method.empty() || inv.method == method)) return true;
    }
    return false;
}

void Engine::RunInvocations() {
    if (invocations_.empty()) return;
    const double now = Time::timeAsDouble;
    // Take the due ones out (repeating ones return with their next time) before running any: a
    // method may schedule or cancel invocations of its own, including later ones of this batch.
    std::vector<Invocation> batch;
    // The 1e-9 margin lets an entry fire on the frame where its time is reached, even if summed
    // frame steps fall short by rounding.
    std::erase_if(invocations_, [&](const Invocation& inv) {
        if (inv.cancelled || inv.due > now + 1e-9) return false;
        batch.push_back(inv);
        return true;
    });
    if (batch.empty()) return;
    // Earliest due time first, then scheduling order: entries due at 1.2 and 1.1 run as 1.1, 1.2,
    // and two both due at 1.1 run in the order they were invoked.
    std::sort(batch.begin(), batch.end(), [](const Invocation& a, const Invocation& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    runningBatch_ = &batch;
    for (size_t i = 0; i < batch.size(); ++i) {
        Invocation d = batch[i];
        Component* c = d.target.Get();
        if (!c || d.cancelled) continue;
        // Queued again before the call, so the method can cancel its own repetition. The next time
        // counts from the due time, not from now, so the rhythm does not drift: due 1.0 with
        // period 0.5, run at 1.02, comes next at 1.5. A period shorter than the frame gives one
        // call per frame.
        if (d.period > 0.0f) {
            d.due += d.period;
            invocations_.push_back(d);
        }
        if (const MethodInfo* m = c->GetTypeInfo()->FindMethod(d.method)) m->call(*c, Value{});
    }
    runningBatch_ = nullptr;
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled || !inv.target; });
}

// ---- coroutines ----------------------------------------------------------------------------

CoroutineHandle Engine::StartCoroutine(Component& owner, Coroutine coroutine) {
    // Release hands the coroutine frame over to the engine, so from here each path must either
    // store the handle or destroy it.
    Coroutine::Handle h = coroutine.Release();
    if (!h) return {};
    if (!owner.gameObject_ || !owner.gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner.name() +
                        "' is inactive");
        h.destroy();
        return {};
    }
    auto r = std::make_unique<Routine>();
    r->id = ++routineSeq_;
    r->owner = Ref<Component>(&owner);
    r->handle = h;
    // The routine lives on the heap, so this pointer stays valid even if the body starts further
    // coroutines and routines_ reallocates.
    Routine* raw = r.get();
    routines_.push_back(std::move(r));
    // The body runs at once up to its first wait, inside this call. If it finishes there, the
    // routine is only marked dead and the next RunRoutines frees it.
    ResumeRoutine(*raw);
    return {raw->id};
}

void Engine::ResumeRoutine(Routine& r) {
    // Reset before resuming, so that the wait which has just ended is not taken for the next one.
    // A suspension that sets no wait leaves None, which is ready at the next regular pass.
    r.handle.promise().wait = WaitKind::None;
    r.handle.resume();
    if (r.handle.done()) r.dead = true;
}

// Only marks the routine: a coroutine may stop itself, and its frame cannot be destroyed while it
// is executing. RunRoutines does the freeing. An unknown or finished id matches nothing.
void Engine::StopCoroutine(CoroutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id == handle.id) r->dead = true;
    }
}

void Engine::StopCoroutines(const Component& owner) {
    for (auto& r : routines_) {
        if (r->owner.Get() == &owner) r->dead = true;
    }
}

// Runs twice a frame: the regular pass after Update serves every wait except EndOfFrame, and the
// late pass after rendering serves that one alone.
void Engine::RunRoutines(bool endOfFrame) {
    // The count is taken up front, so coroutines started by a resumed one, which have already run
    // to their first wait, are not resumed again in the same pass.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        Routine& r = *routines_[i];
        if (r.dead) continue;
        Component* owner = r.owner.Get();
        if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
            r.dead = true;
            continue;
        }
        auto& p = r.handle.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None: ready = !endOfFrame; break;
            case WaitKind::Seconds: ready = !endOfFrame && Time::timeAsDouble + 1e-9 >= p.wakeTime; break;
            case WaitKind::NextFrame: ready = !endOfFrame && Time::frameCount >= p.wakeFrame; break;
            case WaitKind::EndOfFrame: ready = endOfFrame && Time::frameCount >= p.wakeFrame; break;
            case WaitKind::Operation: ready = !endOfFrame && (!p.operation || p.operation->IsDone()); break;
        }
        if (ready) ResumeRoutine(*routines_[i]);
    }
    // Frames are destroyed only here, after the walk, when none of them is executing.
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) {
        if (r->dead && r->handle) r->handle.destroy();
        return r->dead;
    });
}

// ---- destroy -------------------------------------------------------------------------------

void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("a Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    destroys_.push_back({Ref<Object>(object), Time::timeAsDouble + std::max(0.0f, delay)});
}

void Engine::RunDestroys() {
    if (destroys_.empty()) return;
    const double now = Time::timeAsDouble;
    std::vector<PendingDestroy> due;
    // Due entries are moved out before any is carried out, because an OnDestroy may itself call
    // Destroy and grow destroys_. Such new requests wait for a later frame, even with no delay.
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
        if (d.due <= now + 1e-9) {
            due.push_back(d);
            return true;
        }
        return false;
    });
    for (auto& d : due) {
        Object* o = d.object.Get();
        // An earlier entry of this batch may have taken the object along, for instance a component
        // whose game object was destroyed just before it.
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            DestroyNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyComponentNow(*c);
        }
    }
}

// Order matters: OnDisable first, then pending work is dropped, then OnDestroy, and the component
// is freed last by erasing it from its object, after which the reference is dead. OnDestroy is
// owed only to a component that has had its Awake.
void Engine::DestroyComponentNow(Component& component) {
    GameObject* go = component.gameObject_;
    DisableIfNeeded(component);
    StopCoroutines(component);
    CancelInvoke(component, {});
    if (component.awoken_ && !component.destroyed_ && (component.hooks_ & kHookOnDestroy)) {
        component.destroyed_ = true;
        component.OnDestroy();
    }
    component.destroyed_ = true;
    // Entries are nulled rather than erased so that indexes into the lists stay valid; Compact
    // removes them later.
    for (auto* list : {&fixedList_, &updateList_, &lateList_, &startQueue_}) {
        for (auto& p : *list) {
            if (p == &component) p = nullptr;
        }
    }
    listsDirty_ = true;
    if (go) {
        auto& comps = go->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &component; }),
                    comps.end());
    }
}

// Destroys a whole tree in passes: mark, disable, OnDestroy, unlist, free. No OnDestroy runs until
// all components of the tree have been disabled, and no object is freed until all hooks have run,
// so hooks can still reach the rest of the tree.
void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> subtree;
    std::function<void(GameObject*)> collect = [&](GameObject* go) {
        // An object already being destroyed is skipped with its subtree; if that is the root
        // itself, nothing is left to do.
        if (go->pendingDestroy_) return;
        subtree.push_back(go);
        for (int i = 0; i < go->transform()->childCount(); ++i) collect(go->transform()->GetChild(i)->gameObject());
    };
    collect(&root);
    if (subtree.empty()) return;
    for (GameObject* go : subtree) go->pendingDestroy_ = true;
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            DisableIfNeeded(*c);
            StopCoroutines(*c);
            CancelInvoke(*c, {});
        }
    }
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            if (c->awoken_ && !c->destroyed_ && (c->hooks_ & kHookOnDestroy)) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            c->destroyed_ = true;
        }
        go->activeInHierarchy_ = false;
    }
    for (auto* list : {&fixedList_, &updateList_, &lateList_, &startQueue_}) {
        for (auto& p : *list) {
            if (p && p->gameObject_->pendingDestroy_) p = nullptr;
        }
    }
    listsDirty_ = true;
    // Only the root needs unlinking, since links inside the tree vanish with it. A surviving
    // parent would otherwise keep a dangling child, and its ancestors would keep counting the
    // watched transforms below.
    if (Transform* parent = root.transform()->parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root.transform()), siblings.end());
        root.transform()->AddWatchedAbove(-static_cast<int>(root.transform()->watchedBelow_));
        root.transform()->parent_ = nullptr;
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->pendingDestroy_; });
}

// ---- instantiate ---------------------------------------------------------------------------

GameObject* Engine::CloneTree(const GameObject& original, std::vector<std::unique_ptr<GameObject>>& clones) {
    // Filled for objects, transforms and components alike, so a field referring to any of the
    // three can be redirected once the whole tree has been copied.
    std::map<const Object*, Object*> remap;  // original -> copy
    std::function<GameObject*(const GameObject&, Transform*)> cloneTree = [&](const GameObject& src,
                                                                              Transform* newParent) {
        auto owned = std::unique_ptr<GameObject>(new GameObject(src.name));
        GameObject* go = owned.get();
        go->tag = src.tag;
        go->layer = src.layer;
        // Only the object's own switch is copied. Activity in the hierarchy depends on where the
        // copy ends up, and Adopt works it out.
        go->activeSelf_ = src.activeSelf_;
        Transform* t = go->transform_;
        t->localPosition_ = src.transform_->localPosition_;
        t->localRotation_ = src.transform_->localRotation_;
        t->localScale_ = src.transform_->localScale_;
        if (newParent) {
            t->parent_ = newParent;
            newParent->children_.push_back(t);
        }
        remap[&src] = go;
        remap[src.transform_] = t;
        // Starts at 1 because the transform comes with the new object and had its values copied
        // above. A component whose type is unknown or has no clone function is reported and left
        // out; the rest of the tree is still copied.
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            if (!c.type_ || !c.type_->clone) {
                Debug::LogError("Instantiate: component of '" + src.name + "' cannot be copied");
                continue;
            }
            std::unique_ptr<Component> copy = c.type_->clone(c);
            copy->gameObject_ = go;
            remap[&c] = copy.get();
            go->components_.push_back(std::move(copy));
        }
        // Pushed before the children are visited, which puts parents ahead of children as Adopt
        // requires.
        clones.push_back(std::move(owned));
        for (Transform* child : src.transform_->children_) cloneTree(*child->gameObject(), t);
        return go;
    };
    // References are fixed in a second pass because a component may refer to an object copied
    // later than itself.
    GameObject* root = cloneTree(original, nullptr);
    // References into the original tree now point at the copies; others are left alone.
    for (auto& go : clones) {
        for (auto& comp : go->components_) {
            if (!comp->type_) continue;
            for (auto& f : comp->type_->fields) {
                if (!f.visitRefs) continue;
                f.visitRefs(static_cast<Component*>(comp.get()), [&](ObjectId& id) {
                    auto it = remap.find(Object::Resolve(id));
                    if (it != remap.end()) id = it->second->Id();
                });
            }
        }
    }
    return root;
}

GameObject* Engine::InstantiateImpl(const GameObject& original, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation) {
    std::vector<std::unique_ptr<GameObject>> clones;
    GameObject* root = CloneTree(original, clones);
    // Linked only after cloning: if `parent` lies inside the original, linking earlier would
    // change the child lists being copied.
    if (parent) {
        root->transform_->parent_ = parent;
        parent->children_.push_back(root->transform_);
    }
    // Placed before waking, so Awake sees the final pose.
    if (position) root->transform_->SetPosition(*position);
    if (rotation) root->transform_->SetRotation(*rotation);
    int scene = parent ? parent->gameObject()->scene_ : sceneHandle_;
    Adopt(std::move(clones), scene);
    return root;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation);
}

// These forward to the running engine and abort through Get() when there is none. A null original
// yields null before the engine is asked for.
void Destroy(Object* object, float delay) { Engine::Get().Destroy(object, delay); }
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return original ? Engine::Get().Instantiate(*original, parent) : nullptr;
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return original ? Engine::Get().Instantiate(*original, position, rotation, parent) : nullptr;
}
void DontDestroyOnLoad(GameObject* object) { Engine::Get().DontDestroyOnLoad(object); }

// ---- scenes --------------------------------------------------------------------------------

void Engine::RequestSceneLoad(std::string nameOrFile) {
    pendingScene_ = std::move(nameOrFile);
    hasPendingScene_ = true;
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneLoadAsync(std::string nameOrFile) {
    // Only the latest request loads; one it replaces is over, so that nothing waits on it forever.
    if (pendingAsync_) pendingAsync_->op->isDone = true;
    pendingAsync_ = std::make_unique<PendingAsync>();
    pendingAsync_->scene = std::move(nameOrFile);
    pendingAsync_->op = std::make_shared<AsyncOperation>();
    pendingAsync_->framesLeft = 3;
    return pendingAsync_->op;
}

// Destroys the current scene at once, hooks included, and spares trees marked -1 by
// DontDestroyOnLoad. Systems are told first, while the objects still exist.
void Engine::UnloadScene() {
    for (EngineSystem* s : systems_) s->SceneUnloading();
    // Collected first because DestroyNow erases from objects_, which would break a walk over it.
    std::vector<GameObject*> roots;
    for (auto& go : objects_) {
        if (go->scene_ != -1 && !go->transform()->parent() && !go->pendingDestroy_) roots.push_back(go.get());
    }
    for (GameObject* go : roots) DestroyNow(*go);
    // Pending work of the old scene's objects is gone with them.
    std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.object; });
}

// The file is read into `staged` before anything is torn down, so a failed load leaves the current
// scene and its name as they were.
bool Engine::LoadSceneNow(const std::string& nameOrFile, std::string* error) {
    std::string path = SceneLoader::ScenePath(nameOrFile);
    std::vector<std::unique_ptr<GameObject>> staged;
    std::string sceneName;
    std::string err;
    if (!SceneLoader::LoadSceneFile(path, staged, sceneName, err)) {
        lastSceneError_ = err;
        if (error) *error = err;
        return false;
    }
    UnloadScene();
    // The new handle is set before Adopt, so objects created by an Awake of the new scene belong
    // to that scene.
    sceneHandle_ = NewSceneHandle();
    sceneName_ = sceneName;
    scenePath_ = path;
    // Before the scene's own wake-up lines, so a run's log reads as the path it took.
    Debug::Log("Scene loaded: " + sceneName_);
    Adopt(std::move(staged), sceneHandle_);
    if (onSceneLoaded) onSceneLoaded(sceneName_);
    return true;
}

// Requests come from game code and its data (a stored scene name, a button's argument): they name
// a scene of the scenes folder and never reach a file elsewhere.
bool Engine::LoadSceneNamed(const std::string& name, std::string* error) {
    std::string path;
    if (!SceneLoader::NamedScenePath(name, path, lastSceneError_)) {
        if (error) *error = lastSceneError_;
        return false;
    }
    return LoadSceneNow(path, error);
}

void Engine::ProcessSceneLoads() {
    if (hasPendingScene_) {
        // The request is taken out before loading: an Awake in the new scene may request another
        // load, which must survive for the next frame.
        hasPendingScene_ = false;
        std::string name = std::move(pendingScene_);
        std::string err;
        if (!LoadSceneNamed(name, &err)) {
            Debug::LogError(err);
            if (onSceneLoadFailed) onSceneLoadFailed(err);
        }
        // A plain request goes first; an asynchronous one does not advance in that frame.
        return;
    }
    if (pendingAsync_) {
        PendingAsync& p = *pendingAsync_;
        // Three frames report 0.3, 0.6 and 0.9; the load itself happens on the fourth at the
        // earliest, and later if allowSceneActivation is held off.
        if (p.framesLeft > 0) {
            --p.framesLeft;
            p.op->progress = std::min(0.9f, p.op->progress + 0.3f);
            return;
        }
        if (!p.op->allowSceneActivation) return;
        std::string err;
        // Ownership moves out first, so a RequestSceneLoadAsync made during the load sets up a
        // fresh operation and does not end this one early.
        auto owned = std::move(pendingAsync_);
        bool ok = LoadSceneNamed(owned->scene, &err);
        owned->op->progress = 1.0f;
        // Set on failure too, so a coroutine waiting on the operation goes on rather than waiting
        // forever.
        owned->op->isDone = true;
        if (!ok) {
            Debug::LogError(err);
            if (onSceneLoadFailed) onSceneLoadFailed(err);
        }
    }
}

}  // namespace platform
