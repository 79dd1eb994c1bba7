#include "machines/RotateBlader.h"

#include "levelplay/GameplayScreensHandler.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace railsite {

void RotateBlader::Reflect(platform::TypeBuilder<RotateBlader>& b) {
    b.Field("speed", &RotateBlader::speed);
}

// The flag outlives scenes; clearing it here makes every gameplay scene begin with the tool off.
void RotateBlader::Start() {
    GameplayScreensHandler::BladerRotate = false;
}

void RotateBlader::Update() {
    if (!GameplayScreensHandler::BladerRotate) return;
    transform()->Rotate(platform::Vector3(0, 1, 0), speed, platform::Space::Self);
}

}  // namespace railsite
