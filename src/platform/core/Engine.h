#pragma once
// The engine: owns every live object, runs the frame in its fixed order, and keeps the pending
// invocations, coroutines, destroys and scene loads. Exactly one place runs the frame: Frame().
//
// Sections of Engine.cpp: objects and lifecycle | frame | invocations | coroutines | destroy |
// scenes.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

class InputState;

/// A subsystem the frame calls at fixed points (physics, UI events, rendering, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Step 1, after input is polled (UI pointer events).
    virtual void AfterInput() {}
    /// Step 2: one physics step of `dt` seconds after every FixedUpdate, then its callbacks.
    virtual void FixedStep(float /*dt*/) {}
    /// Step 6.
    virtual void Render() {}
    /// Step 7, after deferred destroys and scene loads.
    virtual void EndOfFrame() {}
    /// Before the objects of a scene are destroyed by a load.
    virtual void SceneUnloading() {}
    /// Lower runs first.
    virtual int Order() const { return 0; }
};

/// A scene load in progress (LoadSceneAsync). Progress runs from 0 to 0.9 while loading and
/// reaches 1 when the scene has been activated. Shared by the engine and whoever asked for the
/// load, so it stays readable however many loads follow. A load replaced by a later request before
/// it ran ends with isDone set and progress below 1.
class AsyncOperation final : public Awaitable {
public:
    float progress = 0.0f;
    bool isDone = false;
    /// When false the load stops at 0.9 until it is set.
    bool allowSceneActivation = true;
    bool IsDone() const override { return isDone; }
};

class Engine {
public:
    /// Creates the engine of this process (one at a time); resets game time.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; aborts with a message when there is none.
    static Engine& Get();
    static Engine* Current();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    /// The systems in the order the frame calls them.
    const std::vector<EngineSystem*>& Systems() const { return systems_; }

    /// Runs one frame whose real length is `realDeltaTime` seconds.
    void Frame(float realDeltaTime);
    /// Runs `count` frames of `dt` seconds each.
    void RunFrames(int count, float dt);

    /// Where the frame's input comes from; set by the application.
    InputState& Input();

