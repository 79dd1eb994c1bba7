#pragma once
// The autoplay bot: plays the levels as a player would, only through the game's own input, with the
// mouse (and the keys to drive), the keyboard alone, a gamepad alone or fingers (BotInput): it
// presses and holds interface objects, pushes the on-screen sticks and drives.
//
// Its journey (no level given) starts at the splash and goes through the whole game: it answers
// the daily reward and the rate-us dialogs, closes every ad and remote dialog once a person could,
// tries a locked level, plays on from the first level not yet done to the last, picks a gift card
// after each, buys a coin pack in the store and a product on the product screen, changes the music
// volume and the graphics quality, and quits through the main menu's quit dialog. It ends well only
// when every level is open and the store holds what the log says was granted and spent
// (JourneyLedger). A journey cut short (the process killed) goes on from where the store stands.
//
// What it reads, to steer and to know how far it got: the level play controller's level index
// (`LevelCheck`), task index (`task`), task text and scene references (machines, worker, bombs,
// big rocks, safe zone, rough area, excavator tools, rail area); the poses, active flags, children
// and speeds of those objects and of the rocks, rails, spots and piles it aims at; which interface
// objects are shown, and the bindings a control names; the excavator tool's gravel load and
// falling-gravel effect; game and real time; on the menus, the active scene, the level cards' locks
// and toggles, the slider's and the drop-down's values, the focus ring and the log lines that tell
// the player what was granted; and, for the journey's account, the store's balances, owned counts
// and open levels at its start and end. A player sees as much on screen; the indices stand in for
// reading the task text.
//
// It never writes game state: it calls no game code, moves no object and edits no field. The one
// write is PrepareStore, before the first scene, which stores the level choice as the level
// selection screen would.
#include <coroutine>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/BotInput.h"
#include "app/JourneyLedger.h"
#include "platform/core/InputState.h"
#include "platform/core/Object.h"
#include "platform/core/Maths.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace railsite {

class GameplayScreensHandler;

/// A step of the bot's script: a coroutine that runs one frame at a time and can await others.
class BotTask {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        BotTask get_return_object() { return BotTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resume {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto c = h.promise().continuation;
                    return c ? c : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resume{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    explicit BotTask(std::coroutine_handle<promise_type> h) : h_(h) {}
    BotTask(BotTask&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    BotTask(const BotTask&) = delete;
    ~BotTask() {
        if (h_) h_.destroy();
    }
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}
    std::coroutine_handle<promise_type> handle() const { return h_; }
    bool done() const { return !h_ || h_.done(); }

private:
    std::coroutine_handle<promise_type> h_;
};

class Autoplay {
public:
    /// Plays levels first..last (inclusive) with `input`, writing progress lines to `out`.
    Autoplay(int firstLevel, int lastLevel, std::ostream& out, BotInput::Mode input = BotInput::Mode::Mouse);
    /// The whole journey from the splash (see above), writing a line per screen, dialog and level.
    static std::unique_ptr<Autoplay> Journey(std::ostream& out, BotInput::Mode input = BotInput::Mode::Mouse);
    ~Autoplay();

    /// Writes the store as level selection would before the first level.
    static void PrepareStore(int level);

    /// Called before every frame: observes the world and fills the frame's input.
    void Think(platform::InputFrame& frame);

    /// True once the script ran to its end (the journey: once it asked to quit and the game quits).
    bool Finished() const;
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    /// Game seconds the task of a level may take before the bot gives up.
    float taskTimeLimit = 300.0f;

    // Awaitables used by the script.
    struct Tick {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept;
        void await_resume() const noexcept {}
    };

private:
    BotTask Main();
    /// Plays levels first..last in order through the complete screen's next, then goes home.
    BotTask PlayLevels(int first, int last, bool homeAfter);
    BotTask PlayLevel(int level);
    // The journey's legs.
    BotTask Tour();
    BotTask WaitForScene(std::string scene, float seconds);
    /// Picks the level to play on level selection (after trying a locked one); -1 when it fails.
    BotTask ChooseLevel(int& level);
    BotTask BuyCoinPack();
    BotTask BuyProduct();
    BotTask ChangeSettings();
    BotTask Quit();
    BotTask Level0();
    BotTask Level1();
    BotTask Level2();
    BotTask Level3();
    BotTask Level4();
    BotTask Level5();
    /// Drives the machine's tool into each rock in turn and runs the tool until the rock breaks.
    BotTask BreakRocks(platform::GameObject* machine, platform::GameObject* tool, std::string rockPrefix, int count,
                       std::string toolButton, std::string panel, std::string onButton);
    /// The road roller flattens the rough-ground markers in order until task `task` ends.
    BotTask RollMarkers(int task);
    /// The excavator's hook lays six rails or patches on their spots, then enters the finish.
    BotTask LayWithHook(int level, std::string loadTag, std::string spotPrefix, std::string piecePrefix, bool patches);

