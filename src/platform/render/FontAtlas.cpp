/*
 * Turns UI text into textured quads, rasterising glyphs with SDL_ttf on first use into one
 * single-channel OpenGL texture. Layout looks for a finished result among this frame's layouts,
 * then last frame's, and otherwise has Arrange decode, break and place the text. Measure shares
 * the same line breaking. BeginFrame has to run before a frame's Layout calls, because it ages the
 * layout cache and empties an atlas that filled up. Init, BeginFrame, drawing new glyphs and
 * destruction all issue GL calls, so they need the context current.
 */
#include "platform/render/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Debug.h"

namespace platform {

namespace {

constexpr uint32_t kReplacement = '?';

// Malformed bytes become '?', so a broken label still shows where it is broken.
std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    // The lead byte gives the sequence length and its own payload bits; each continuation byte
    // adds six more. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, extra = 3;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off by the end of the text is not
            // read past it.
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives '?' and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

// Fonts must be closed before TTF_Quit shuts the library down. Faces that failed to open are kept
// with a null font, hence the test.
FontAtlas::~FontAtlas() {
    for (auto& [key, face] : faces_)
        if (face.font) TTF_CloseFont(face.font);
    if (texture_) glDeleteTextures(1, &texture_);
    if (ownsTtf_) TTF_Quit();
}

void FontAtlas::Init(const std::string& regularPath, const std::string& boldPath) {
    ownsTtf_ = TTF_Init() == 0;
    if (!ownsTtf_) {
        Debug::LogError(std::string("Font: the text engine does not start: ") + TTF_GetError() +
                        "; text is not drawn");
        return;
    }
    // Opens the file at an arbitrary size only to prove that it can be used; GetFace opens the
    // sizes that are really drawn.
    auto check = [](const std::string& path) {
        TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), 16);
        if (font) TTF_CloseFont(font);
        return font != nullptr;
    };
    if (!check(regularPath)) {
        Debug::LogError("Font '" + regularPath + "' cannot be opened: " + TTF_GetError() +
                        "; text is not drawn");
        return;
    }
    regularPath_ = regularPath;
    // Leaving boldPath_ empty is the signal for GetFace to embolden the regular font.
    if (check(boldPath)) {
        boldPath_ = boldPath;
    } else {
        Debug::LogWarning("Font '" + boldPath + "' cannot be opened; bold text uses '" + regularPath +
                          "' emboldened");
    }

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Texture memory is undefined when no data is given; zeros keep the gaps between glyphs
    // transparent under linear filtering.
    std::vector<uint8_t> zeros(static_cast<size_t>(atlasSize_) * atlasSize_, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in every channel: premultiplied white, like the other UI textures.
    const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

void FontAtlas::BeginFrame() {
    rasterised_ = 0;
    // Last frame's layouts become the fallback set and those of the frame before are dropped, so a
    // text that is not drawn for a whole frame loses its layout.
    lastLayouts_.swap(layouts_);
    layouts_.clear();
    // A full atlas is emptied only here, because quads handed out earlier in a frame still point
    // at its cells.
    if (!full_) return;
    // Every glyph moves: no layout's atlas coordinates hold any more.
    lastLayouts_.clear();
    // Only the glyphs go; the opened fonts stay and refill the atlas on demand.
    for (auto& [key, face] : faces_) face.glyphs.clear();
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    full_ = false;
    // Old ink next to reused cells would bleed in through filtering.
    std::vector<uint8_t> zeros(static_cast<size_t>(atlasSize_) * atlasSize_, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlasSize_, atlasSize_, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
}

// A failed open stays in the map with a null font, so each weight and size is tried and logged
// once instead of on every draw.
FontAtlas::Face* FontAtlas::GetFace(bool bold, int pixelSize) {
    const auto key = std::make_pair(bold, pixelSize);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.font ? &it->second : nullptr;
    Face& face = faces_[key];
    const std::string& path = bold && !boldPath_.empty() ? boldPath_ : regularPath_;
    face.font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!face.font) {
        Debug::LogError("Font '" + path + "' cannot be opened at " + std::to_string(pixelSize) +
                        " px: " + TTF_GetError());
        return nullptr;
    }
    if (bold && boldPath_.empty()) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
    face.lineSkip = static_cast<float>(TTF_FontLineSkip(face.font));
    face.height = static_cast<float>(TTF_FontHeight(face.font));
    return &face;
}

// Fills the atlas in shelves from left to right, with one empty texel around each cell. After a 10
// by 12 glyph at (1, 1) the next one starts at x = 12; once the row is full, the next shelf starts
// at y = 14.
bool FontAtlas::Pack(int w, int h, int& x, int& y) {
    if (w + 2 > atlasSize_ || h + 2 > atlasSize_) return false;
    if (shelfX_ + w + 1 > atlasSize_) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > atlasSize_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const FontAtlas::Glyph& FontAtlas::GetGlyph(Face& face, uint32_t codepoint) {
    if (codepoint == '\t') codepoint = ' ';
    if (auto it = face.glyphs.find(codepoint); it != face.glyphs.end()) return it->second;
    // The replacement itself skips this test; in a font without '?' the call below would otherwise
    // recurse forever.
    if (codepoint != kReplacement && !TTF_GlyphIsProvided32(face.font, codepoint)) {
        const Glyph& fallback = GetGlyph(face, kReplacement);
        // Stores a copy under the missing code point, which shares the atlas cell of '?' and makes
        // later lookups direct.
        return face.glyphs[codepoint] = fallback;
    }

    Glyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(face.font, codepoint, &minx, &maxx, &miny, &maxy, &advance);
    // Set before rendering, so a glyph without ink, such as a space, still moves the pen.
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, codepoint, SDL_Color{255, 255, 255, 255});
    // In RGBA32 alpha is the fourth byte on any byte order, which the scan and the copy below rely
    // on.
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (surface) {
        // The surface is one line tall with the pen at x = min(0, minx); keep only the ink.
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (pixels[y * surface->pitch + x * 4 + 3] > 0) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        // Without ink x1 stays at -1, so blank glyphs take no room in the atlas.
        if (x1 >= x0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int ax = 0, ay = 0;
            if (!Pack(w, h, ax, ay)) {
                full_ = true;
                // This flag is not cleared when the atlas is rebuilt, so the warning appears once
                // however often it fills.
                if (!warnedFull_) {
                    Debug::LogWarning("Font: the glyph atlas is full; it is rebuilt next frame");
                    warnedFull_ = true;
                }
                SDL_FreeSurface(surface);
                static const Glyph kMissing;
                return kMissing;  // not cached: it is drawn once the atlas has been emptied
            }
            std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    alpha[static_cast<size_t>(y) * w + x] =
                        pixels[(y0 + y) * surface->pitch + (x0 + x) * 4 + 3];
            glBindTexture(GL_TEXTURE_2D, texture_);
            // Rows are packed without padding; under GL's default alignment of 4, a glyph 7 texels
            // wide would be read as rows of 8 bytes and come out skewed.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Atlas rows are stored top-down; the quads' v coordinates follow that.
            glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, w, h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
            glyph.present = true;
            // Turns the ink's column into an offset from the pen. With minx = -2 the surface
            // starts left of the pen, so x0 = 0 gives -2; with minx = 3 it starts at the pen, so
            // x0 = 3 gives 3.
            glyph.left = static_cast<float>(std::min(0, minx) + x0);
            glyph.top = static_cast<float>(y0);
            glyph.width = static_cast<float>(w);
            glyph.height = static_cast<float>(h);
            const float inv = 1.0f / atlasSize_;
            glyph.u0 = ax * inv;
            glyph.u1 = (ax + w) * inv;
            glyph.v0 = (ay + h) * inv;  // bottom edge of the ink
            glyph.v1 = ay * inv;
            ++rasterised_;
        }
        SDL_FreeSurface(surface);
    }
    // Also caches a glyph whose rendering failed: it stays blank, with its advance, until the
    // atlas is emptied.
    return face.glyphs[codepoint] = glyph;
}

float FontAtlas::Advance(Face& face, uint32_t previous, uint32_t codepoint) {
    float kerning = 0.0f;
    // A previous of 0 marks the first glyph of a line, which has nothing to kern against.
    if (previous)
        kerning = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, previous, codepoint));
    return kerning + GetGlyph(face, codepoint).advance;
}

