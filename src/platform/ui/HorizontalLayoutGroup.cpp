/*
 * Lays out a row in two passes: it first settles the children's sizes, then walks them from left
 * to right and places each one. The order matters, because the alignment offset depends on the sum
 * of the final widths. Results go into the children's RectTransforms, whose next SyncLocalPosition
 * carries them to the Transforms.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& b) {
    b.Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("paddingLeft", &HorizontalLayoutGroup::paddingLeft)
        .Field("paddingRight", &HorizontalLayoutGroup::paddingRight)
        .Field("paddingTop", &HorizontalLayoutGroup::paddingTop)
        .Field("paddingBottom", &HorizontalLayoutGroup::paddingBottom)
        .Enum("childAlignment", &HorizontalLayoutGroup::childAlignment,
              {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
               "LowerLeft", "LowerCenter", "LowerRight"})
        .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
}

void HorizontalLayoutGroup::SetLayout(const Vector2& rectMin, const Vector2& size) {
    Transform* t = transform();
    std::vector<RectTransform*> children;
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) children.push_back(rt);
    }
    // Besides saving work, this keeps the unsigned size() - 1 below from wrapping round and the
    // share from dividing by zero.
    if (children.empty()) return;

    const float innerWidth = size.x - static_cast<float>(paddingLeft + paddingRight);
    const float innerHeight = size.y - static_cast<float>(paddingTop + paddingBottom);
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    if (childControlWidth && childForceExpandWidth) {
        // With an inner width of 320, spacing 10 and three children, each gets (320 - 20) / 3 =
        // 100.
        const float share = (innerWidth - gaps) / static_cast<float>(children.size());
        for (RectTransform* rt : children) rt->sizeDelta.x = share;
    }
    if (childControlHeight && childForceExpandHeight) {
        for (RectTransform* rt : children) rt->sizeDelta.y = innerHeight;
    }

    float total = gaps;
    for (RectTransform* rt : children) total += rt->sizeDelta.x;
    // The anchors run row by row, as in Reflect's list: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(childAlignment) / 3;     // 0 upper, 1 middle, 2 lower
    // The free width is multiplied by 0, 0.5 or 1. With 320 inside and a total of 200, a centred
    // row starts 60 further right; a row that is too wide gets a negative offset and sticks out on
    // both sides.
    float x = rectMin.x + static_cast<float>(paddingLeft) +
              (innerWidth - total) * 0.5f * static_cast<float>(column);
    const float top = rectMin.y + size.y - static_cast<float>(paddingTop);
    for (RectTransform* rt : children) {
        // Anchor every child at the group's bottom-left corner so positions do not depend on its anchors.
        rt->anchorMin = rt->anchorMax = Vector2(0.0f, 0.0f);
        const Vector2 s = rt->sizeDelta;
        // Y grows upwards, so the child's height is taken off the top edge. A 40 high child in an
        // inner height of 100, middle row, has its top 30 below the padding.
        const float y = top - s.y - (innerHeight - s.y) * 0.5f * static_cast<float>(row);
        const Vector2 corner(x - rectMin.x, y - rectMin.y);  // from the group's bottom-left corner
        // The anchored position refers to the pivot, not the corner: a 100 x 40 child with its
        // corner at (10, 20) and a centre pivot gets (60, 40).
        rt->anchoredPosition = corner + rt->pivot * s;
        // Without this, a Transform moved since the last placement would win and overwrite the
        // position just set.
        rt->PreferAnchoredPosition();
        x += s.x + spacing;
    }
}

}  // namespace platform
