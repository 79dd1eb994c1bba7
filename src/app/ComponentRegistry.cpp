#include "app/ComponentRegistry.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/LogMessage.h"
#include "platform/core/Transform.h"
// -- includes: physics --
// -- includes: kit --
// -- includes: ui --
// -- includes: render --
// -- includes: audio --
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
    TypeRegistry::Register<platform::LogMessage>("LogMessage");
    // -- physics --
    // -- kit --
    // -- ui --
    // -- render --
    // -- audio --
    // -- levelplay --
    // -- machines --
    // -- cameras --
    // -- worksite --
    // -- shell --
    // -- app --
}

}  // namespace railsite