void FontAtlas::BreakLines(Face& face, const std::vector<uint32_t>& text, float maxWidth,
                           std::vector<Line>& lines) {
    // Measures afresh instead of subtracting widths, because the first glyph of a new line loses
    // its kerning.
    auto widthOf = [&](size_t begin, size_t end) {
        float w = 0;
        for (size_t i = begin; i < end; ++i) w += Advance(face, i > begin ? text[i - 1] : 0, text[i]);
        return w;
    };
    size_t start = 0;
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = text[i];
        // Blank lines are kept: "a\n\nb" gives three lines, the middle one with width 0.
        if (c == '\n') {
            lines.push_back({start, i, width});
            start = i + 1, width = 0, lastSpace = SIZE_MAX;
            continue;
        }
        if (c == '\r') continue;
        const float next = width + Advance(face, i > start ? text[i - 1] : 0, c);
        // Breaks at the last space. With glyphs 10 wide and a limit of 40, the final letter of "aa
        // bb" reaches 50, so "aa" is closed at 20 and "bb" starts a line, also at 20. A word
        // without a space before it is not split and runs over the limit, and spaces may overhang.
        if (maxWidth > 0 && next > maxWidth && c != ' ' && lastSpace != SIZE_MAX) {
            lines.push_back({start, lastSpace, widthOf(start, lastSpace)});
            start = lastSpace + 1;
            lastSpace = SIZE_MAX;
            width = widthOf(start, i + 1);
            continue;
        }
        if (c == ' ') lastSpace = i;
        width = next;
    }
    // Added even when nothing is left, so there is at least one line and the callers' lines.size()
    // - 1 cannot wrap around.
    lines.push_back({start, text.size(), width});
    // A line that ends in spaces is measured without them, so centred text stays centred.
    for (Line& line : lines) {
        size_t end = line.end;
        while (end > line.begin && (text[end - 1] == ' ' || text[end - 1] == '\r')) --end;
        if (end != line.end) line.width = widthOf(line.begin, end), line.end = end;
    }
}

