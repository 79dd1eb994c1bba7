/*
 * Holds one process-wide list of reset functions, created on first use so that static initialisers
 * in other source files can register whatever order they run in.
 */
#include "platform/core/ClassState.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
std::vector<ClassState::ResetFunction>& Resets() {
    static std::vector<ClassState::ResetFunction> resets;
    return resets;
}
}  // namespace

void ClassState::Register(ResetFunction reset) {
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ClassState::ResetAll() {
    for (ResetFunction reset : Resets()) reset();
}

}  // namespace platform
