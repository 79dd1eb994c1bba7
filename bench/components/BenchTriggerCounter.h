#pragma once
// Engine benchmark only: counts the bodies entering and leaving its trigger, for the whole run.
#include "platform/core/Component.h"

namespace bench {

class BenchTriggerCounter final : public platform::Behaviour {
public:
    /// Totals over every counter of the run.
    static inline long long entered = 0;
    static inline long long exited = 0;
    static void ResetClassState() { entered = exited = 0; }
    void OnTriggerEnter(platform::Collider&) override { ++entered; }
    void OnTriggerExit(platform::Collider&) override { ++exited; }
};

}  // namespace bench
