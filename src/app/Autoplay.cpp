// Sections: driver | progress | primitives | machines | levels | journey.
#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cameras/DragMouseConfig.h"
#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIGraph.h"
#include "worksite/CollectRail.h"

namespace railsite {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

namespace {

// The bot whose Think ran last. A suspending Tick has nothing but its coroutine handle, so it
// finds the bot through this pointer and leaves the handle there. Control goes round once per
// frame: Think watches the game's state, then resumes the parked coroutine, which writes its input
// into the frame and runs on to its next Tick.
Autoplay* g_bot = nullptr;

// RAILSITE_BOT_TRACE=1 narrates the bot's steps on stderr (for tuning levels and the bot).
bool Tracing() {
    // Read once, at the first call, so later changes to the variable have no effect. Presence is
    // the test: a value of 0 turns tracing on too.
    static bool on = std::getenv("RAILSITE_BOT_TRACE") != nullptr;
    return on;
}
void Trace(const std::string& what) {
    if (Tracing()) std::fprintf(stderr, "[bot %.2f] %s\n", platform::Time::timeAsDouble, what.c_str());
}

GameObject* Find(const std::string& path) { return GameObject::Find(path); }
// A path that resolves counts as shown. The script uses this one test for panels, buttons and lock
// icons alike.
bool Shown(const std::string& path) { return Find(path) != nullptr; }

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

/// Degrees to turn from `from` to `to` on the ground plane; positive turns right.
float SignedAngle(Vector3 from, Vector3 to) {
    from = Flat(from);
    to = Flat(to);
    // Facing +Z with the target at +X, from is (0,0,1) and to is (1,0,0): cross is 1, dot is 0 and
    // the result is 90, a right turn. The lengths cancel out in atan2, so neither vector has to be
    // normalised, and a zero vector gives 0.
    float cross = to.x * from.z - to.z * from.x;
    float dot = to.x * from.x + to.z * from.z;
    return std::atan2(cross, dot) * platform::Mathf::Rad2Deg;
}

// Euler angles are read here as 0 to 360, while joint targets are written around zero: 300 becomes
// -60, and 180 stays 180.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// A steady clock has no meaningful zero, so use just the difference of two readings, as Quit does
// with wallStart_.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// FocusOn subtracts two of these centres to decide which direction key leads from the focused
// control to the target.
Vector2 ScreenCentre(const GameObject& go) {
    platform::UIFrame frame;
    platform::UIGraph::FrameOf(go, frame);
    const platform::ScreenRect r = frame.ScreenRectangle();
    return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

// Empty when no engine is current; ObserveScreens treats that as no screen at all.
std::string ActiveScene() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->ActiveSceneName() : std::string();
}

// The first stick swings the excavator's base when pushed sideways (YawTo) and pitches the boom
// when pushed up or down. The second pitches the arm.
const char* kStick1 = "/Canvas/Excavator Controls 1/Stick";
const char* kStick2 = "/Canvas/Excavator Controls 2/Stick";

}  // namespace

// ---- driver --------------------------------------------------------------------------------

void Autoplay::Tick::await_suspend(std::coroutine_handle<> h) noexcept {
    (g_bot->inCover_ ? g_bot->coverResume_ : g_bot->resume_) = h;
}

// The level range includes both ends. No script runs yet: the first Think creates the Main
// coroutine.
Autoplay::Autoplay(int firstLevel, int lastLevel, std::ostream& out, BotInput::Mode input)
    : first_(firstLevel), last_(lastLevel), out_(out), hands_(input) {}

// The range 0 to 5 given here does not pick the journey's first level; Tour does that through
// ChooseLevel. The ledger is created for journeys alone, so the steps that dereference it
// (BuyCoinPack, BuyProduct, Quit) may run only under Tour.
std::unique_ptr<Autoplay> Autoplay::Journey(std::ostream& out, BotInput::Mode input) {
    auto bot = std::make_unique<Autoplay>(0, 5, out, input);
    bot->journey_ = true;
    bot->wallStart_ = WallSeconds();
    bot->ledger_ = std::make_unique<JourneyLedger>();
    return bot;
}

// Being finished says nothing about success: Fail leaves finished_ alone, so read the failure
// state as well.
bool Autoplay::Finished() const {
    // The quit ends the run in the frame the dialog's yes is pressed, before the script resumes.
    return finished_ || (quitting_ && platform::Application::IsQuitRequested());
}

Autoplay::~Autoplay() {
    // Another bot may have taken the pointer since, and its registration must survive this one's
    // end.
    if (g_bot == this) g_bot = nullptr;
}

// Seeds the stored preferences so that `level` can be started. Levels count from 0 but the
// unlocked entry is a count, hence level + 1. The maximum keeps earlier progress: with 4 stored
// and level 2 asked for, max(4, 3) leaves 4.
void Autoplay::PrepareStore(int level) {
    platform::PlayerPrefs::SetInt("TotalLevels", 6);
    platform::PlayerPrefs::SetInt("UnlockedLevelsCount",
                                  std::max(platform::PlayerPrefs::GetInt("UnlockedLevelsCount"), level + 1));
    platform::PlayerPrefs::SetInt("SelectedLevel", level);
}

// Runs the bot for one frame. The observers come first because the later steps depend on them:
// CloseWhatCovers reads sceneFrames_, and the script reads level_ and levelDone_. After a failure
// or the end of the script it does nothing.
void Autoplay::Think(platform::InputFrame& frame) {
    if (finished_ || Failed()) return;
    // Must be set before any coroutine is resumed, since the next Tick stores its handle through
    // it.
    g_bot = this;
    frame_ = &frame;
    if (journey_) ObserveScreens();
    ObserveProgress();
    if (Failed()) return;
    hands_.Begin(frame);
    // While something covers the game the script is not resumed. Its handle stays parked in
    // resume_ and it carries on from the same point afterwards. Wait and WaitUntil count time just
    // when resumed, so a cover does not use up their timeouts.
    if (CloseWhatCovers()) {
        hands_.End();
        frame_ = nullptr;
        return;
    }
    if (!main_) {
        // The first handle is the whole script's own. From then on resume_ holds whichever nested
        // coroutine last reached a Tick.
        main_ = std::make_unique<BotTask>(Main());
        resume_ = main_->handle();
    }
    if (resume_) {
        // Emptied before the resume, not after: the resumed code parks its next handle in resume_,
        // and clearing it later would lose that handle and stall the script.
        auto h = std::exchange(resume_, {});
        h.resume();
    }
    hands_.End();
    if (main_->done()) finished_ = true;
    frame_ = nullptr;
}

// Keeps the first reason, since later ones tend to be consequences. It does not unwind the calling
// coroutine: the caller must co_return itself. Whatever is still waiting at a Tick is not resumed
// again, because Think returns early from then on.
void Autoplay::Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
    resume_ = {};
}

// Can be null, for instance before a level has loaded. PlayLevels waits for it before it starts a
// level, which is why the level scripts use it unchecked.
GameplayScreensHandler* Autoplay::Controller() const { return GameplayScreensHandler::Instance.Get(); }

// The vehicles are known by fixed positions in the list: Level0 drills with 0, RollMarkers rolls
// with 2, Level3 backs up 3, Level1 cuts with 4 and Level2 drives dumper 5. An index past the end
// gives null.
GameObject* Autoplay::Machine(int index) const {
    auto* c = Controller();
    if (!c || index >= static_cast<int>(c->Vehicles.size())) return nullptr;
    return c->Vehicles[index].Get();
}

// ---- progress ------------------------------------------------------------------------------

