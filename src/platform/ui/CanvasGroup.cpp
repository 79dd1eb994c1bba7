/*
 * Exposes the group's transparency and pointer settings to reflection by name, along with
 * SetAlpha, which stores its value without clamping it.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/TypeInfo.h"

namespace platform {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    b.Method("SetAlpha", &CanvasGroup::SetAlpha);
}

}  // namespace platform
