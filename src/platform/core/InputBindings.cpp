// Sections: pad controls and labels | reading the file | the frame | hints.
#include "platform/core/InputBindings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/InputState.h"

namespace platform {

using json = nlohmann::json;

namespace {

// ---- pad controls and labels ----------------------------------------------------------------

// A trigger or stick pushed past this counts as a pressed button.
constexpr float kPressedPast = 0.5f;

// A control reads either a button or an axis: with `button` at -1, `axis` must be set. `sign`
// picks the direction, so that axis value times sign is positive when pushed the wanted way.
struct PadControl {
    const char* name;
    int button;        // index of "joystick button N", or -1
    const char* axis;  // or the axis it reads
    float sign;
    const char* label;
};

// Buttons in the order the SDL source numbers them.
constexpr PadControl kPadControls[] = {
    {"a", 0, nullptr, 0, "A"},
    {"b", 1, nullptr, 0, "B"},
    {"x", 2, nullptr, 0, "X"},
    {"y", 3, nullptr, 0, "Y"},
    {"lb", 4, nullptr, 0, "LB"},
    {"rb", 5, nullptr, 0, "RB"},
    {"back", 6, nullptr, 0, "Back"},
    {"start", 7, nullptr, 0, "Start"},
    {"lt", -1, "Brake", 1, "LT"},
    {"rt", -1, "Throttle", 1, "RT"},
    {"ls up", -1, "Left Stick Y", 1, "LS\u2191"},
    {"ls down", -1, "Left Stick Y", -1, "LS\u2193"},
    {"ls left", -1, "Left Stick X", -1, "LS\u2190"},
    {"ls right", -1, "Left Stick X", 1, "LS\u2192"},
    {"rs up", -1, "Right Stick Y", 1, "RS\u2191"},
    {"rs down", -1, "Right Stick Y", -1, "RS\u2193"},
    {"rs left", -1, "Right Stick X", -1, "RS\u2190"},
    {"rs right", -1, "Right Stick X", 1, "RS\u2192"},
};

// The match is exact and the table is in lower case, so callers pass lower-case names. The result
// points into the constant table and never expires.
const PadControl* FindPad(const std::string& name) {
    for (const PadControl& c : kPadControls)
        if (name == c.name) return &c;
    return nullptr;
}

std::string PadNames() {
    std::string out;
    for (const PadControl& c : kPadControls) out += (out.empty() ? "" : ", ") + std::string(c.name);
    return out;
}

// Compares by size and keeps the sign: 0.3 and -1 give -1. On a tie the first argument wins, so -1
// and 1 give -1.
float Stronger(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}

// Uses find rather than operator[], so reading an absent axis gives 0 without adding it to the
// frame.
float AxisOf(const InputFrame& frame, const char* name) {
    auto it = frame.axes.find(name);
    return it == frame.axes.end() ? 0.0f : it->second;
}

bool AnyKey(const std::set<std::string>& held, const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return held.count(k) > 0; });
}

// The shipped bindings (assets/input/bindings.json holds the same; a test keeps them equal).
constexpr const char* kDefaults = R"({
  "actions": {
    "Pause":    {"keys": ["p"], "pad": ["start"]},
    "Resume":   {"keys": ["p"], "pad": ["start"]},
    "Camera":   {"keys": ["c"], "pad": ["y"]},
    "Info":     {"keys": ["h"], "pad": ["back"]},
    "Tool":     {"keys": ["tab"], "pad": ["x"]},
    "Drive":    {"keys": ["q"], "pad": ["x"]},
    "ToolOn":   {"keys": ["e"], "pad": ["a"]},
    "ToolOff":  {"keys": ["r"], "pad": ["lb"]},
    "Pick":     {"keys": ["e"], "pad": ["a"]},
    "Drop":     {"keys": ["e"], "pad": ["a"]},
    "Detonate": {"keys": ["b"], "pad": ["a"]},
    "Throttle": {"keys": ["w", "up"], "pad": ["rt"]},
    "Reverse":  {"keys": ["s", "down"], "pad": ["ls down"]},
    "Left":     {"keys": ["a", "left"], "pad": ["ls left"]},
    "Right":    {"keys": ["d", "right"], "pad": ["ls right"]},
    "Brake":    {"keys": ["space"], "pad": ["lt"]},
    "Next":     {"keys": ["n"], "pad": ["rb"]},
    "Restart":  {"keys": ["r"], "pad": ["x"]},
    "Home":     {"keys": ["m"], "pad": ["y"]},
    "Continue": {"keys": ["c"], "pad": ["start"]},
    "Card1":    {"keys": ["1"], "pad": ["lb"]},
    "Card2":    {"keys": ["2"], "pad": ["y"]},
    "Card3":    {"keys": ["3"], "pad": ["rb"]},
    "Back":     {"keys": ["escape"], "pad": ["b"]}
  },
  "sticks": {
    "Left":  {"up": ["w", "up"], "left": ["a", "left"], "down": ["s", "down"], "right": ["d", "right"], "pad": "ls"},
    "Right": {"up": ["i"], "left": ["j"], "down": ["k"], "right": ["l"], "pad": "rs"}
  }
})";

