/*
 * Adds the benchmark components to the type registry, under their class names, once the game's own
 * types are in.
 */
#include "components/BenchComponents.h"

#include "app/ComponentRegistry.h"
#include "components/BenchGravity.h"
#include "components/BenchReport.h"
#include "components/BenchSpinner.h"
#include "components/BenchTriggerCounter.h"
#include "platform/core/ClassState.h"
#include "platform/core/TypeInfo.h"

namespace bench {

void RegisterBenchComponents() {
    railsite::RegisterAllComponents();
    platform::TypeRegistry::Register<BenchSpinner>("BenchSpinner");
    platform::TypeRegistry::Register<BenchTriggerCounter>("BenchTriggerCounter");
    platform::TypeRegistry::Register<BenchReport>("BenchReport");
    platform::TypeRegistry::Register<BenchGravity>("BenchGravity");
    // The trigger totals are static and outlive the component objects, so their reset function is
    // registered too.
    platform::ClassState::Register(&BenchTriggerCounter::ResetClassState);
}

}  // namespace bench
