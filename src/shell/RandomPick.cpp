#include "shell/RandomPick.h"

#include <algorithm>

#include "platform/core/Maths.h"

namespace railsite {

bool RandomPick::AllDone(const std::vector<bool>& checked, bool freeBit) {
    return std::all_of(checked.begin(), checked.end(), [&](bool c) { return c != freeBit; });
}

int RandomPick::Next(const std::vector<bool>& checked, bool& freeBit, int last) {
    const int count = static_cast<int>(checked.size());
    if (count == 0) return -1;
    if (count == 1) return 0;
    if (AllDone(checked, freeBit)) freeBit = !freeBit;
    // A uniform choice among the free entries other than the last one, as drawing again until one
    // fits would give, without a loop that could wait for an entry that is never free.
    std::vector<int> eligible;
    for (int i = 0; i < count; ++i) {
        if (checked[static_cast<size_t>(i)] == freeBit && i != last) eligible.push_back(i);
    }
    if (eligible.empty()) {  // only when the flags were changed from outside
        for (int i = 0; i < count; ++i) {
            if (i != last) eligible.push_back(i);
        }
    }
    return eligible[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(eligible.size())))];
}

}  // namespace railsite