bool Autoplay::CloseWhatCovers() {
    // One thing that can lie over the game, with the ways to remove it. The enclosing method
    // returns true when this frame belongs to a cover, which tells Think to leave the script
    // parked.
    struct Cover {
        const char* cover;
        const char* what;                // for the journey's line
        std::vector<const char*> close;  // the first of these that shows takes it away
        bool journeyOnly;
        bool backCloses;                 // keys and pads close it with the back key
    };
    // What may cover the game, top-most first (the dialogs' canvases stack in this order), and the
    // button that takes it away. The journey also answers the menus' own dialogs: it claims the
    // daily reward when one is due and puts the rating off.
    static const Cover kCovers[] = {
        {"/AdOverlay", "an ad", {"/AdOverlay/Close"}, false, true},
        {"/PrivacyDialogue", "the privacy dialog", {"/PrivacyDialogue/Box/Done"}, false, false},
        {"/InformationDialogue", "the information dialog", {"/InformationDialogue/Box/Done"}, false, false},
        {"/UpdateDialogue", "the update dialog", {"/UpdateDialogue/Box/NotNow"}, false, false},
        {"/RatingDialogue", "the rating dialog", {"/RatingDialogue/Box/Later"}, true, false},
        {"/DailyRewardDialogue", "the daily reward",
         {"/DailyRewardDialogue/Box/Claim/Claim Button", "/DailyRewardDialogue/Box/Close"}, true, false},
        {"/Canvas/RateUsDialogue", "the rate-us dialog", {"/Canvas/RateUsDialogue/Later"}, true, false},
    };
    // Unscaled time, because game time may be slowed while a cover is up and the limit below would
    // then hardly advance.
    const double now = platform::Time::unscaledTime;
    // A scene's first frames show panels that its components hide as they start.
    const bool settled = sceneFrames_ >= 2;
    // The first entry that shows takes the frame and ends the loop, so a dialog beneath another
    // waits until the upper one is gone. The table's order therefore matters.
    for (const Cover& c : kCovers) {
        if ((c.journeyOnly && (!journey_ || !settled)) || !Shown(c.cover)) continue;
        // A different cover than in the last frame: start its clock and drop the old closing task.
        // The handle has to go with the task, as it points into the coroutine that reset()
        // destroys.
        if (cover_ != c.cover) {
            cover_ = c.cover;
            coverSince_ = now;
            coverTold_ = false;
            coverTask_.reset();
            coverResume_ = {};
            if (cover_ == "/AdOverlay") ++adsShown_;
        }
        // An ad closes within seconds and a dialog at once; a cover that stays is a fault.
        if (now - coverSince_ > 120.0) {
            Fail(std::string(c.what) + " could not be closed in 120 s");
            return true;
        }
        if (!coverTask_) {
            const char* close = nullptr;
            // The first button that shows wins. The daily reward is thus claimed when its claim
            // button is there and merely closed when it is not.
            for (const char* button : c.close) {
                if (!close && Shown(button)) close = button;
            }
            if (!close) return true;  // its close button is not there yet: wait like a person
            // Told once per cover, even if the button has to be pressed several times.
            if (journey_ && !coverTold_) {
                coverTold_ = true;
                if (cover_ == "/AdOverlay") {
                    const GameObject* title = Find("/AdOverlay/Box/Title");
                    const auto* label = title ? title->GetComponent<platform::Text>() : nullptr;
                    out_ << "autoplay: ad " << (label ? label->text + ", " : std::string()) << "closed after "
                         << platform::FormatFloat(static_cast<float>(now - coverSince_)) << " s" << std::endl;
                } else {
                    const std::string button(close);
                    out_ << "autoplay: dialog " << c.what << " (" << button.substr(button.rfind('/') + 1) << ")"
                         << std::endl;
                }
            }
            // CloseCover takes the path by value, so the coroutine keeps its own copy while it is
            // suspended.
            coverTask_ = std::make_unique<BotTask>(CloseCover(close, c.backCloses));
            coverResume_ = coverTask_->handle();
        }
        if (coverResume_) {
            // Sends each Tick inside the closing task to coverResume_. Without the flag it would
            // overwrite resume_, and the script's parked position would be lost.
            inCover_ = true;
            std::exchange(coverResume_, {}).resume();
            inCover_ = false;
        }
        // Pressed and not gone: the next frame presses again.
        if (coverTask_->done()) coverTask_.reset();
        return true;
    }
    // Nothing covers the game now. Forgetting the name makes the next showing of the same cover
    // count as new, with its own clock and, for an ad, its own count in adsShown_.
    cover_.clear();
    coverTask_.reset();
    coverResume_ = {};
    return false;
}

// Keys and pads use the back key on covers that answer to it. Mouse and touch, and the covers
// without back, go through the close button. It does not check that the cover went:
// CloseWhatCovers sees that in the next frame and starts over if need be.
BotTask Autoplay::CloseCover(std::string close, bool backCloses) {
    Trace("close " + close);
    if (backCloses && hands_.mode() != BotInput::Mode::Mouse && hands_.mode() != BotInput::Mode::Touch) {
        co_await TapMenuKey("back");
    } else {
        co_await Click(close);
    }
    // The closing takes a frame more.
    co_await Tick{};
}

void Autoplay::ObserveScreens() {
    const std::string scene = ActiveScene();
    // Counts frames since the scene's name last changed; CloseWhatCovers waits for 2 of them
    // before it answers journey-only dialogs.
    sceneFrames_ = scene == sceneNow_ ? sceneFrames_ + 1 : 0;
    sceneNow_ = scene;
    // scene_ is the last screen reported, sceneNow_ the one of this frame. Going from Gameplay
    // through the loading scene back to Gameplay restarts the frame count but prints no second
    // line.
    if (scene == scene_ || scene == "TULKInGameLoading" || scene.empty()) return;
    scene_ = scene;
    out_ << "autoplay: screen " << scene << std::endl;
}

void Autoplay::ObserveProgress() {
    auto* c = Controller();
    if (!c) return;
    double now = platform::Time::timeAsDouble;
    // A new level sets a fresh baseline for the task, both clocks and the completion flag.
    // PlayLevels waits for level_ to match, so it does not read the previous level's levelDone_.
    if (c->LevelCheck != level_) {
        level_ = c->LevelCheck;
        lastTask_ = c->task;
        taskStart_ = levelStart_ = now;
        levelDone_ = false;
    }
    // After completion neither task lines nor the time limit apply until the level number changes.
    if (levelDone_) return;
    // The gift cards come first when the level has them: the level is complete once they show.
    bool complete = (c->GCScreen && c->GCScreen->activeInHierarchy()) ||
                    (c->RandomCardScreen && c->RandomCardScreen->activeInHierarchy());
    auto line = [&](int task) {
        out_ << "autoplay: level " << level_ << " task " << task << " done at "
             << platform::FormatFloat(static_cast<float>(now - levelStart_)) << " s" << std::endl;
    };
    // Completion is tested before a task change, so the last task gets its line just once even if
    // the task number moves in the same frame.
    if (complete) {
        line(lastTask_);
        out_ << "autoplay: level " << level_ << " complete in "
             << platform::FormatFloat(static_cast<float>(now - levelStart_)) << " s of game time" << std::endl;
        levelDone_ = true;
    } else if (c->task != lastTask_) {
        line(lastTask_);
        lastTask_ = c->task;
        taskStart_ = now;
    } else if (now - taskStart_ > taskTimeLimit) {
        std::string text = c->LevelInfoText ? c->LevelInfoText->text : std::string();
        // The level's own instruction text goes into the message, which shows what the bot was
        // being asked to do when it got stuck.
        Fail("stuck on level " + std::to_string(level_) + " task " + std::to_string(lastTask_) + " (\"" + text +
             "\") for " + platform::FormatFloat(taskTimeLimit) + " s of game time");
    }
}

// ---- primitives ----------------------------------------------------------------------------

BotTask Autoplay::Wait(float seconds) {
    // Real time of the run (fixed frames): the result screens slow game time a hundredfold.
    float left = seconds;
    // Half a second takes about 30 frames at 60 per second. Zero or less returns without giving up
    // a frame.
    while (left > 0.0f) {
        co_await Tick{};
        left -= platform::Time::unscaledDeltaTime;
    }
}

