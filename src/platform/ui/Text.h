#pragma once
// A text label drawn with the UI font (DejaVu Sans).
#include <string>

#include "platform/render/RenderFrame.h"
#include "platform/ui/Graphic.h"

namespace platform {

/// Where text (or a layout's children) sits inside a rectangle: the renderer's alignment.
using TextAnchor = TextAlignment;

class Text final : public Graphic {
public:
    std::string text;
    /// Pixels at the canvas's reference resolution.
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// Scale the font down to fit the rectangle.
    bool bestFit = false;
    /// Smallest size bestFit goes down to, reference pixels.
    int minFontSize = 10;
    /// Break lines at spaces to fit the width.
    bool wrap = true;
    /// Multiplier of the font's line height, usually 1.
    float lineSpacing = 1.0f;

    void SetText(const std::string& value) { text = value; }
    static void Reflect(TypeBuilder<Text>& b);

    /// Size of `value` in reference pixels at `size` (no wrapping). Measured with the renderer's
    /// font while a render context is open, else a rough estimate from average DejaVu glyph widths.
    static Vector2 Measure(const std::string& value, float size, bool isBold);
    /// The font size drawn in a rectangle of `width` x `height` reference pixels (bestFit applied).
    int FittedFontSize(float width, float height) const;

    void Draw(const UIDrawContext& ctx, std::vector<UiItem>& out) const override;
};

}  // namespace platform
