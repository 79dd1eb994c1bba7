// Sections: modes | frames and fingers | gestures.
#include "app/BotInput.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/InputBindings.h"
#include "platform/ui/ControlBinding.h"
#include "platform/ui/UIGraph.h"
#include "platform/ui/VirtualJoystick.h"

namespace railsite {

using platform::GameObject;
using platform::InputBindings;
using platform::Vector2;

namespace {

// Joystick thumbs travel this far from the ring's centre at full deflection (reference pixels).
constexpr float kStickReach = 110.0f;

/// The centre of the UI object at `path` in screen pixels, and the canvas's pixels per reference
/// pixel; false when it is not shown.
bool CentreOf(const std::string& path, Vector2& centre, float& scale) {
    GameObject* go = GameObject::Find(path);
    if (!go) return false;
    platform::UIFrame frame;
    platform::UIGraph::FrameOf(*go, frame);
    const platform::ScreenRect r = frame.ScreenRectangle();
    // Taking the middle of the rectangle puts a finger well inside the control: a rectangle at x
    // 100 with width 60 gives 130.
    centre = Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // Offsets in reference pixels must be multiplied by this before they are added to the centre,
    // which is already in screen pixels.
    scale = frame.canvasScale;
    return true;
}

// The result is empty when the object isn't found, when it has no ControlBinding, and when the
// binding names no action. Callers can't tell these cases apart.
std::string ActionOf(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    const auto* binding = go ? go->GetComponent<platform::ControlBinding>() : nullptr;
    return binding ? binding->action : std::string();
}

// Empty when there is no such object or it carries no VirtualJoystick; Stick then treats the
// control as the left stick.
std::string StickOf(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    const auto* stick = go ? go->GetComponent<platform::VirtualJoystick>() : nullptr;
    return stick ? stick->gamepadStick : std::string();
}

// A zero is not written, so it can't wipe out a value that another gesture already put on the same
// axis in this frame.
void PutAxis(platform::InputFrame& frame, const char* axis, float value) {
    if (value != 0.0f) frame.axes[axis] = value;
}

}  // namespace

// ---- modes ---------------------------------------------------------------------------------

bool BotInput::Parse(const std::string& name, Mode& out) {
    static const std::map<std::string, Mode> modes = {
        {"mouse", Mode::Mouse}, {"keys", Mode::Keys}, {"gamepad", Mode::Gamepad}, {"touch", Mode::Touch}};
    auto it = modes.find(name);
    // An unknown name leaves `out` untouched, so a default the caller set beforehand survives.
    if (it == modes.end()) return false;
    out = it->second;
    return true;
}

// ---- frames and fingers --------------------------------------------------------------------

void BotInput::Begin(platform::InputFrame& frame) {
    // The frame is kept by pointer until End, so it must outlive the gestures made in between.
    frame_ = &frame;
    // Fingers last one frame: a press that should go on has to be asked for again after each
    // Begin. The ids in fingerIds_ stay, which is what makes the repeated press the same touch.
    fingers_.clear();
}

void BotInput::End() {
    if (!frame_) return;
    // A key not pressed in this frame loses its id, which lifts that finger; if the key comes back
    // later it counts as a new touch.
    for (auto it = fingerIds_.begin(); it != fingerIds_.end();) it = fingers_.count(it->first) ? std::next(it) : fingerIds_.erase(it);
    for (const auto& [key, point] : fingers_) {
        // An id already given is kept, so a finger that moves reads as a drag and not as a new
        // tap. With nextFinger_ at 5, a key held since earlier keeps its 3, while a new key gets 5
        // and the counter goes to 6.
        auto [it, added] = fingerIds_.try_emplace(key, nextFinger_);
        if (added) ++nextFinger_;
        frame_->touches.push_back({it->second, point});
    }
    // Until the next Begin, gestures that check frame_ do nothing.
    frame_ = nullptr;
}

// The key is the finger's identity: a second call with the same key in one frame moves that
// finger, while different keys give separate touches.
void BotInput::Finger(const std::string& key, const Vector2& screenPoint) {
    fingers_[key] = screenPoint;
}

// ---- gestures ------------------------------------------------------------------------------

void BotInput::PressPad(const std::string& control) {
    // An empty result means the control is no plain button, and the axis table below is tried
    // instead. The frame must be open, which the callers check.
    const std::string key = InputBindings::PadKey(control);
    if (!key.empty()) {
        frame_->keys.insert(key);
        return;
    }
    // Triggers and stick directions: pushed all the way.
    static const std::map<std::string, std::pair<const char*, float>> axes = {
        {"lt", {"Brake", 1}},          {"rt", {"Throttle", 1}},        {"ls left", {"Left Stick X", -1}},
        {"ls right", {"Left Stick X", 1}}, {"ls up", {"Left Stick Y", 1}}, {"ls down", {"Left Stick Y", -1}},
        {"rs left", {"Right Stick X", -1}}, {"rs right", {"Right Stick X", 1}}, {"rs up", {"Right Stick Y", 1}},
        {"rs down", {"Right Stick Y", -1}}};
    // For example, "ls left" sets Left Stick X to -1. A name in neither place presses nothing.
    if (auto it = axes.find(control); it != axes.end()) frame_->axes[it->second.first] = it->second.second;
}

// Presses the first key or pad control bound to the action; further bindings are ignored. It does
// nothing in mouse and touch mode or for an unknown action, and it relies on the caller having
// checked frame_.
void BotInput::Control(const std::string& action) {
    const InputBindings& bindings = InputBindings::Current();
    auto it = bindings.actions.find(action);
    if (it == bindings.actions.end()) return;
    if (mode_ == Mode::Keys && !it->second.keys.empty()) frame_->keys.insert(it->second.keys.front());
    if (mode_ == Mode::Gamepad && !it->second.pad.empty()) PressPad(it->second.pad.front());
}

// Holds for the current frame only. The mouse has a single holdPath, so a later hold in the same
// frame replaces an earlier one, while touch can hold several controls at once.
void BotInput::Hold(const std::string& path) {
    if (!frame_) return;
    switch (mode_) {
        case Mode::Mouse:
            frame_->holdPath = path;
            // Clears the offset that a HoldAt or Stick call earlier in the frame may have left.
            frame_->holdOffset = Vector2(0.0f);
            break;
        case Mode::Touch: {
            Vector2 centre;
            float scale = 1.0f;
            if (CentreOf(path, centre, scale)) Finger(path, centre);
            break;
        }
        case Mode::Keys:
        case Mode::Gamepad:
            // A control without an action presses nothing here; PressesByFocus tells such controls
            // apart.
            Control(ActionOf(path));
            break;
    }
}

// Touch scales the offset itself: 50 reference pixels at a canvas scale of 1.5 land 75 screen
// pixels from the centre. Keys and pads can't point at a place, so the call has no effect for
// them.
void BotInput::HoldAt(const std::string& path, Vector2 offset) {
    if (!frame_) return;
    if (mode_ == Mode::Mouse) {
        frame_->holdPath = path;
        frame_->holdOffset = offset;
    } else if (mode_ == Mode::Touch) {
        Vector2 centre;
        float scale = 1.0f;
        if (CentreOf(path, centre, scale)) Finger(path, centre + offset * scale);
    }
}

void BotInput::MenuKey(const std::string& key) {
    if (!frame_) return;
    if (mode_ == Mode::Gamepad) {
        // The left stick moves the focus; A presses, B is back.
        if (key == "up") frame_->axes["Left Stick Y"] = 1.0f;
        if (key == "down") frame_->axes["Left Stick Y"] = -1.0f;
        if (key == "left") frame_->axes["Left Stick X"] = -1.0f;
        if (key == "right") frame_->axes["Left Stick X"] = 1.0f;
        if (key == "submit") frame_->keys.insert(InputBindings::PadKey("a"));
        if (key == "back") frame_->keys.insert(InputBindings::PadKey("b"));
        return;
    }
    // Back works in every mode, as escape outside the gamepad; the directions and submit are
    // ignored for mouse and touch.
    if (key == "back") {
        frame_->keys.insert("escape");
    } else if (mode_ == Mode::Keys) {
        // Only submit is translated; the direction names go through unchanged and so must match
        // the key names of the frame.
        frame_->keys.insert(key == "submit" ? "return" : key);
    }
}

// True for a control that Hold can't reach with keys or a pad because no action is bound to it, so
// the focus has to be moved there first. It is also true when the object isn't found, so it
// doesn't prove that the control is shown.
bool BotInput::PressesByFocus(const std::string& path) const {
    return (mode_ == Mode::Keys || mode_ == Mode::Gamepad) && ActionOf(path).empty();
}

// The mode is not checked: the click goes into the frame whichever input is in use.
void BotInput::ClickWithMouse(const std::string& path) {
    if (frame_) frame_->clickPath = path;
}

void BotInput::Stick(const std::string& path, Vector2 deflection, bool direction) {
    if (!frame_) return;
    switch (mode_) {
        case Mode::Mouse:
            frame_->holdPath = path;
            // A deflection of (1, 0) holds the thumb 110 reference pixels to the right of the
            // centre.
            frame_->holdOffset = deflection * kStickReach;
            break;
        case Mode::Touch: {
            Vector2 centre;
            float scale = 1.0f;
            if (CentreOf(path, centre, scale)) Finger(path, centre + deflection * kStickReach * scale);
            break;
        }
        case Mode::Gamepad: {
            // As the SDL source delivers a pad: the left stick also makes "Horizontal"/"Vertical", the
            // right one also turns the view.
            if (StickOf(path) == "Right") {
                PutAxis(*frame_, "Right Stick X", deflection.x);
                PutAxis(*frame_, "Right Stick Y", deflection.y);
                PutAxis(*frame_, "Mouse X", deflection.x * 0.5f);
                PutAxis(*frame_, "Mouse Y", deflection.y * 0.5f);
            } else {
                PutAxis(*frame_, "Left Stick X", deflection.x);
                PutAxis(*frame_, "Left Stick Y", deflection.y);
                PutAxis(*frame_, "Horizontal", deflection.x);
                PutAxis(*frame_, "Vertical", deflection.y);
            }
            break;
        }
        case Mode::Keys: {
            const std::string which = StickOf(path).empty() ? "Left" : StickOf(path);
            const auto& sticks = InputBindings::Current().sticks;
            auto it = sticks.find(which);
            if (it == sticks.end()) break;
            const platform::StickBinding& keys = it->second;
            // A reference into the map, so what is left over for this stick carries on into the
            // next frame.
            Vector2& owed = keyDuty_[path];
            if (direction) {
                // Eight ways: an axis joins in when the direction leans past 22.5 degrees towards it.
                const float length = glm::length(deflection);
                // A deflection of nearly zero becomes a zero direction, which avoids dividing by
                // zero and presses no key.
                const Vector2 unit = length > 1e-4f ? deflection / length : Vector2(0.0f);
                // 0.3827 is the sine of 22.5 degrees: (0.8, 0.6) presses both axes, while (0.9,
                // 0.3) has a unit y of about 0.32 and presses only x. Assigning instead of adding
                // drops any share left from earlier frames.
                owed = Vector2(std::abs(unit.x) > 0.3827f ? 1.0f : 0.0f, std::abs(unit.y) > 0.3827f ? 1.0f : 0.0f);
            } else {
                // A key is all or nothing: pressing it in a share of the frames moves the stick on
                // average as far as the deflection asks.
                owed += glm::abs(deflection);
            }
            if (owed.x >= 1.0f) {
                // Taking off one and keeping the rest holds the average: at 0.75 the sum goes
                // 0.75, 1.5, 1.25, 1.0, so the key is down in three frames of four. Only the size
                // is stored; the side comes from the current deflection.
                owed.x -= 1.0f;
                const auto& side = deflection.x > 0 ? keys.right : keys.left;
                if (!side.empty()) frame_->keys.insert(side.front());
            }
            if (owed.y >= 1.0f) {
                owed.y -= 1.0f;
                const auto& side = deflection.y > 0 ? keys.up : keys.down;
                if (!side.empty()) frame_->keys.insert(side.front());
            }
            break;
        }
    }
}

// The signs of `steer` and `throttle` choose the direction and zero means neither. On a pad
// `steer` is also the axis value itself, so it should stay within -1 to 1.
void BotInput::Drive(int steer, int throttle, bool brake) {
    if (!frame_) return;
    if (mode_ == Mode::Gamepad) {
        PutAxis(*frame_, "Left Stick X", static_cast<float>(steer));
        PutAxis(*frame_, "Horizontal", static_cast<float>(steer));
        if (throttle > 0) frame_->axes["Throttle"] = 1.0f;
        // Reverse on a pad is the left stick pulled down, written to both axis names as Stick
        // does; the Brake axis is left for braking.
        if (throttle < 0) {
            frame_->axes["Left Stick Y"] = -1.0f;
            frame_->axes["Vertical"] = -1.0f;
        }
        if (brake) frame_->axes["Brake"] = 1.0f;
        return;
    }
    const char* panel = "/Canvas/Driving Panel/";
    auto press = [&](bool on, const char* action, const char* button) {
        if (!on) return;
        if (mode_ == Mode::Touch) {
            // Each button's path is its own finger key, so steering, throttle and brake can be
            // held together.
            Hold(std::string(panel) + button);
        } else {
            // The mouse's hand drives with the keys, as a player at a desk does.
            const auto& actions = InputBindings::Current().actions;
            // Keys also leave the frame's one holdPath free for another control. An action that is
            // missing or has no key is skipped.
            if (auto it = actions.find(action); it != actions.end() && !it->second.keys.empty())
                frame_->keys.insert(it->second.keys.front());
        }
    };
    press(steer > 0, "Right", "Right");
    press(steer < 0, "Left", "Left");
    press(throttle > 0, "Throttle", "Throttle");
    press(throttle < 0, "Reverse", "Reverse");
    press(brake, "Brake", "Brake");
}

}  // namespace railsite
