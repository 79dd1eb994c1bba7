/*
 * Measures text, shrinks its font to fit a rectangle, and emits one draw item for a visible label.
 * Draw converts the screen rectangle to reference pixels, asks FittedFontSize for a size there,
 * and scales the result back to the screen. Fitting relies on Measure, which falls back to an
 * estimate when no render context is open.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/TypeInfo.h"
#include "platform/render/RenderContext.h"

namespace platform {

void Text::Reflect(TypeBuilder<Text>& b) {
    b.Base<Graphic>();
    b.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Enum("alignment", &Text::alignment,
              {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
               "LowerLeft", "LowerCenter", "LowerRight"})
        .Field("bold", &Text::bold)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
    b.Method("SetText", &Text::SetText);
}

Vector2 Text::Measure(const std::string& value, float size, bool isBold) {
    // Layout (best-fit text) measures with the font the renderer really draws, when there is one.
    if (RenderContext* context = RenderContext::Current())
        return context->renderer().MeasureText(value, size, isBold);
    // DejaVu Sans averages a little over half an em per glyph; bold runs wider.
    const float advance = size * (isBold ? 0.63f : 0.58f);
    // Starts at one line, so an empty string still has a height. For ab, newline, abc at size 10,
    // not bold, the longest line is 3, giving 5.8 * 3 = 17.4 wide and 11.7 * 2 = 23.4 high.
    int lines = 1;
    size_t longest = 0, current = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(value[i]);
        if (ch == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((ch & 0xC0) != 0x80) {  // count code points, not UTF-8 continuation bytes
            ++current;
        }
    }
    longest = std::max(longest, current);
    return {advance * static_cast<float>(longest), size * 1.17f * static_cast<float>(lines)};
}

int Text::FittedFontSize(float width, float height) const {
    if (!bestFit || text.empty()) return fontSize;
    int size = fontSize;
    // The floor is at least 1 and otherwise at most fontSize, so a minFontSize above fontSize
    // simply means no shrinking. The floor itself is returned unmeasured and may still overflow.
    const int floor = std::max(1, std::min(minFontSize, fontSize));
    while (size > floor) {
        const Vector2 m = Measure(text, static_cast<float>(size), bold);
        if (m.x <= width && m.y <= height) break;
        --size;
    }
    return size;
}

void Text::Draw(const UIDrawContext& ctx, std::vector<UiItem>& out) const {
    if (text.empty()) return;
    UiText item;
    item.text = text;
    item.color = DrawColor();
    item.color.a *= ctx.groupAlpha;
    if (item.color.a <= 0.0f) return;
    // A rectangle 300 wide at scale 2 is fitted as 150; a fitted size of 20 is then drawn at 40. A
    // scale of zero or less counts as 1, which keeps the division valid.
    const float scale = ctx.scale > 0.0f ? ctx.scale : 1.0f;
    item.fontSize =
        static_cast<float>(FittedFontSize(ctx.rect.width / scale, ctx.rect.height / scale)) * scale;
    item.rect = ctx.rect;
    item.alignment = alignment;
    item.wrap = wrap;
    item.bold = bold;
    item.lineSpacing = lineSpacing;
    out.emplace_back(std::move(item));
}

}  // namespace platform