    // Primitives.
    BotTask Wait(float seconds);
    BotTask WaitUntil(std::function<bool()> done, float timeout);
    /// Presses and releases the control at `path` (waiting a little for it to show).
    BotTask Click(const std::string& path);
    /// With keys or a pad: moves the focus to the control at `path` and presses it; false in
    /// `reached` when the focus never came to it.
    BotTask FocusPress(std::string path, bool& reached);
    /// Moves the focus onto the control at `path` (keys or a pad).
    BotTask FocusOn(std::string path, bool& reached);
    /// Presses a menu key for a frame and lets go for one (BotInput::MenuKey).
    BotTask TapMenuKey(std::string key);
    /// Takes away what covers the game with the button at `close`.
    BotTask CloseCover(std::string close, bool backCloses);
    BotTask DriveTo(platform::GameObject* machine, std::function<platform::Vector3()> nose, platform::Vector3 target,
                    float stopDistance, bool reverse, bool brake, float maxSpeed, std::function<bool()> until = {});
    BotTask Walk(platform::GameObject* worker, platform::Vector3 target, std::function<bool()> until);
    BotTask MoveJoint(platform::Transform* joint, float targetAngle, const std::string& stickPath, bool horizontal,
                      std::function<bool()> until);
    /// One excavator joint to bring to an angle (degrees, local X or, when `horizontal`, Y) with a stick.
    struct JointGoal {
        platform::Ref<platform::Transform> joint;
        float target = 0.0f;
        std::string stick;
        bool horizontal = false;
        float last = 1e9f;
        int still = 0;
        bool done = false;
    };
    /// Moves every joint at once, each with its own stick, until each is there or held at a stop.
    BotTask MoveJoints(std::vector<JointGoal> goals, std::function<bool()> until);
    BotTask YawTo(platform::Vector3 target, std::function<platform::Vector3()> tool);
    BotTask RaiseBoom();
    BotTask Reach(std::function<platform::Vector3()> tool, platform::Vector3 target, std::function<bool()> done);
    BotTask HookCarry(std::function<bool()> holding, std::function<platform::GameObject*()> nextLoad,
                      std::function<platform::Vector3()> nextDrop, int count);

    GameplayScreensHandler* Controller() const;
    platform::GameObject* Machine(int index) const;
    void Fail(const std::string& why);
    void ObserveProgress();
    /// Writes a line for every scene that becomes active (the loading scene between them aside).
    void ObserveScreens();
    /// Closes a full-screen ad or a remote dialog as a player would (once it can be closed); true
    /// while one covers the game, and the script waits meanwhile.
    bool CloseWhatCovers();

    int first_, last_;
    std::ostream& out_;
    BotInput hands_;
    platform::InputFrame* frame_ = nullptr;
    std::coroutine_handle<> resume_;
    std::unique_ptr<BotTask> main_;
    // What covers the game is taken away by a task of its own; the script waits meanwhile.
    std::unique_ptr<BotTask> coverTask_;
    std::coroutine_handle<> coverResume_;
    bool inCover_ = false;
    bool finished_ = false;
    std::string failure_;
    int level_ = -1;
    int lastTask_ = -1;
    double taskStart_ = 0.0;
    double levelStart_ = 0.0;
    bool levelDone_ = false;
    bool journey_ = false;
    bool quitting_ = false;       // the journey pressed the quit dialog's yes
    std::string scene_;           // the last scene a line was written for
    std::string sceneNow_;        // the active scene, and for how many frames it has been
    int sceneFrames_ = 0;
    std::string cover_;           // what covered the game last frame
    bool coverTold_ = false;      // its line is written
    double coverSince_ = 0.0;     // real seconds of the run when it came
    int adsShown_ = 0;
    double wallStart_ = 0.0;      // steady clock, seconds
    std::unique_ptr<JourneyLedger> ledger_;
};

}  // namespace railsite
