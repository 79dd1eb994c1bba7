// Level list text as LevelContainer::LoadFromText reads it: any input either loads or fails with
// LevelFileError, and what loads writes back to a text that loads to the very same levels.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "progress/LevelContainer.h"

namespace {
bool Same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    railsite::LevelContainer levels;
    try {
        levels = railsite::LevelContainer::LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const railsite::LevelFileError&) {
        return 0;
    }
    // A list that loaded must survive its own round trip: the saved text is never refused.
    const railsite::LevelContainer again = railsite::LevelContainer::LoadFromText(levels.ToText());
    if (again.Levels.size() != levels.Levels.size()) __builtin_trap();
    for (size_t i = 0; i < levels.Levels.size(); ++i) {
        const railsite::Level& a = levels.Levels[i];
        const railsite::Level& b = again.Levels[i];
        if (!Same(a.StartPosition.x, b.StartPosition.x) || !Same(a.StartPosition.y, b.StartPosition.y) ||
            !Same(a.StartPosition.z, b.StartPosition.z) || a.DifficultyFactor != b.DifficultyFactor)
            __builtin_trap();
    }
    return 0;
}