    /// While paused game time stands still whatever the time scale (no fixed steps, deltaTime 0,
    /// invocations and timed waits hold), as on a phone whose screen another activity covers (a
    /// full-screen ad). Frames still run: real time, rendering and the UI go on. The time scale
    /// is game code's and is left alone.
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent);
    /// Destroys at the end of the frame, after `delay` seconds of game time when positive.
    void Destroy(Object* object, float delay);
    /// Clones a whole tree; references inside it point to the clones.
    GameObject* Instantiate(const GameObject& original, Transform* parent);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent);
    void DontDestroyOnLoad(GameObject* object);
    /// Copies a tree into `clones` without handing it to the engine (the loader places prefab
    /// instances this way); references inside the tree point at the copies. Returns the root.
    static GameObject* CloneTree(const GameObject& original, std::vector<std::unique_ptr<GameObject>>& clones);
    /// Live objects in creation order (destroyed ones are gone after the frame's end).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    /// Live roots of the loaded scene and of the kept objects.
    std::vector<GameObject*> Roots() const;

    // Invocation by name.
    void Invoke(Component& target, std::string_view method, float delay, float period);
    void CancelInvoke(const Component& target, std::string_view method);  // empty name: all
    bool IsInvoking(const Component& target, std::string_view method) const;

    // Coroutines.
    CoroutineHandle StartCoroutine(Component& owner, Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutines(const Component& owner);

    // Scenes.
    /// Loads a scene by name from the scenes folder at the end of the frame (a name that is not a
    /// plain file name fails like a missing scene).
    void RequestSceneLoad(std::string name);
    /// Loads over several frames; the scene replaces the current one once allowed.
    std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(std::string name);
    /// Loads at once (start-up and tests); false with `error` set when the file is broken. Every
    /// load, by request or at once, writes the information line "Scene loaded: NAME".
    bool LoadSceneNow(const std::string& nameOrFile, std::string* error);
    const std::string& ActiveSceneName() const { return sceneName_; }
    const std::string& ActiveScenePath() const { return scenePath_; }
    int ActiveSceneHandle() const { return sceneHandle_; }
    /// Set when a requested load failed; the last error text.
    const std::string& LastSceneError() const { return lastSceneError_; }
    /// Called after every scene load with its name (the application uses it for the replay check).
    std::function<void(const std::string&)> onSceneLoaded;
    /// Called when a load by request fails.
    std::function<void(const std::string&)> onSceneLoadFailed;

    // Used by GameObject and the loader.
    void Adopt(std::vector<std::unique_ptr<GameObject>> objects, int sceneHandle);
    void ObjectActivated(GameObject& object);    // became active in the hierarchy
    void ObjectDeactivated(GameObject& object);  // became inactive in the hierarchy
    void ComponentAdded(Component& component);
    void BehaviourEnabledChanged(Behaviour& behaviour);
    int NewSceneHandle() { return ++lastSceneHandle_; }

    /// Who hears of watched transforms that moved (the physics world while it exists), or null.
    TransformObserver* transformObserver() const { return transformObserver_; }
    void SetTransformObserver(TransformObserver* observer) { transformObserver_ = observer; }

private:
    struct Invocation {
        Ref<Component> target;
        std::string method;
        double due;
        float period;  // < 0: once
        uint64_t seq;
        bool cancelled = false;
    };
    struct Routine {
        uint64_t id;
        Ref<Component> owner;
        Coroutine::Handle handle;
        bool dead = false;
    };
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };
    struct PendingAsync {
        std::string scene;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
    };

    GameObject* InstantiateImpl(const GameObject& original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation);
    void Awaken(Component& c);
    void EnableIfNeeded(Component& c);
    void DisableIfNeeded(Component& c);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates(std::vector<Component*>& list, void (Component::*hook)());
    void RunInvocations();
    void RunRoutines(bool endOfFrame);
    void ResumeRoutine(Routine& r);
    void RunDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();
    void ProcessSceneLoads();
    bool LoadSceneNamed(const std::string& name, std::string* error);
    void UnloadScene();
    void ListComponent(Component& c);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> fixedList_, updateList_, lateList_, startQueue_;
    bool listsDirty_ = false;
    std::vector<EngineSystem*> systems_;
    std::unique_ptr<InputState> input_;

    std::vector<Invocation> invocations_;
    std::vector<Invocation>* runningBatch_ = nullptr;  // the due ones being run now
    uint64_t invokeSeq_ = 0;
    std::vector<std::unique_ptr<Routine>> routines_;
    uint64_t routineSeq_ = 0;
    std::vector<PendingDestroy> destroys_;
    bool destroyedThisFrame_ = false;

    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::unique_ptr<PendingAsync> pendingAsync_;
    std::string sceneName_;
    std::string scenePath_;
    std::string lastSceneError_;
    int sceneHandle_ = 0;
    int lastSceneHandle_ = 0;
    double fixedAccumulator_ = 0.0;
    bool paused_ = false;
    TransformObserver* transformObserver_ = nullptr;
};

// Free functions with the usual engine meaning.
/// Destroys `object` (a game object or a component) at the end of the frame (after `delay` s).
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(const Ref<GameObject>& object, float delay = 0.0f) { Destroy(object.Get(), delay); }
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject* object);

/// The first active, enabled component of type T in the loaded objects, or null.
template <class T>
T* FindObjectOfType() {
    for (auto& go : Engine::Get().Objects()) {
        if (!go->activeInHierarchy()) continue;
        for (auto& c : go->Components()) {
            auto* t = ComponentCast<T>(c.get());
            if (t && t->IsEnabledSelf()) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (auto& go : Engine::Get().Objects()) {
        if (!go->activeInHierarchy()) continue;
        for (auto& c : go->Components()) {
            auto* t = ComponentCast<T>(c.get());
            if (t && t->IsEnabledSelf()) out.push_back(t);
        }
    }
    return out;
}

}  // namespace platform