size_t FontAtlas::LayoutKeyHash::operator()(const LayoutKey& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    auto bits = [](float f) {
        uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    // The fields occupy separate bits as long as the alignment stays below 64: two flags, the
    // alignment above them, then the pixel size from bit 8.
    mix(static_cast<uint64_t>(k.pixelSize) << 8 | static_cast<uint64_t>(k.alignment) << 2 |
        (k.bold ? 2u : 0u) | (k.wrap ? 1u : 0u));
    for (float f : {k.left, k.bottom, k.width, k.height, k.lineSpacing}) mix(bits(f));
    return h;
}

void FontAtlas::Layout(const UiText& text, float scale, std::vector<GlyphQuad>& out) {
    if (!Available() || text.text.empty() || scale <= 0 || text.fontSize <= 0) return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(text.fontSize * scale)), 1, 512);
    Face* face = GetFace(text.bold, pixelSize);
    if (!face) return;
    // The key has to hold everything that shapes the quads. Any new input that Arrange reads must
    // be added here and to the hash, or stale layouts would be reused.
    LayoutKey key;
    key.text = text.text;
    key.pixelSize = pixelSize;
    key.bold = text.bold;
    key.wrap = text.wrap;
    key.alignment = static_cast<int>(text.alignment);
    key.left = text.rect.x * scale, key.bottom = text.rect.y * scale;
    key.width = text.rect.width * scale, key.height = text.rect.height * scale;
    key.lineSpacing = text.lineSpacing;
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        if (auto last = lastLayouts_.find(key); last != lastLayouts_.end()) {
            // Moves the map node across without copying its quads. The insertion cannot collide,
            // since the key was just found to be absent.
            it = layouts_.insert(lastLayouts_.extract(last)).position;
        } else {
            std::vector<GlyphQuad> quads;
            Arrange(text, *face, key, quads);
            // A glyph that did not fit the atlas is missing until it has been emptied.
            if (full_) {
                out.insert(out.end(), quads.begin(), quads.end());
                return;
            }
            it = layouts_.emplace(std::move(key), std::move(quads)).first;
        }
    }
    out.insert(out.end(), it->second.begin(), it->second.end());
}

void FontAtlas::Arrange(const UiText& text, Face& face, const LayoutKey& key, std::vector<GlyphQuad>& out) {
    const std::vector<uint32_t> codepoints = DecodeUtf8(text.text);
    const float left = key.left, bottom = key.bottom, width = key.width, height = key.height;
    std::vector<Line> lines;
    BreakLines(face, codepoints, text.wrap ? width : 0.0f, lines);

    const float lineHeight = face.lineSkip * text.lineSpacing;
    const float blockHeight = (lines.size() - 1) * lineHeight + face.height;
    // The alignment counts row by row: 5 gives row 1 and column 2, the middle right.
    const int row = static_cast<int>(text.alignment) / 3, column = static_cast<int>(text.alignment) % 3;
    // Y grows upwards. With bottom 100, height 50 and a block 30 high, the top edge is 150, 140 or
    // 130 for the three rows.
    float top = row == 0   ? bottom + height
                : row == 1 ? bottom + 0.5f * (height + blockHeight)
                           : bottom + blockHeight;
    top = std::round(top);
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float lineTop = std::round(top - l * lineHeight);
        float pen = column == 0   ? left
                    : column == 1 ? left + 0.5f * (width - line.width)
                                  : left + width - line.width;
        // Whole pixels keep each texel on one screen pixel, so linear filtering does not blur the
        // text.
        pen = std::round(pen);
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint32_t c = codepoints[i];
            if (c == '\r') continue;
            // Kerning and advance must add up as they do in Advance, or centred and right-aligned
            // lines would miss the width that BreakLines measured.
            if (i > line.begin)
                pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, codepoints[i - 1], c));
            const Glyph& g = GetGlyph(face, c);
            if (g.present) {
                const float x0 = pen + g.left, y1 = lineTop - g.top;
                out.push_back({x0, y1 - g.height, x0 + g.width, y1, g.u0, g.v0, g.u1, g.v1});
            }
            pen += g.advance;
        }
    }
}

// Takes the size in pixels, with no scale, and a maxWidth of 0 means no wrapping. Measuring goes
// through GetGlyph, so it also rasterises new glyphs and can fill the atlas.
Vector2 FontAtlas::Measure(const std::string& text, float fontSize, bool bold, float maxWidth,
                           float lineSpacing) {
    if (!Available() || text.empty() || fontSize <= 0) return {0, 0};
    Face* face = GetFace(bold, std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512));
    if (!face) return {0, 0};
    std::vector<Line> lines;
    BreakLines(*face, DecodeUtf8(text), maxWidth, lines);
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    // The last line counts with its full font height, the others with the spaced skip: two lines
    // with skip 20, spacing 1.5 and height 18 give 48.
    return {width, (lines.size() - 1) * face->lineSkip * lineSpacing + face->height};
}

}  // namespace platform
