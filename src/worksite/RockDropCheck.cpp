/*
 * Adds one to a static count shared by all rocks for each collision that begins with an object
 * tagged Terrain, so a rock that bounces is counted again.
 */
#include "worksite/RockDropCheck.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/Collider.h"

namespace railsite {

void RockDropCheck::Reflect(platform::TypeBuilder<RockDropCheck>&) {}

void RockDropCheck::ResetClassState() { FallCount = 0; }

void RockDropCheck::OnCollisionEnter(platform::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Terrain")) return;
    FallCount += 1;
    platform::Debug::Log(std::to_string(FallCount));
}

}  // namespace railsite
