#include "machines/RotateDrill.h"

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void RotateDrill::Reflect(platform::TypeBuilder<RotateDrill>& b) {
    b.Field("speed", &RotateDrill::speed);
}

// The flag outlives scenes; clearing it here makes every gameplay scene begin with the tool off.
void RotateDrill::Start() {
    GameplayScreensHandler::CrusherRotate = false;
}

void RotateDrill::Update() {
    if (!GameplayScreensHandler::CrusherRotate) return;
    transform()->Rotate(platform::Vector3(0, 0, 1), speed * platform::Time::deltaTime, platform::Space::Self);
}

}  // namespace railsite
