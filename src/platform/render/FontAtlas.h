#pragma once
// UI text: glyphs rasterised once per (font, pixel size) with SDL_ttf into one atlas texture, and
// laid out by their advances, so static and changing labels alike cost no rasterising once their
// glyphs are in. Internal: this header pulls in the GL declarations.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderFrame.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

/// One glyph to draw: a rect in target pixels (bottom-left origin) and its atlas coordinates.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class FontAtlas {
public:
    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Opens the fonts (checked once, a missing one is logged) and creates the atlas texture.
    void Init(const std::string& regularPath, const std::string& boldPath);
    bool Available() const { return !regularPath_.empty(); }
    /// Appends the quads of `text` with its rect and font size multiplied by `scale`.
    void Layout(const UiText& text, float scale, std::vector<GlyphQuad>& out);
    /// Size of the laid-out block in unscaled pixels.
    Vector2 Measure(const std::string& text, float fontSize, bool bold, float maxWidth, float lineSpacing);
    GLuint Texture() const { return texture_; }
    /// Start of a frame: empties a full atlas (it refills from the glyphs in use) and zeroes the count.
    void BeginFrame();
    int RasterisedThisFrame() const { return rasterised_; }

private:
    struct Glyph {
        bool present = false;  // has ink in the atlas
        float advance = 0;
        // Ink box relative to the pen position and the line's top, in pixels (y down).
        float left = 0, top = 0, width = 0, height = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    struct Face {
        TTF_Font* font = nullptr;
        float lineSkip = 0, height = 0;
        std::unordered_map<uint32_t, Glyph> glyphs;
    };
    struct Line {
        size_t begin, end;  // codepoint range
        float width;
    };
    // Everything a label's quads depend on besides the atlas: most labels read the same from
    // frame to frame, and laying one out asks the font for every pair's kerning.
    struct LayoutKey {
        std::string text;
        int pixelSize = 0;
        bool bold = false, wrap = false;
        int alignment = 0;
        float left = 0, bottom = 0, width = 0, height = 0, lineSpacing = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    struct LayoutKeyHash {
        size_t operator()(const LayoutKey& k) const;
    };
    using Layouts = std::unordered_map<LayoutKey, std::vector<GlyphQuad>, LayoutKeyHash>;

    void Arrange(const UiText& text, Face& face, const LayoutKey& key, std::vector<GlyphQuad>& out);

    Face* GetFace(bool bold, int pixelSize);
    const Glyph& GetGlyph(Face& face, uint32_t codepoint);
    bool Pack(int w, int h, int& x, int& y);
    float Advance(Face& face, uint32_t previous, uint32_t codepoint);
    void BreakLines(Face& face, const std::vector<uint32_t>& text, float maxWidth, std::vector<Line>& lines);

    std::string regularPath_, boldPath_;
    std::map<std::pair<bool, int>, Face> faces_;
    // This frame's layouts and the last frame's: a label not drawn for a whole frame is dropped.
    Layouts layouts_, lastLayouts_;
    GLuint texture_ = 0;
    int atlasSize_ = 2048;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool full_ = false, warnedFull_ = false;
    int rasterised_ = 0;
    bool ownsTtf_ = false;
};

}  // namespace platform
