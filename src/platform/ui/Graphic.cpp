/*
 * Gives a graphic its default look and shape: one flat rectangle in the product of its colours,
 * hit anywhere inside that same rectangle. HitTest and Draw are virtual, and Image replaces both.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/TypeInfo.h"

namespace platform {

void Graphic::Reflect(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * fadeAlpha_};
}

bool RectContains(const ScreenRect& rect, const Vector2& point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y &&
           point.y <= rect.y + rect.height;
}

bool Graphic::HitTest(const ScreenRect& rect, const Vector2& screenPoint) const {
    return RectContains(rect, screenPoint);
}

void Graphic::Draw(const UIDrawContext& ctx, std::vector<UiItem>& out) const {
    UiImage item;
    item.rect = ctx.rect;
    item.color = DrawColor();
    item.color.a *= ctx.groupAlpha;
    // Zero alpha from the colour, tint, fade or group appends nothing, but HitTest ignores alpha,
    // so an invisible graphic can still be hit.
    if (item.color.a <= 0.0f) return;
    out.emplace_back(item);
}

}  // namespace platform