BotTask Autoplay::WaitUntil(std::function<bool()> done, float timeout) {
    // A for loop: clang 14 crashes splitting this coroutine when it is written as a while loop.
    for (float left = timeout; left > 0.0f; left -= platform::Time::unscaledDeltaTime) {
        // Tested before the first Tick, so a condition that already holds costs no frame. Running
        // out of time is silent: callers that care must test the condition again, as WaitForScene
        // does.
        if (done()) break;
        co_await Tick{};
    }
}

// Presses the control at `path` in the way the input mode allows. The path is a reference into the
// caller, so await the call in the expression that builds the string; a task kept for later would
// outlive a temporary.
BotTask Autoplay::Click(const std::string& path) {
    co_await WaitUntil([&] { return Shown(path); }, 3.0f);
    // Not an error in itself: some buttons need not appear. A caller that depends on the press
    // checks its effect.
    if (!Shown(path)) {
        Trace("not pressing " + path + ": it is not shown");
        co_return;
    }
    Trace("click " + path);
    // In modes that work by focus, the ring is moved to the control and submit is pressed there.
    if (hands_.PressesByFocus(path)) {
        bool reached = false;
        co_await FocusPress(path, reached);
        if (!reached) Trace("the focus never came to " + path);
        co_return;
    }
    if (hands_.mode() == BotInput::Mode::Mouse) {
        hands_.ClickWithMouse(path);
        co_await Tick{};
    } else {
        // A key, a pad button or a finger goes down and, two frames on, up: the click.
        hands_.Hold(path);
        co_await Tick{};
        // Asked for again because input is given frame by frame. The two ticks at the end go by
        // without it, which is the release.
        hands_.Hold(path);
        co_await Tick{};
    }
    // Gives the click time to act before returning: BuyCoinPack and BuyProduct compare the ledger
    // straight after it.
    co_await Tick{};
    co_await Tick{};
}

// One frame with the key down and one without. The gap makes two taps of the same key in a row
// count as two presses.
BotTask Autoplay::TapMenuKey(std::string key) {
    hands_.MenuKey(key);
    co_await Tick{};
    co_await Tick{};
}

// Moves the focus ring to `path` one key at a time, for at most 40 keys. `reached` refers to the
// caller's variable, which must live until the coroutine ends; it stays false if the target
// disappears or the steps run out.
BotTask Autoplay::FocusOn(std::string path, bool& reached) {
    reached = false;
    const GameObject* lastFocus = nullptr;
    int still = 0;
    for (int step = 0; step < 40; ++step) {
        // Looked up anew at each step, since the screen may change between two taps.
        GameObject* target = Find(path);
        if (!target) co_return;
        GameObject* focus = platform::FocusNavigation::ShownFocus();
        if (focus == target) {
            reached = true;
            co_return;
        }
        // No ring yet: the first key shows it. Then towards the target, along the farther axis
        // first; where that leads nowhere, along the other.
        std::string key = "down";
        if (focus) {
            const Vector2 d = ScreenCentre(*target) - ScreenCentre(*focus);
            // The number of steps in a row on which the focus has not moved.
            still = focus == lastFocus ? still + 1 : 0;
            lastFocus = focus;
            // The farther axis is used while `still` is even, the other while it is odd. With the
            // target 300 to the right and 100 up, the keys are right, then up if right did not
            // move the ring, then right again.
            const bool across = (std::fabs(d.x) > std::fabs(d.y)) != (still % 2 == 1);
            key = across ? (d.x > 0 ? "right" : "left") : (d.y > 0 ? "up" : "down");
        }
        co_await TapMenuKey(key);
    }
}

BotTask Autoplay::FocusPress(std::string path, bool& reached) {
    co_await FocusOn(path, reached);
    // Without the focus on the target no submit is sent, as it would press whichever control has
    // the ring.
    if (reached) co_await TapMenuKey("submit");
}

// Steers until `nose` comes within stopDistance of the target on the ground plane. It also ends
// when `until` holds, the machine is gone or 7200 frames (two minutes at 60 per second) have
// passed. It does not report which; callers go by what happens in the game. `until` may be empty.
BotTask Autoplay::DriveTo(GameObject* machine, std::function<Vector3()> nose, Vector3 target, float stopDistance,
                          bool reverse, bool brake, float maxSpeed, std::function<bool()> until) {
    // The machine can disappear between two frames, so it is held by Ref and tested again after
    // each Tick.
    Ref<GameObject> m(machine);
    Trace("drive " + (machine ? machine->name : std::string("?")) + " to " + platform::FormatFloat(target.x) + "," +
          platform::FormatFloat(target.z) + (reverse ? " in reverse" : ""));
    for (int frame = 0; frame < 60 * 120; ++frame) {
        if (!m || (until && until())) break;
        Vector3 d = Flat(target - nose());
        float dist = glm::length(d);
        if (dist < stopDistance) {
            Trace("arrived, " + platform::FormatFloat(dist) + " m off");
            break;
        }
        Vector3 fwd = m->transform()->forward();
        // In reverse the machine's back is what has to point at the target, and the steering sign
        // below flips with it.
        if (reverse) fwd = -fwd;
        float angle = SignedAngle(fwd, d);
        auto* body = m->GetComponent<platform::Rigidbody>();
        float speed = body ? glm::length(Flat(body->velocity())) : 0.0f;
        float steer = reverse ? -angle : angle;
        // Slows down on approach: at 2 m the wanted speed is 1.6, and a maxSpeed of 3 is reached
        // from 4.8 m outwards. The 0.6 keeps it creeping at the end.
        float wanted = std::min(maxSpeed, 0.6f + dist * 0.5f);
        // No throttle when the target is 60 degrees or more off the heading, since driving on
        // would lead away from it; steering continues. Without a Rigidbody the speed reads as 0
        // and the angle alone decides.
        const bool push = std::fabs(angle) < 60.0f && speed < wanted;
        // Within 3 degrees either way the wheel stays straight, so the machine does not weave
        // around the line.
        hands_.Drive(steer > 3.0f ? 1 : (steer < -3.0f ? -1 : 0), push ? (reverse ? -1 : 1) : 0, false);
        co_await Tick{};
    }
    if (brake) {
        // Holds the brake until the machine is nearly still, for 120 frames at most. RollMarkers
        // passes false between markers so that the roller runs through them.
        for (int frame = 0; frame < 120 && m; ++frame) {
            auto* body = m->GetComponent<platform::Rigidbody>();
            if (!body || glm::length(body->velocity()) < 0.15f) break;
            hands_.Drive(0, 0, true);
            co_await Tick{};
        }
    }
}

