#pragma once
// Transparency and pointer rules for a whole branch of the UI: alpha multiplies down the branch;
// with blocksRaycasts off pointers pass through it; with interactable off its controls ignore them.
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup final : public Behaviour {
public:
    /// 0 (invisible) .. 1 (opaque), multiplied with the groups above unless ignoreParentGroups.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    /// Starts afresh here: the groups above do not apply.
    bool ignoreParentGroups = false;

    void SetAlpha(float value) { alpha = value; }
    static void Reflect(TypeBuilder<CanvasGroup>& b);
};

}  // namespace platform