// ---- reading the file -----------------------------------------------------------------------

class Reader {
public:
    // Keeps a reference to the caller's error string, which must outlive the reader.
    Reader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

    // Returns false so that a check can report and leave in one statement. The place is spelled as
    // a path into the JSON, such as "actions.Pause.keys[1]".
    bool Fail(const std::string& where, const std::string& what) {
        error_ = "input bindings '" + file_ + "', " + where + ": " + what;
        return false;
    }

    // Appends to `out`, which may hold the names before the bad one when this fails. An empty list
    // is accepted and simply binds nothing.
    bool Names(const json& j, const std::string& where, std::vector<std::string>& out) {
        if (!j.is_array()) return Fail(where, "wants a list of names");
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_string() || j[i].get<std::string>().empty())
                return Fail(where + "[" + std::to_string(i) + "]", "wants a name");
            std::string name = j[i].get<std::string>();
            // Key names are matched in lower case, as the input sources write them.
            for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            out.push_back(name);
        }
        return true;
    }

    // Both entries are optional, and one left out keeps its list empty. Unknown entries are
    // errors, so a misspelt "key" is reported instead of leaving the action silently unbound.
    bool Action(const std::string& name, const json& j, ActionBinding& out) {
        const std::string where = "actions." + name;
        if (!j.is_object()) return Fail(where, "wants {\"keys\": [...], \"pad\": [...]}");
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "keys") {
                if (!Names(it.value(), where + ".keys", out.keys)) return false;
            } else if (it.key() == "pad") {
                if (!Names(it.value(), where + ".pad", out.pad)) return false;
                // Names has already put these in lower case, so "LB" in the file passes as "lb".
                // Checking here means a bad control is reported with its position rather than
                // never firing.
                for (size_t i = 0; i < out.pad.size(); ++i) {
                    if (!FindPad(out.pad[i]))
                        return Fail(where + ".pad[" + std::to_string(i) + "]",
                                    "'" + out.pad[i] + "' is not a gamepad control (" + PadNames() + ")");
                }
            } else {
                return Fail(where, "unknown entry '" + it.key() + "' (wants keys, pad)");
            }
        }
        return true;
    }

    bool Stick(const std::string& name, const json& j, StickBinding& out) {
        const std::string where = "sticks." + name;
        // Derive treats every name other than "Left" as the right stick, so other names must be
        // stopped here.
        if (name != "Left" && name != "Right") return Fail(where, "the sticks are \"Left\" and \"Right\"");
        if (!j.is_object()) return Fail(where, "wants {\"up\": [...], \"left\": [...], \"down\": [...], \"right\": [...]}");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            // Picks the list for the direction; null means the entry is not a direction and is
            // handled below.
            std::vector<std::string>* keys = k == "up"     ? &out.up
                                             : k == "left" ? &out.left
                                             : k == "down" ? &out.down
                                             : k == "right" ? &out.right
                                                            : nullptr;
            if (keys) {
                if (!Names(it.value(), where + "." + k, *keys)) return false;
            } else if (k == "pad") {
                // Unlike key names, this value is compared as written: "LS" is refused.
                if (!it.value().is_string() || (it.value() != "ls" && it.value() != "rs"))
                    return Fail(where + ".pad", "wants \"ls\" or \"rs\"");
                out.pad = it.value().get<std::string>();
            } else {
                return Fail(where, "unknown entry '" + k + "' (wants up, left, down, right, pad)");
            }
        }
        return true;
    }

    // Fills `out` as it goes and stops at the first error, so a failed read can leave it half
    // filled; Parse passes a temporary for that reason. Both sections are optional, so "{}" is
    // valid and gives no bindings.
    bool Document(const std::string& text, InputBindings& out) {
        json j;
        try {
            j = json::parse(text);
        } catch (const json::exception& e) {
            // Syntax errors, and numbers no double holds (1e400).
            return Fail("the whole file", std::string("not valid JSON (") + e.what() + ")");
        }
        if (!j.is_object()) return Fail("the whole file", "wants {\"actions\": {...}, \"sticks\": {...}}");
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "about") continue;  // a note for whoever edits the file
            if (it.key() != "actions" && it.key() != "sticks")
                return Fail("the whole file", "unknown entry '" + it.key() + "' (wants actions, sticks)");
            if (!it.value().is_object()) return Fail(it.key(), "wants an object of named entries");
            for (auto e = it.value().begin(); e != it.value().end(); ++e) {
                // operator[] creates the entry before it is read, so an action given as {} still
                // exists, with no keys and no controls.
                const bool ok = it.key() == "actions" ? Action(e.key(), e.value(), out.actions[e.key()])
                                                      : Stick(e.key(), e.value(), out.sticks[e.key()]);
                if (!ok) return false;
            }
        }
        return true;
    }