// Walks the worker until `until` holds, which is the only sign of success: reaching the target
// alone does not end the walk. Unlike in DriveTo, `until` must be callable.
BotTask Autoplay::Walk(GameObject* worker, Vector3 target, std::function<bool()> until) {
    Ref<GameObject> w(worker);
    Trace("walk to " + platform::FormatFloat(target.x) + "," + platform::FormatFloat(target.z));
    // Counted across all attempts, so the whole walk has one limit of 3600 frames, not one for
    // each attempt.
    int frame = 0;
    for (int attempt = 0; attempt < 8 && w; ++attempt) {
        for (; frame < 60 * 60 && w; ++frame) {
            if (until()) break;
            GameObject* cam = GameObject::FindWithTag("MainCamera");
            Vector3 d = Flat(target - w->transform()->position());
            float dist = glm::length(d);
            if (!cam || dist < 1e-3f) {
                co_await Tick{};
                continue;
            }
            // The joystick works relative to the camera, so the direction is expressed in the
            // camera's axes laid flat on the ground.
            Vector3 f = Flat(cam->transform()->forward());
            Vector3 r = Flat(cam->transform()->right());
            // A camera looking almost straight down leaves next to nothing after flattening, and
            // normalising that would give a useless direction. Such a frame is let go.
            if (glm::length(f) < 1e-3f || glm::length(r) < 1e-3f) {
                co_await Tick{};
                continue;
            }
            f = glm::normalize(f);
            r = glm::normalize(r);
            Vector3 n = d / dist;
            // Projects the walking direction on both axes: a target exactly to the camera's right
            // gives (1, 0), one straight ahead (0, 1).
            Vector2 stick(glm::dot(n, r), glm::dot(n, f));
            if (glm::length(stick) > 1e-3f) stick = glm::normalize(stick);
            // Under 2 m the stick is pushed less than half way, to keep the worker from running
            // past the target.
            hands_.Stick("/Canvas/Character Joystick/Stick", stick * (dist < 2.0f ? 0.45f : 1.0f), true);
            co_await Tick{};
        }
        if (!w) break;
        Trace("walked to " + platform::FormatFloat(w->transform()->position().x) + "," +
              platform::FormatFloat(w->transform()->position().z));
        // Let go and settle so the worker faces what it walked to.
        co_await Tick{};
        co_await Tick{};
        // The last step after letting go can turn the worker off it (keys turn it eight ways only):
        // walk on, closer.
        if (until() || frame >= 60 * 60) break;
    }
}

// ---- machines ------------------------------------------------------------------------------

BotTask Autoplay::MoveJoint(Transform* joint, float targetAngle, const std::string& stickPath, bool horizontal,
                            std::function<bool()> until) {
    // The one-joint case of MoveJoints, which holds all of the control logic.
    std::vector<JointGoal> goals(1);
    goals[0].joint = joint;
    goals[0].target = targetAngle;
    goals[0].stick = stickPath;
    goals[0].horizontal = horizontal;
    co_await MoveJoints(std::move(goals), std::move(until));
}

// Pushes the sticks of several joints in the same frame until each is at its target, held at a
// stop or absent. `until` may be empty and can end the move early; 1200 frames is the limit.
BotTask Autoplay::MoveJoints(std::vector<JointGoal> goals, std::function<bool()> until) {
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (until && until()) break;
        bool moving = false;
        for (JointGoal& g : goals) {
            // A finished joint stays finished, even if it drifts while the others are still
            // moving.
            if (g.done || !g.joint) {
                g.done = true;
                continue;
            }
            Vector3 e = g.joint->localEulerAngles();
            // A horizontal goal reads the joint's yaw and pushes the stick sideways; the others
            // read its pitch and push the stick up or down.
            float cur = Signed(g.horizontal ? e.y : e.x);
            // The shortest way round, so a target across the 180 mark does not send the joint the
            // long way.
            float err = platform::Mathf::DeltaAngle(cur, g.target);
            if (std::fabs(err) < 0.6f) {
                g.done = true;
                continue;
            }
            if (std::fabs(cur - g.last) < 1e-4f) {
                if (++g.still > 20) {  // held at a stop
                    g.done = true;
                    continue;
                }
            } else {
                g.still = 0;
            }
            g.last = cur;
            // Full deflection from 10 degrees off, less when closer: 5 degrees gives 0.5. At 1
            // degree it would be 0.1, which the next line raises to 0.2 so that the joint keeps
            // moving until it is within the 0.6 tolerance.
            float defl = platform::Mathf::Clamp(err / 10.0f, -1.0f, 1.0f);
            if (std::fabs(defl) < 0.2f) defl = defl < 0 ? -0.2f : 0.2f;
            hands_.Stick(g.stick, g.horizontal ? Vector2(defl, 0) : Vector2(0, defl));
            moving = true;
        }
        if (!moving) break;
        co_await Tick{};
    }
}

BotTask Autoplay::RaiseBoom() {
    GameObject* boom = Find("/Machines/Excavator/ExcBase/FullArm");
    // Negative pitch is up, and -60 is also the upper limit to which Reach clamps the boom. With
    // no excavator in the scene this does nothing.
    if (boom) co_await MoveJoint(boom->transform(), -60.0f, kStick1, false, {});
}

// Swings the excavator's base until `tool` and the target lie in the same direction from the
// base's pivot. It measures the tool itself, not the base's heading, so a tool that hangs to one
// side is still lined up.
BotTask Autoplay::YawTo(Vector3 target, std::function<Vector3()> tool) {
    GameObject* base = Find("/Machines/Excavator/ExcBase");
    if (!base) co_return;
    Ref<GameObject> b(base);
    for (int frame = 0; frame < 60 * 20 && b; ++frame) {
        Vector3 pivot = b->transform()->position();
        float diff = SignedAngle(tool() - pivot, target - pivot);
        if (std::fabs(diff) < 0.8f) break;
        // Full swing from 12 degrees off, half at 6, and never below 0.15 so that the last degrees
        // are covered; under 0.8 counts as aligned.
        float defl = platform::Mathf::Clamp(diff / 12.0f, -1.0f, 1.0f);
        if (std::fabs(defl) < 0.15f) defl = defl < 0 ? -0.15f : 0.15f;
        hands_.Stick(kStick1, Vector2(defl, 0));
        co_await Tick{};
    }
}

// Brings `tool` to the target: boom up, swing over, then down in steps, with the boom and arm
// angles solved as a two-link arm in the vertical plane. `done` ends it early and must be
// callable. It returns without saying whether it got there, so callers test that themselves.
BotTask Autoplay::Reach(std::function<Vector3()> tool, Vector3 target, std::function<bool()> done) {
    GameObject* boomObj = Find("/Machines/Excavator/ExcBase/FullArm");
    GameObject* armObj = Find("/Machines/Excavator/ExcBase/FullArm/Arm");
    GameObject* handObj = Find("/Machines/Excavator/ExcBase/FullArm/Arm/Hand Joint");
    if (!boomObj || !armObj || !handObj) co_return;
    Ref<GameObject> boom(boomObj), arm(armObj), hand(handObj);
    // Raised before the swing, so the tool travels high and does not sweep through what stands
    // around.
    co_await RaiseBoom();
    co_await YawTo(target, tool);
    // The link lengths, boom pivot to arm pivot and arm pivot to hand joint. They must match the
    // excavator's model, or the angles below miss the target.
    const float kBoom = 5.0f, kArm = 3.6f;
    // Heights of the tool over the target, tried in turn. It starts above and goes on to 1.6
    // below, pressing down until `done` holds.
    const float clearances[] = {1.6f, 0.4f, -0.4f, -1.0f, -1.6f};
    for (float clearance : clearances) {
        if (done() || !boom || !arm || !hand) break;
        Vector3 want = target + Vector3(0, clearance, 0);
        // The angles place the hand joint, not the tool, so the tool's present offset from the
        // hand is taken off. The offset turns with the arm, hence a new value for each step.
        Vector3 goal = want - (tool() - hand->transform()->position());
        Vector3 pivot = boom->transform()->position();
        Vector3 dir = Flat(goal - pivot);
        float d = glm::length(dir);
        float h = goal.y - pivot.y;
        // Keeps the distance between 1.45 and 8.55, where the two links can form a triangle. A
        // target out of reach is then aimed at with the arm nearly straight.
        float D = std::clamp(std::sqrt(d * d + h * h), std::fabs(kBoom - kArm) + 0.05f, kBoom + kArm - 0.05f);
        // The law of cosines gives the bend between the links. For a goal 7.48 away at the pivot's
        // height, cosA is about (55.96 - 25 - 12.96) / 36 = 0.5, so the arm bends 60 degrees.
        float cosA = std::clamp((D * D - kBoom * kBoom - kArm * kArm) / (2 * kBoom * kArm), -1.0f, 1.0f);
        float a = std::acos(cosA);
        // The pitch of the line to the goal, positive downwards; hence the minus before the
        // height.
        float phi = std::atan2(-h, d);
        // The bent arm hangs below the boom's line, so the boom has to point higher by that angle.
        // In the example phi is 0 and the boom gets -atan2(3.12, 6.8), about -24.6 degrees.
        float b = phi - std::atan2(kArm * std::sin(a), kBoom + kArm * std::cos(a));
        // The solved angles are limited to the ranges used for the joints: -60 to 25 for the boom,
        // -10 to 85 for the arm.
        float boomAngle = std::clamp(b * platform::Mathf::Rad2Deg, -60.0f, 25.0f);
        float armAngle = std::clamp(a * platform::Mathf::Rad2Deg, -10.0f, 85.0f);
        if (hands_.mode() == BotInput::Mode::Mouse) {
            // One pointer: one stick at a time.
            co_await MoveJoint(arm->transform(), armAngle, kStick2, false, done);
            co_await MoveJoint(boom->transform(), boomAngle, kStick1, false, done);
        } else {
            // Two hands (two fingers, two sticks of the pad, both halves of the keyboard) work both
            // sticks at once.
            std::vector<JointGoal> both(2);
            both[0].joint = arm->transform();
            both[0].target = armAngle;
            both[0].stick = kStick2;
            both[1].joint = boom->transform();
            both[1].target = boomAngle;
            both[1].stick = kStick1;
            co_await MoveJoints(std::move(both), done);
        }
        // Aims again after each step, because the joints have moved the tool.
        co_await YawTo(target, tool);
    }
    co_await Wait(0.2f);
}

