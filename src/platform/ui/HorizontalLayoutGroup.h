#pragma once
// Lines its active children up from left to right inside its own rectangle, in hierarchy order.
// Children keep their own sizes unless the group controls them.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"
#include "platform/ui/Text.h"

namespace platform {

class HorizontalLayoutGroup final : public Behaviour {
public:
    /// Gap between neighbours, reference pixels.
    float spacing = 0.0f;
    /// Inner margins, reference pixels.
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingTop = 0;
    int paddingBottom = 0;
    /// Where the row sits inside the rectangle when it is smaller.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// The group sets the children's widths (heights): to an equal share of the free width when
    /// childForceExpandWidth is set, otherwise it leaves them.
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    /// With childControlHeight: every child takes the inner height.
    bool childForceExpandHeight = false;

    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& b);

    /// Places the children in a rectangle of `size` whose bottom-left corner is `rectMin` (own units).
    void SetLayout(const Vector2& rectMin, const Vector2& size);
};

}  // namespace platform
