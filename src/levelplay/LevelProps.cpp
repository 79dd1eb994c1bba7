/*
 * Each time the object is enabled, switches off the objects listed in `unused`; empty references
 * are skipped, and nothing here switches them back on.
 */
#include "levelplay/LevelProps.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void LevelProps::Reflect(platform::TypeBuilder<LevelProps>& b) {
    b.Field("unused", &LevelProps::unused);
}

void LevelProps::OnEnable() {
    for (const auto& object : unused)
        if (platform::GameObject* o = object.Get()) o->SetActive(false);
}

}  // namespace railsite