// Carries up to `count` loads, one at a time, from where nextLoad finds them to nextDrop.
// `holding` says whether the hook has one; it decides when the reach down ends, whether it is
// repeated and when the load has been let go.
BotTask Autoplay::HookCarry(std::function<bool()> holding, std::function<GameObject*()> nextLoad,
                            std::function<Vector3()> nextDrop, int count) {
    auto* c = Controller();
    if (!c || !c->ExcavatorHook) co_return;
    Ref<GameObject> hook = c->ExcavatorHook;
    // The lambda owns a copy of the Ref, so it stays valid in the coroutines it is passed to, and
    // gives the origin if the hook is gone.
    auto tool = [hook] { return hook ? hook->transform()->position() : Vector3(0); };
    for (int k = 0; k < count && !Failed(); ++k) {
        GameObject* load = nextLoad();
        if (!load) break;
        Vector3 at = load->transform()->position() + Vector3(0, 0.3f, 0);
        Trace("reach for " + load->name + " at " + platform::FormatFloat(at.x) + "," + platform::FormatFloat(at.y) + "," +
              platform::FormatFloat(at.z));
        co_await Reach(tool, at, holding);
        Trace(std::string(holding() ? "holding it" : "missed it") + ", hook at " + platform::FormatFloat(tool().x) + "," +
              platform::FormatFloat(tool().y) + "," + platform::FormatFloat(tool().z));
        co_await RaiseBoom();
        // Asked after lifting, so a load that slipped off on the way up counts as missed too.
        if (!holding()) {
            // Cancels the loop's increment. There is no limit on retries here; ObserveProgress
            // fails the run once the task's time is up.
            --k;  // missed it: try again
            continue;
        }
        // The drop point is taken once, before the swing. The reach ends as soon as the hook is
        // empty.
        co_await Reach(tool, nextDrop(), [&] { return !holding(); });
        co_await RaiseBoom();
        co_await Wait(0.3f);
    }
}

// ---- levels --------------------------------------------------------------------------------

BotTask Autoplay::Main() {
    // The root of the script: when this coroutine ends, Think marks the run as finished.
    if (journey_)
        co_await Tour();
    else
        co_await PlayLevels(first_, last_, false);
}

// Plays the levels first to last, both included, and moves on through the buttons of the complete
// screen. With homeAfter false it stays on that screen after the last level.
BotTask Autoplay::PlayLevels(int first, int last, bool homeAfter) {
    for (int level = first; level <= last && !Failed(); ++level) {
        // Waiting for level_ as well means ObserveProgress has seen the new level and cleared
        // levelDone_; otherwise the previous level's completion could be taken for this one's.
        co_await WaitUntil([&] { return Controller() && Controller()->LevelCheck == level && level_ == level; }, 30.0f);
        if (!Controller() || Controller()->LevelCheck != level) {
            Fail("level " + std::to_string(level) + " did not start" +
                 (Controller() ? " (level " + std::to_string(Controller()->LevelCheck) + " did)" : std::string()));
            co_return;
        }
        co_await Wait(0.5f);
        co_await PlayLevel(level);
        // -- gift cards: the bot picks the first card and goes on, as a player would --
        const std::string cards = "/Canvas/Random Card Screen";
        // The level's script ends with its last action, but the game may need a while to show the
        // result.
        co_await WaitUntil([&] { return levelDone_; }, 60.0f);
        if (Shown(cards)) {
            co_await Click(cards + "/Box/Cards/Card 1");
            co_await Click(cards + "/Box/Done");
        }
        if (!levelDone_) {
            Fail("level " + std::to_string(level) + " did not complete after its last task (task " +
                 std::to_string(lastTask_) + ")");
            co_return;
        }
        if (level < last) {
            co_await Click("/Canvas/Complete Screen/Box/Next");
        } else if (homeAfter) {
            co_await Click("/Canvas/Complete Screen/Box/Home");
        }
    }
}

// A number without a script does nothing, and PlayLevels then fails the run when the level does
// not complete.
BotTask Autoplay::PlayLevel(int level) {
    switch (level) {
        case 0: co_await Level0(); break;
        case 1: co_await Level1(); break;
        case 2: co_await Level2(); break;
        case 3: co_await Level3(); break;
        case 4: co_await Level4(); break;
        case 5: co_await Level5(); break;
        default: break;
    }
}

namespace {
/// The active direct child of `parent` tagged `tag` nearest to `from` on the ground plane.
GameObject* NearestTagged(GameObject* parent, const std::string& tag, Vector3 from) {
    // Stays null when the parent is null or no active child has the tag. Of two at equal distance
    // the earlier child is kept.
    GameObject* best = nullptr;
    float bestD = 1e9f;
    for (int i = 0; parent && i < parent->transform()->childCount(); ++i) {
        GameObject* g = parent->transform()->GetChild(i)->gameObject();
        if (g->tag != tag || !g->activeInHierarchy()) continue;
        float d = glm::length(Flat(g->transform()->position() - from));
        if (d < bestD) bestD = d, best = g;
    }
    return best;
}

int TaskNow() {
    auto* c = GameplayScreensHandler::Instance.Get();
    // -1 is not a task the scripts wait for. It does, however, satisfy the tests that the task has
    // changed.
    return c ? c->task : -1;
}
GameObject* Child(GameObject* parent, const std::string& path) {
    if (!parent) return nullptr;
    Transform* t = parent->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}
}  // namespace

// Breaks the rocks named rockPrefix0 up to count - 1, driving up with the tool as the nose. The
// strings are taken by value so that they live as long as the coroutine. A rock that is not found
// is skipped.
BotTask Autoplay::BreakRocks(GameObject* machineIn, GameObject* toolIn, std::string rockPrefix, int count,
                             std::string toolButton, std::string panel, std::string onButton) {
    Ref<GameObject> machine(machineIn), tool(toolIn);
    auto nose = [tool] { return tool ? tool->transform()->position() : Vector3(0); };
    for (int i = 0; i < count && machine && tool; ++i) {
        Ref<GameObject> rock(Find(rockPrefix + std::to_string(i)));
        if (!rock) continue;
        co_await DriveTo(machine.Get(), nose, rock->transform()->position(), 0.65f, false, true, 3.0f);
        // The panel may already be open, and then the tool button is left alone.
        if (!Shown(panel)) co_await Click("/Canvas/Tool Buttons/" + toolButton);
        co_await Click(panel + "/" + onButton);
        // A rock counts as broken when it is destroyed or hidden. After 12 seconds the bot moves
        // on either way; a rock left over shows when the task does not advance.
        co_await WaitUntil([&] { return !rock || !rock->activeInHierarchy(); }, 12.0f);
        // Back to the driving controls, which DriveTo needs for the next rock.
        co_await Click("/Canvas/Tool Buttons/Drive Button");
    }
}

