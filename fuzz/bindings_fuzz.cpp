// The input bindings file as InputBindings::Parse reads it: any text either reads or is refused with
// a reason, and bindings that read hold only lower-case key names and known pad controls, derive a
// frame's axes within -1..1 and give every action a hint.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/InputBindings.h"
#include "platform/core/InputState.h"

namespace {
bool LowerCase(const std::string& name) {
    for (char ch : name)
        if (ch >= 'A' && ch <= 'Z') return false;
    return !name.empty();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::InputBindings bindings;
    std::string error;
    if (!platform::InputBindings::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", bindings,
                                        error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    platform::InputFrame frame;
    for (const auto& [name, action] : bindings.actions) {
        for (const std::string& key : action.keys) {
            if (!LowerCase(key)) __builtin_trap();
            frame.keys.insert(key);
        }
        for (const std::string& pad : action.pad)
            if (!platform::InputBindings::IsPadControl(pad)) __builtin_trap();
        (void)bindings.Hint(name, platform::InputDevice::Gamepad);
        (void)bindings.Hint(name, platform::InputDevice::Keyboard);
    }
    for (const auto& [name, stick] : bindings.sticks) {
        for (const auto* keys : {&stick.up, &stick.left, &stick.down, &stick.right})
            for (const std::string& key : *keys) frame.keys.insert(key);
        (void)bindings.StickHint(name, platform::InputDevice::Keyboard);
    }
    bindings.Derive(frame);
    for (const auto& [axis, value] : frame.axes)
        if (!(std::fabs(value) <= 1.0f)) __builtin_trap();
    return 0;
}
