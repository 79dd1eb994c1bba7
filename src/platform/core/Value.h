#pragma once
// The argument of a method reached by name (scene wiring, SendMessage, Invoke).
#include <string>
#include <variant>

#include "platform/core/Object.h"

namespace platform {

/// None, a bool, an int, a float, a text or an object.
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

}  // namespace platform
