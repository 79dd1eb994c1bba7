#pragma once
// A text label drawn with the UI font (DejaVu Sans).
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
public:
    std::string text;
    /// Pixels at the canvas's reference resolution.
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    /// Scale the font down to fit the rectangle.
    bool bestFit = false;

    void SetText(const std::string& value) { text = value; }
    static void Reflect(TypeBuilder<Text>& b);
};

}  // namespace platform