// Rolls over the rough area's children in order without braking, then on past the last one until
// the task is no longer `task`.
BotTask Autoplay::RollMarkers(int task) {
    Ref<GameObject> roller(Machine(2));
    Ref<GameObject> area = Controller()->RoughAreaObj;
    if (!roller || !area) co_return;
    auto body = [roller] { return roller ? roller->transform()->position() : Vector3(0); };
    Vector3 last = body();
    for (int i = 0; i < area->transform()->childCount(); ++i) {
        last = area->transform()->GetChild(i)->position();
        co_await DriveTo(roller.Get(), body, last, 1.2f, false, false, 3.0f);
    }
    // The direction from the roller to the last marker, or +Z when it stands within 0.1 m of it
    // and no direction can be taken. The run goes 5 m beyond, so the roller passes over the last
    // marker instead of stopping short.
    Vector3 ahead = glm::length(Flat(last - body())) > 0.1f ? glm::normalize(Flat(last - body())) : Vector3(0, 0, 1);
    co_await DriveTo(roller.Get(), body, last + ahead * 5.0f, 1.0f, false, true, 2.0f,
                     [task] { return TaskNow() != task; });
}

BotTask Autoplay::Level0() {
    // Three tasks in order: drill four rocks, carry bombs to the big rocks on foot, then detonate
    // from the marked zone.
    auto* c = Controller();
    co_await BreakRocks(Machine(0), c->CrusherObj.Get(), "/Level 0/Medium Rock ", 4, "Drill Button", "/Canvas/Drill Controls",
                        "Drill On");
    co_await WaitUntil([] { return TaskNow() == 1; }, 10.0f);

    // On foot: three bombs onto three big rocks.
    Ref<GameObject> worker = Controller()->Character;
    Ref<GameObject> bombs = Controller()->BombParent;
    Ref<GameObject> rocks = Controller()->BigRocksParent;
    for (int k = 0; k < 3 && worker && bombs && rocks; ++k) {
        Ref<GameObject> bomb(NearestTagged(bombs.Get(), "Bomb", worker->transform()->position()));
        if (!bomb) break;
        co_await Walk(worker.Get(), bomb->transform()->position(), [] { return Shown("/Canvas/Pick Button"); });
        co_await Click("/Canvas/Pick Button");
        // The bomb leaving its original parent is the sign that it was picked up.
        co_await WaitUntil([&] { return bomb && bomb->transform()->parent() != bombs->transform(); }, 3.0f);
        Ref<GameObject> rock;
        float best = 1e9f;
        for (int i = 0; i < rocks->transform()->childCount(); ++i) {
            GameObject* r = rocks->transform()->GetChild(i)->gameObject();
            // A placed bomb becomes a child of its rock, as the wait below shows. A rock with
            // exactly one child is therefore still without one.
            if (r->tag != "BigRock" || r->transform()->childCount() != 1) continue;
            float dd = glm::length(Flat(r->transform()->position() - worker->transform()->position()));
            if (dd < best) best = dd, rock = r;
        }
        if (!rock) break;
        co_await Walk(worker.Get(), rock->transform()->position(), [] { return Shown("/Canvas/Drop Button"); });
        co_await Click("/Canvas/Drop Button");
        co_await WaitUntil([&] { return bomb && rock && bomb->transform()->parent() == rock->transform(); }, 3.0f);
    }
    co_await WaitUntil([] { return TaskNow() == 2; }, 10.0f);
    Ref<GameObject> zone = Controller()->ExplosionCollider;
    if (zone && worker) {
        co_await Walk(worker.Get(), zone->transform()->position(), [] { return Shown("/Canvas/Detonate Button"); });
        co_await Click("/Canvas/Detonate Button");
    }
}

BotTask Autoplay::Level1() {
    // First the blade machine cuts three rocks, with its cutter as the nose; then the roller
    // levels the ground as task 1.
    Ref<GameObject> blade(Machine(4));
    co_await BreakRocks(blade.Get(), Child(blade.Get(), "Cutter"), "/Level 1/Medium Rock ", 3, "Blade Button",
                        "/Canvas/Blade Controls", "Blade On");
    co_await WaitUntil([] { return TaskNow() == 1; }, 10.0f);
    co_await RollMarkers(1);
}

BotTask Autoplay::Level2() {
    auto* c = Controller();
    // The excavator's sticks belong to the arm controls, so these are opened before any joint is
    // moved.
    co_await Click("/Canvas/Tool Buttons/Arm Button");
    Ref<GameObject> bucket = c->ExcavatorHand;
    Ref<GameObject> heap(Find("/Level 2/Gravel Heap"));
    Ref<GameObject> bed(Find("/Machines/Dumper/DumperBack"));
    if (!bucket || !heap || !bed) {
        Fail("level 2: the bucket, the gravel heap or the dumper's bed is missing");
        co_return;
    }
    auto* carrier = bucket->GetComponent<CollectRail>();
    Ref<CollectRail> collect(carrier);
    auto tool = [bucket] { return bucket ? bucket->transform()->position() : Vector3(0); };
    // Four loads at most; the loop ends sooner if the task changes.
    for (int k = 0; k < 4 && collect && TaskNow() == 0; ++k) {
        // The dig is over when the gravel inside the bucket is switched on.
        co_await Reach(tool, heap->transform()->position() + Vector3(0, 1.3f, 0),
                       [collect] { return collect && collect->gravelFillObj && collect->gravelFillObj->activeSelf(); });
        co_await RaiseBoom();
        // Given in the bed's own coordinates, so the point follows the dumper's place and heading.
        Vector3 bedCentre = bed->transform()->TransformPoint(Vector3(0, 0.9f, 1.65f));
        co_await Reach(tool, bedCentre, [collect] {
            return collect && collect->particleForGravel && collect->particleForGravel->activeSelf();
        });
        co_await RaiseBoom();
        // Time for the bucket to empty. If it still read as full, the next reach would end before
        // digging.
        co_await Wait(8.0f);
    }
    co_await WaitUntil([] { return TaskNow() == 1; }, 10.0f);
    Ref<GameObject> dumper(Machine(5));
    if (dumper) {
        auto body = [dumper] { return dumper ? dumper->transform()->position() : Vector3(0); };
        Vector3 start = body();
        // Drives 46 m along +Z from where the dumper stands, or until the task changes.
        co_await DriveTo(dumper.Get(), body, start + Vector3(0, 0, 46), 1.0f, false, true, 3.5f,
                         [] { return TaskNow() != 1; });
    }
    co_await WaitUntil([] { return TaskNow() == 2; }, 10.0f);
    co_await RollMarkers(2);
}