private:
    std::string file_;
    std::string& error_;
};

// The bindings belong to the data path stored beside them; Current compares the two to decide
// whether to read again.
struct Cache {
    bool loaded = false;
    std::string dataPath;
    InputBindings bindings;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

// Reads into a temporary and moves it over only on success, so on failure `out` keeps what it had.
// Success replaces everything: an action absent from the text ends up unbound, not filled in from
// the defaults.
bool InputBindings::Parse(const std::string& text, const std::string& file, InputBindings& out, std::string& error) {
    InputBindings read;
    if (!Reader(file, error).Document(text, read)) return false;
    out = std::move(read);
    return true;
}

// Sends the built-in text through the same parser as the file, so it must obey the same rules. The
// error is dropped, and a mistake in that text would give empty bindings.
InputBindings InputBindings::Defaults() {
    InputBindings b;
    std::string error;
    Parse(kDefaults, "built-in", b, error);
    return b;
}

// Reads the file once per data path; later edits to it go unnoticed until the path changes or
// ResetClassState runs. The returned reference is to the shared cache, so its contents change when
// the bindings are loaded again.
const InputBindings& InputBindings::Current() {
    Cache& cache = TheCache();
    if (cache.loaded && cache.dataPath == Application::dataPath) return cache.bindings;
    // Marked as loaded before the read, so a broken file is reported once and not on each call.
    cache.loaded = true;
    cache.dataPath = Application::dataPath;
    cache.bindings = Defaults();
    const std::filesystem::path file = std::filesystem::path(Application::dataPath) / "input" / "bindings.json";
    std::error_code ec;
    // The file is optional: without it the defaults apply and nothing is logged.
    if (!std::filesystem::exists(file, ec)) return cache.bindings;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // A file that cannot be opened stops at the first test and never reaches Parse. An empty one
    // opens normally and fails in Parse as invalid JSON.
    if (!in || !Parse(text.str(), file.string(), cache.bindings, error)) {
        // Parse sets the error whenever it fails, so an empty one means the stream itself failed.
        if (error.empty()) error = "input bindings '" + file.string() + "' cannot be read";
        Debug::LogError(error + "; the built-in bindings are used");
        cache.bindings = Defaults();
    }
    return cache.bindings;
}

// Empties the cache in place, so the next Current loads again. References handed out earlier then
// see empty bindings until that happens.
void InputBindings::ResetClassState() {
    TheCache() = Cache{};
}

// ---- the frame ------------------------------------------------------------------------------

std::string InputBindings::PadKey(const std::string& control) {
    const PadControl* c = FindPad(control);
    // Only buttons have a key name: "x" gives "joystick button 2", while "lt" reads an axis and
    // gives an empty string, as does an unknown control.
    return c && c->button >= 0 ? "joystick button " + std::to_string(c->button) : std::string();
}

bool InputBindings::IsPadControl(const std::string& control) {
    return FindPad(control) != nullptr;
}

bool InputBindings::PadHeld(const InputFrame& frame, const std::string& control) {
    const PadControl* c = FindPad(control);
    if (!c) return false;
    if (c->button >= 0) return frame.keys.count("joystick button " + std::to_string(c->button)) > 0;
    // The sign turns the wanted direction positive. With "Left Stick Y" at -0.8, "ls down" gives
    // 0.8 and is held, while "ls up" gives -0.8 and is not. Exactly 0.5 counts as held.
    return AxisOf(frame, c->axis) * c->sign >= kPressedPast;
}

// Writes the bindings' effect into the frame, so that code reading plain keys and axes follows
// them too. It only adds to the keys, and it changes an axis only when a bound key pushes it.
void InputBindings::Derive(InputFrame& frame) const {
    if (auto back = actions.find("Back"); back != actions.end()) {
        // Anything bound to "Back" also shows up as "escape". With the built-in bindings, holding
        // pad button "b" puts "escape" among the held keys.
        const bool held = AnyKey(frame.keys, back->second.keys) ||
                          std::any_of(back->second.pad.begin(), back->second.pad.end(),
                                      [&](const std::string& c) { return PadHeld(frame, c); });
        if (held) frame.keys.insert("escape");
    }
    for (const auto& [name, stick] : sticks) {
        // Each direction counts once however many of its keys are held, and opposite directions
        // cancel to 0.
        const float x = (AnyKey(frame.keys, stick.right) ? 1.0f : 0.0f) - (AnyKey(frame.keys, stick.left) ? 1.0f : 0.0f);
        const float y = (AnyKey(frame.keys, stick.up) ? 1.0f : 0.0f) - (AnyKey(frame.keys, stick.down) ? 1.0f : 0.0f);
        const bool left = name == "Left";
        // The right stick's keys drive the same axes that the "rs" controls read, so PadHeld sees
        // them as stick movement. The left stick's keys go to "Horizontal" and "Vertical", which
        // the "ls" controls do not read.
        const char* axisX = left ? "Horizontal" : "Right Stick X";
        const char* axisY = left ? "Vertical" : "Right Stick Y";
        // With no key held the axis keeps its analog value. Otherwise the larger push wins: a
        // stick at 0.3 against the left key gives -1.
        if (x != 0.0f) frame.axes[axisX] = Stronger(AxisOf(frame, axisX), x);
        if (y != 0.0f) frame.axes[axisY] = Stronger(AxisOf(frame, axisY), y);
    }
}

// Looks only at the key names passed in and ignores the action's pad controls. An unknown action
// is not held.
bool InputBindings::KeyHeld(const std::set<std::string>& keys, const std::string& action) const {
    auto it = actions.find(action);
    return it != actions.end() && AnyKey(keys, it->second.keys);
}

// Keys are tried first and count whatever `pad` says; pad controls are consulted only when it is
// true. An unknown action is simply not held.
bool InputBindings::Held(const InputState& input, const std::string& action, bool pad) const {
    auto it = actions.find(action);
    if (it == actions.end()) return false;
    if (AnyKey(input.Current().keys, it->second.keys)) return true;
    if (!pad) return false;
    return std::any_of(it->second.pad.begin(), it->second.pad.end(),
                       [&](const std::string& c) { return PadHeld(input.Current(), c); });
}

// ---- hints ----------------------------------------------------------------------------------

std::string InputBindings::KeyLabel(const std::string& key) {
    // Lists the keys whose label is more than the name with a capital: several are shortened, left
    // and right modifiers share one label, and arrows become symbols.
    static const std::map<std::string, std::string> named = {
        {"space", "Space"},   {"tab", "Tab"},        {"return", "Enter"},    {"escape", "Esc"},
        {"backspace", "Bksp"}, {"left shift", "Shift"}, {"right shift", "Shift"}, {"left ctrl", "Ctrl"},
        {"right ctrl", "Ctrl"}, {"left alt", "Alt"},  {"up", "\u2191"},       {"down", "\u2193"},
        {"left", "\u2190"},   {"right", "\u2192"},
    };
    if (auto it = named.find(key); it != named.end()) return it->second;
    std::string label = key;
    // Only the first character is raised, so "e" becomes "E". The cast to unsigned char is needed
    // because toupper is undefined for negative values.
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

// Shows only the first binding of the device's list, so the order in the file decides the hint.
// "Throttle" with keys "w", "up" gives "W", and its pad control "rt" gives "RT". The result is
// empty for touch, an unknown action or an empty list.
std::string InputBindings::Hint(const std::string& action, InputDevice device) const {
    auto it = actions.find(action);
    if (device == InputDevice::Touch || it == actions.end()) return {};
    if (device == InputDevice::Gamepad) {
        if (it->second.pad.empty()) return {};
        const PadControl* c = FindPad(it->second.pad.front());
        return c ? c->label : std::string();
    }
    return it->second.keys.empty() ? std::string() : KeyLabel(it->second.keys.front());
}

// On a gamepad this is the stick's name in capitals, "ls" giving "LS". Otherwise it joins one key
// label per direction.
std::string InputBindings::StickHint(const std::string& stick, InputDevice device) const {
    auto it = sticks.find(stick);
    if (device == InputDevice::Touch || it == sticks.end()) return {};
    if (device == InputDevice::Gamepad) {
        std::string pad = it->second.pad;
        for (char& ch : pad) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return pad;
    }
    std::string label;
    // The order is up, left, down, right, so the built-in left stick reads "WASD" and the right
    // one "IJKL". A direction without keys is left out.
    for (const auto* keys : {&it->second.up, &it->second.left, &it->second.down, &it->second.right})
        if (!keys->empty()) label += KeyLabel(keys->front());
    return label;
}

}  // namespace platform
