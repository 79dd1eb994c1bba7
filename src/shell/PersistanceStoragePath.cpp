/*
 * Copies the persistent data path into a reflected field once, at Start, so the field does not
 * follow later changes.
 */
#include "shell/PersistanceStoragePath.h"

#include "platform/core/Application.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void PersistanceStoragePath::Reflect(platform::TypeBuilder<PersistanceStoragePath>& b) {
    b.Field("PPath", &PersistanceStoragePath::PPath);
}

void PersistanceStoragePath::Start() {
    PPath = platform::Application::persistentDataPath;
}

}  // namespace railsite