BotTask Autoplay::Level3() {
    auto* c = Controller();
    co_await Click("/Canvas/Tool Buttons/Arm Button");
    Ref<GameObject> hook = c->ExcavatorHook;
    Ref<GameObject> level(Find("/Level 3"));
    Ref<GameObject> area = c->AreaRailTwo;
    if (!hook || !level || !area) {
        Fail("level 3: the hook, the level or the move area is missing");
        co_return;
    }
    // In this level a rail on the hook is the hook's child. It is then no longer a child of the
    // level, so nextRail does not pick it again.
    auto holding = [hook] { return hook && hook->transform()->childCount() > 0; };
    auto nextRail = [level, hook]() -> GameObject* {
        return hook ? NearestTagged(level.Get(), "Rail", hook->transform()->position()) : nullptr;
    };
    auto drop = [area] { return area ? area->transform()->position() + Vector3(0, 0.8f, 0) : Vector3(0); };
    co_await HookCarry(holding, nextRail, drop, 6);
    co_await WaitUntil([] { return TaskNow() == 1; }, 10.0f);

    Ref<GameObject> truck(Machine(3));
    Ref<GameObject> throwArea = Controller()->AreaRailsOne;
    if (!truck || !throwArea) co_return;
    // A point 3.5 m behind the truck's origin, used as the nose for reversing.
    auto rear = [truck] { return truck ? truck->transform()->position() - truck->transform()->forward() * 3.5f : Vector3(0); };
    Vector3 toTruck = Flat(truck->transform()->position() - throwArea->transform()->position());
    // The point 2.2 m from the area's centre on the truck's side, where the tail should stop. The
    // tiny Z keeps normalize from dividing by zero if both stand on the same spot.
    Vector3 edge = throwArea->transform()->position() + glm::normalize(toTruck + Vector3(0, 0, 1e-4f)) * 2.2f;
    co_await DriveTo(truck.Get(), rear, edge, 0.4f, true, true, 1.8f);
    co_await Click("/Canvas/Tool Buttons/Bed Button");
    std::vector<Ref<GameObject>> load = Controller()->RailwayTracks;
    float left = 15.0f;
    while (left > 0.0f && TaskNow() == 1) {
        // A rail is off the bed once it has no parent or no longer exists.
        bool thrown = std::all_of(load.begin(), load.end(), [](const Ref<GameObject>& r) {
            return !r || !r->transform()->parent();
        });
        if (thrown) break;
        // Pushed anew in each frame until the rails are off, the task changes or 15 seconds are
        // over.
        hands_.Stick("/Canvas/Bed Controls/Stick", Vector2(0, 1));
        co_await Tick{};
        left -= platform::Time::unscaledDeltaTime;
    }
}

namespace {
/// The first spot of `level` named `spotPrefix i` whose laid piece `piecePrefix i` is still hidden.
Vector3 NextSpot(GameObject* level, const std::string& spotPrefix, const std::string& piecePrefix) {
    for (int i = 0; level && i < 6; ++i) {
        // Piece and spot are paired by number. Hidden pieces must be found too, as being hidden is
        // what marks a spot as open.
        Transform* piece = level->transform()->Find(piecePrefix + std::to_string(i));
        Transform* spot = level->transform()->Find(spotPrefix + std::to_string(i));
        if (piece && spot && !piece->gameObject()->activeSelf()) return spot->position() + Vector3(0, 1.0f, 0);
    }
    // Used when no open spot is left: a point in the air over the origin.
    return Vector3(0, 5, 0);
}
}  // namespace

// Laying rails and laying patches are the same job; they differ in tag, names and which object on
// the hook shows the load.
BotTask Autoplay::Level4() { co_await LayWithHook(4, "Rail", "Rail Spot ", "Laid Rail ", false); }

BotTask Autoplay::Level5() { co_await LayWithHook(5, "RailPatch", "Patch Spot ", "Laid Patch ", true); }

// Takes up to six loads to the spots that are still open and then, if the level has a finish
// point, holds the hook there until the level is complete.
BotTask Autoplay::LayWithHook(int levelIndex, std::string loadTag, std::string spotPrefix, std::string piecePrefix,
                              bool patches) {
    auto* c = Controller();
    co_await Click("/Canvas/Tool Buttons/Arm Button");
    Ref<GameObject> hook = c->ExcavatorHook;
    std::string levelPath = "/Level " + std::to_string(levelIndex);
    Ref<GameObject> level(Find(levelPath));
    if (!hook || !level) {
        Fail("level " + std::to_string(levelIndex) + ": the hook or the level's scenery is missing");
        co_return;
    }
    Ref<CollectRail> carrier(hook->GetComponent<CollectRail>());
    // Here a load shows as an object of the hook's CollectRail that is switched on, not as a new
    // child of the hook as in Level3.
    auto holding = [carrier, patches] {
        if (!carrier) return false;
        const Ref<GameObject>& held = patches ? carrier->patch : carrier->rail;
        return held && held->activeSelf();
    };
    auto nextLoad = [level, hook, loadTag]() -> GameObject* {
        return hook ? NearestTagged(level.Get(), loadTag, hook->transform()->position()) : nullptr;
    };
    // Worked out anew for each load, so the target moves on as the pieces get laid.
    auto drop = [level, spotPrefix, piecePrefix] { return NextSpot(level.Get(), spotPrefix, piecePrefix); };
    co_await HookCarry(holding, nextLoad, drop, 6);
    Ref<GameObject> finish(Find(levelPath + "/Hook Finish"));
    auto tool = [hook] { return hook ? hook->transform()->position() : Vector3(0); };
    if (finish) co_await Reach(tool, finish->transform()->position() + Vector3(0, 1.2f, 0), [this] { return levelDone_; });
}

}  // namespace railsite

// ---- journey -------------------------------------------------------------------------------

