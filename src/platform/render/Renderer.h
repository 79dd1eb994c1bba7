#pragma once
// The OpenGL 3.3 renderer: draws a RenderFrame (sky, flat-shaded meshes with one shadowed sun,
// particles, debug lines, then the UI) into the current framebuffer or an off-screen image.
// It needs a current context (Window::Create makes one) for its whole life: destroy the renderer
// before the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Maths.h"
#include "platform/render/RenderFrame.h"

namespace platform {

struct RendererOptions {
    /// Regular and bold UI fonts (TrueType). A missing bold font falls back to the regular one.
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Shadow map edge in texels, usually 2048; 0 turns shadows off.
    int shadowMapSize = 2048;
    /// Multisampling of RenderToImage, 0 or 4 typically.
    int offscreenMsaaSamples = 4;
    /// On a software renderer, boxes, cylinders and the other primitives are drawn without the
    /// faces on their far side from the camera, which the back-face cull would drop anyway: it
    /// pays for every triangle it culls. The picture is the same either way.
    bool dropFarFaces = true;
    /// The sky's dome is drawn only in the cells that reach into the view: a software renderer
    /// clips every triangle it is given. The picture is the same either way.
    bool skyInViewOnly = true;
    /// Where the driver takes a draw's first instance (OpenGL 4.2), the meshes' instance
    /// attributes are pointed at the instance buffer once, not at each draw. The picture is the
    /// same either way.
    bool firstInstanceByDriver = true;
    /// Where a frame interpolates nothing that depends on the normal (no shadows), a triangle's
    /// corners other than its last share the vertex that stands at their place, whatever face it
    /// belongs to, so the vertex shader runs about half as often. The picture is the same either
    /// way.
    bool shareCorners = true;
};

/// What the engine's quality level changes in drawing.
struct RenderQuality {
    /// Shadow map edge in texels, 0 for no shadows (capped by RendererOptions::shadowMapSize).
    int shadowMapSize = 2048;
    /// Shadow lookups per pixel, each a filtered 2x2 compare: 1 (hard-ish) or 4 (soft).
    int shadowTaps = 4;
    /// Round primitives (cylinders, cones, rings ...) whose bounding sphere is under this many
    /// pixels of radius are drawn with half their facets: below about 24 the picture is the same,
    /// and a software renderer pays for every facet.
    float coarseBelowPixels = 24.0f;
    /// Round primitives under this many pixels of radius are drawn rough (a cylinder with 6 sides
    /// instead of 8): a look that gives way to speed, at Low only.
    float roughBelowPixels = 0.0f;
    /// Level 0 (Low: no shadow map, every round primitive coarse and those under 40 pixels of
    /// radius rough), 1 (Medium: 1024, one tap) or 2 (High: 2048, four taps), the levels of
    /// QualitySettings; others are clamped. (How far shadows reach and how many particles are
    /// drawn come with the frame.)
    static RenderQuality ForLevel(int level);
    bool operator==(const RenderQuality&) const = default;
};

/// Statistics of the last Render call.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    /// Vertices of the meshes drawn in the view (the shadow map's not counted).
    int meshVertices = 0;
    int shadowCasters = 0;
    int uiQuads = 0;
    /// Triangles of the sky's dome handed to the driver.
    int skyTriangles = 0;
    /// Glyphs rasterised into the atlas during the frame (0 when all text was cached).
    int glyphsRasterised = 0;
    /// The shadow map was drawn this frame (it is kept while neither the sun nor a caster moves).
    bool shadowMapDrawn = false;
    /// The ground was painted first without the depth test (what reached below it was cut at it).
    bool groundWithoutDepth = false;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds shaders, meshes and the shadow map in the current GL context. Returns false (the
    /// reason is logged) when that fails; Render then does nothing.
    bool Init(const RendererOptions& options = {});
    bool IsReady() const;

    /// The shadow map as the quality level wants it; takes effect from the next frame.
    void SetQuality(const RenderQuality& quality);
    const RenderQuality& Quality() const;

    /// Draws the frame into the currently bound framebuffer, viewport 0,0,width,height (pixels).
    void Render(const RenderFrame& frame, int width, int height);
    /// Draws the frame into an off-screen target of width x height pixels and reads it back as
    /// RGBA8, rows top to bottom (the order image files use). Returns false, with a logged
    /// error, when the size is not possible.
    bool RenderToImage(const RenderFrame& frame, int width, int height, std::vector<uint8_t>& rgba);

    /// Texture from a PNG (or any format SDL_image reads), cached by path. A missing or broken file
    /// logs an error naming it and gives a magenta placeholder; the id is valid either way.
    int LoadTexture(const std::string& path);
    /// Texture from RGBA8 pixels, rows top to bottom (e.g. a downloaded image). Returns 0 when the
    /// size does not match the data.
    int CreateTexture(int width, int height, const std::vector<uint8_t>& rgba);
    /// Frees a texture; its id then draws as plain colour.
    void ReleaseTexture(int id);
    /// Pixel size of a texture, (0, 0) for an unknown id.
    glm::ivec2 TextureSize(int id) const;

    /// A custom flat-shaded mesh for MeshDraw::mesh (see PrimitiveMesh::FromTriangles). Returns
    /// its id (> 0), or 0 when no triangle is left.
    int CreateMesh(const std::vector<Vector3>& positions, const std::vector<uint32_t>& indices);

    /// Size in UI pixels of `text` laid out as a UiText with these settings (maxWidth <= 0: no
    /// wrapping). (0, 0) when the font is missing.
    Vector2 MeasureText(const std::string& text, float fontSize, bool bold = false, float maxWidth = 0.0f,
                        float lineSpacing = 1.0f);

    const RenderStats& Stats() const;

    /// Writes RGBA8 pixels (rows top to bottom) as a PNG. False, with a logged error, on failure.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
