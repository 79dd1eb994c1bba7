#include "app/ComponentRegistry.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/Transform.h"
// -- includes: platform --
// -- includes: levelplay --
// -- includes: machines --
// -- includes: cameras --
// -- includes: worksite --
// -- includes: shell --
// -- includes: app --

namespace railsite {

using platform::TypeRegistry;

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;

    TypeRegistry::Register<platform::Transform>("Transform");
    // -- platform --
    // -- levelplay --
    // -- machines --
    // -- cameras --
    // -- worksite --
    // -- shell --
    // -- app --
}

}  // namespace railsite