namespace railsite {

// The whole journey in order: menu, level choice, the levels, store, products, settings and quit.
// The steps are not checked here: after a failure the script reaches its next Tick and Think does
// not resume it.
BotTask Autoplay::Tour() {
    co_await WaitForScene("MainMenu", 15.0f);
    // The daily reward and the rate-us dialogs come a few frames after the menu; they are answered
    // as they cover it.
    co_await Wait(1.0f);
    co_await Click("/Canvas/Menu Panel/Play");
    co_await WaitForScene("LevelSelection", 10.0f);
    // Stays -1 if ChooseLevel fails.
    int level = -1;
    co_await ChooseLevel(level);
    if (level < 0) co_return;
    co_await Click("/Canvas/Play");
    co_await WaitForScene("Gameplay", 10.0f);
    // Going home after the last level leads to the level selection, which is waited for next.
    co_await PlayLevels(level, 5, true);
    co_await WaitForScene("LevelSelection", 10.0f);
    co_await Click("/Canvas/Header/Store");
    co_await WaitForScene("Store", 10.0f);
    co_await BuyCoinPack();
    co_await Click("/Canvas/Header/Back");
    co_await WaitForScene("LevelSelection", 10.0f);
    co_await Click("/Canvas/Header/Back");
    co_await WaitForScene("MainMenu", 10.0f);
    co_await Wait(1.0f);
    co_await Click("/Canvas/Menu Panel/Products");
    co_await WaitForScene("ProductPurchase", 10.0f);
    co_await BuyProduct();
    co_await Click("/Canvas/Header/Back");
    co_await WaitForScene("MainMenu", 10.0f);
    co_await Wait(1.0f);
    co_await ChangeSettings();
    co_await Quit();
}

BotTask Autoplay::WaitForScene(std::string scene, float seconds) {
    co_await WaitUntil([&] { return ActiveScene() == scene; }, seconds);
    if (ActiveScene() != scene) {
        Fail("the journey did not reach " + scene + " (the game is at " + ActiveScene() + ")");
        co_return;
    }
    // Its objects start with the next frame.
    co_await Tick{};
    co_await Tick{};
}

BotTask Autoplay::ChooseLevel(int& level) {
    // The level cards can sit under either of two parents; the one that shows is used.
    const std::string group = Shown("/Canvas/Cards") ? "/Canvas/Cards" : "/Canvas/Strip";
    auto card = [&](int i) { return group + "/Level " + std::to_string(i); };
    int open = 0;
    while (open < 6 && Shown(card(open)) && !Shown(card(open) + "/Lock")) ++open;
    if (open == 0) {
        Fail("level selection shows no open level");
        co_return;
    }
    // The highest open level is the first not yet done (completing one opens the next).
    const int chosen = open - 1;
    out_ << "autoplay: " << open << " of 6 levels open; playing on from level " << chosen << std::endl;
    co_await Click(card(chosen));
    // With all six open there is no locked card to try.
    if (open < 6) {
        // A locked card must not take the choice: the level that starts shows which one held.
        co_await Click(card(open));
        const GameObject* locked = Find(card(open));
        const auto* toggle = locked ? locked->GetComponent<platform::Toggle>() : nullptr;
        if (toggle && toggle->isOn && toggle->interactable) {
            Fail("the locked level " + std::to_string(open) + " could be chosen");
            co_return;
        }
        out_ << "autoplay: level " << open << " is locked" << std::endl;
    }
    level = chosen;
}

BotTask Autoplay::BuyCoinPack() {
    co_await Click("/Canvas/Pack 0/Get");
    const std::string message = "/Canvas/Confirm/Box/Message";
    co_await WaitUntil([&] { return Shown(message); }, 2.0f);
    const GameObject* asked = Find(message);
    const auto* text = asked ? asked->GetComponent<platform::Text>() : nullptr;
    // The message is the proof that the store asks before it sells; without it nothing is
    // confirmed.
    if (!text) {
        Fail("the store's first pack asked for no confirmation");
        co_return;
    }
    out_ << "autoplay: store asks \"" << text->text << "\"" << std::endl;
    // The purchase is judged by the change in the ledger, not by what the screen says.
    const int before = ledger_->coinsGranted();
    co_await Click("/Canvas/Confirm/Box/Confirm");
    if (ledger_->coinsGranted() == before) Fail("the store's confirmed pack granted nothing");
}

BotTask Autoplay::BuyProduct() {
    // The first product on the shelf that is sold for coins.
    const GameObject* shelf = Find("/Canvas/Shelf");
    std::string button;
    for (int i = 0; shelf && button.empty() && i < shelf->transform()->childCount(); ++i) {
        Transform* cell = shelf->transform()->GetChild(i);
        Transform* coins = cell->Find("Coin Button");
        // Cells share a name; only the first is reachable by path, as a player reaches it first.
        if (i == 0 && coins && coins->gameObject()->activeInHierarchy())
            button = "/Canvas/Shelf/" + cell->gameObject()->name + "/Coin Button";
    }
    if (button.empty()) {
        Fail("the product screen shows no product sold for coins first");
        co_return;
    }
    const int spent = ledger_->coinsSpent();
    co_await Click(button);
    if (ledger_->coinsSpent() == spent) {
        Fail("the product screen's first product could not be bought with the coins in the wallet");
        co_return;
    }
    out_ << "autoplay: bought a product for " << ledger_->coinsSpent() - spent << " coins" << std::endl;
}

BotTask Autoplay::ChangeSettings() {
    co_await Click("/Canvas/Menu Panel/Settings");
    co_await Wait(1.0f);  // the panel slides in
    const std::string music = "/Canvas/Settings/Box/Music";
    const GameObject* musicObj = Find(music);
    auto* slider = musicObj ? musicObj->GetComponent<platform::Slider>() : nullptr;
    auto* rect = musicObj ? musicObj->GetComponent<platform::RectTransform>() : nullptr;
    if (!slider || !rect) {
        Fail("the settings show no music slider");
        co_return;
    }
    // A press a quarter of the way in from the end farther from the handle moves it.
    const float before = slider->value;
    // The handle's place along the track, from 0 to 1. The lower bound on the range avoids a
    // division by zero.
    const float t = (before - slider->minValue) / std::max(1e-6f, slider->maxValue - slider->minValue);
    if (hands_.PressesByFocus(music)) {
        // Keys and pads: the focused slider moves with left and right.
        bool reached = false;
        co_await FocusOn(music, reached);
        for (int i = 0; i < 3 && reached; ++i) co_await TapMenuKey(t > 0.5f ? "left" : "right");
    } else {
        // The offset counts from the slider's middle. With a width of 400 and the handle at 0.8 it
        // is -100, well away from the handle, so the value has to change.
        hands_.HoldAt(music, Vector2(rect->rect().width * (t > 0.5f ? -0.25f : 0.25f), 0.0f));
        co_await Tick{};
        co_await Tick{};
    }
    if (!slider || slider->value == before) {
        Fail("pressing the music slider did not change the volume");
        co_return;
    }
    out_ << "autoplay: music volume " << platform::FormatFloat(before) << " -> " << platform::FormatFloat(slider->value)
         << std::endl;

    const std::string quality = "/Canvas/Settings/Box/Quality";
    const GameObject* qualityObj = Find(quality);
    auto* dropdown = qualityObj ? qualityObj->GetComponent<platform::Dropdown>() : nullptr;
    if (!dropdown || dropdown->options.size() < 2) {
        Fail("the settings show no quality choice");
        co_return;
    }
    const int was = dropdown->value;
    // Any level other than the present one will do: 1 when it is 0, otherwise 0.
    const int want = was == 0 ? 1 : 0;
    if (hands_.PressesByFocus(quality)) {
        bool reached = false;
        co_await FocusOn(quality, reached);
        if (reached) co_await TapMenuKey(want > was ? "right" : "left");
    } else {
        co_await Click(quality);
        co_await Click("/Canvas/Dropdown List/Items/Item " + std::to_string(want));
    }
    // Both must agree: the dropdown shows the choice and the engine has taken it over.
    if (!dropdown || dropdown->value != want || platform::QualitySettings::GetQualityLevel() != want) {
        Fail("choosing quality " + std::to_string(want) + " in the settings did not change it");
        co_return;
    }
    out_ << "autoplay: quality " << dropdown->options[static_cast<size_t>(was)] << " -> "
         << dropdown->options[static_cast<size_t>(want)] << std::endl;
    co_await Click("/Canvas/Settings/Box/Done");
}

// Checks the stored progress and wallet first, prints the totals, and then leaves through the
// menu's quit dialog. A mismatch fails the run before the game is closed.
BotTask Autoplay::Quit() {
    // Everything is stored by now: the account must hold before the game goes.
    const int unlocked = platform::PlayerPrefs::GetInt("UnlockedLevelsCount");
    // The journey has played through level 5, so all six levels must be unlocked.
    if (unlocked != 6) {
        Fail("\"UnlockedLevelsCount\" is " + std::to_string(unlocked) + " at the end of the journey, not 6");
        co_return;
    }
    // An empty text means that the ledger and the store agree.
    const std::string mismatch = ledger_->Mismatch();
    if (!mismatch.empty()) {
        Fail("the store does not match the log: " + mismatch);
        co_return;
    }
    const JourneyLedger::AdCounts& ads = ledger_->ads();
    out_ << "autoplay: journey done in " << platform::FormatFloat(static_cast<float>(platform::Time::timeAsDouble))
         << " s of game time (" << platform::FormatFloat(platform::Time::unscaledTime) << " s of frames), "
         << platform::FormatFloat(static_cast<float>(WallSeconds() - wallStart_)) << " s wall time, "
         << platform::Time::frameCount << " frames" << std::endl;
    out_ << "autoplay: ads requested " << ads.requested << ", shown " << adsShown_ << ", skipped " << ads.none
         << ", refused by pacing " << ads.paced << ", failed over " << ads.failedOver << std::endl;
    out_ << "autoplay: wallet " << ledger_->Summary() << ", as stored" << std::endl;

    co_await TapMenuKey("back");
    co_await WaitUntil([] { return Shown("/Canvas/Dialogs/QuitDialogue/Box/Yes"); }, 2.0f);
    if (!Shown("/Canvas/Dialogs/QuitDialogue/Box/Yes")) {
        Fail("the back key on the main menu opened no quit dialog");
        co_return;
    }
    // Set before the click, as the quit may come while the click is still in progress. Finished
    // accepts a quit request only from here on, so a quit at an earlier point does not pass for
    // the journey's end.
    quitting_ = true;
    co_await Click("/Canvas/Dialogs/QuitDialogue/Box/Yes");
    co_await WaitUntil([] { return platform::Application::IsQuitRequested(); }, 2.0f);
    if (!platform::Application::IsQuitRequested()) Fail("the quit dialog's yes did not quit");
}

}  // namespace railsite
