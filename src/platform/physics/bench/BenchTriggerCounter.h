#pragma once
// Engine benchmark only: counts the bodies entering and leaving its trigger, for the whole run.
#include "platform/core/Component.h"

namespace platform {

class BenchTriggerCounter final : public Behaviour {
public:
    /// Totals over every counter of the run.
    static inline long long entered = 0;
    static inline long long exited = 0;
    void OnTriggerEnter(Collider&) override { ++entered; }
    void OnTriggerExit(Collider&) override { ++exited; }
};

}  // namespace platform
