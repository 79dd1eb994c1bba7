#pragma once
// Everything the renderer draws in one frame, as plain values. The component layer fills a
// RenderFrame from cameras, lights, mesh renderers and UI widgets; the renderer knows nothing of
// objects. Coordinates: world space is left-handed, Y up, Z forward, X right, metres. UI space is
// pixels of the render target with the origin at the BOTTOM-LEFT corner and Y up (the same as
// screen and mouse positions), scaled by `uiScale`.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Maths.h"

namespace platform {

/// Built-in meshes. Sizes: Box 1x1x1; Plane 10x10 in XZ facing +Y; Sphere diameter 1; Cylinder and
/// Capsule diameter 1, height 2 along Y; Cone base diameter 1 at y = -0.5, apex at y = 0.5;
/// Quad 1x1 in XY facing -Z; Torus a ring about Y of outer diameter 1 and tube diameter 0.2 (a
/// marker ring, a tyre); Arc three quarters of that ring, open towards +Z, with capped ends (a
/// hook); Wedge a 1x1x1 block cut along its diagonal: full height at z = -0.5, a sharp edge at
/// z = 0.5 on the bottom (a blade, a bucket's side, a ramp). All are centred on the origin and
/// single-sided.
enum class PrimitiveType { Box, Plane, Sphere, Cylinder, Capsule, Cone, Quad, Torus, Arc, Wedge };

/// Number of PrimitiveType values.
inline constexpr int kPrimitiveTypeCount = 10;

/// The viewpoint of the frame.
struct CameraView {
    /// World position in metres.
    Vector3 position{0, 1, -10};
    /// World rotation; the camera looks along rotation * (0, 0, 1) with rotation * (0, 1, 0) up.
    Quaternion rotation{1, 0, 0, 0};
    /// Vertical field of view in degrees, usually 60.
    float fieldOfView = 60.0f;
    /// Near and far clip distances in metres, usually 0.3 and 1000.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Orthographic projection instead of perspective; orthographicSize is half the view height in metres.
    bool orthographic = false;
    float orthographicSize = 5.0f;

    /// rotation normalised (identity when it is all zeros).
    Quaternion Orientation() const;
    /// World-to-view matrix (left-handed, the camera looks along +Z of view space).
    Matrix4 ViewMatrix() const;
    /// View-to-clip matrix for a target of aspect = width / height (OpenGL clip space).
    Matrix4 ProjectionMatrix(float aspect) const;
    /// Pixel position of a world point on a width x height target, origin bottom-left; z is the
    /// distance in front of the camera in metres (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world, int width, int height) const;
    /// Ray through a pixel position (origin bottom-left), starting on the near plane; direction unit length.
    void ScreenPointToRay(const Vector2& pixel, int width, int height, Vector3& origin,
                          Vector3& direction) const;
};

/// The sun. An intensity of 0 switches it off (ambient light only, no shadows).
struct DirectionalLight {
    /// Direction the light travels (from the sun toward the ground), need not be normalised.
    Vector3 direction{-0.35f, -0.8f, 0.45f};
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    /// Multiplier of color, usually 1.
    float intensity = 1.0f;
    /// 0 = no shadows, 1 = full shadows (receivers in shadow get ambient light only).
    float shadowStrength = 0.8f;
};

/// One mesh instance.
struct MeshDraw {
    PrimitiveType primitive = PrimitiveType::Box;
    /// A mesh id from Renderer::CreateMesh, or 0 to draw `primitive`.
    int mesh = 0;
    /// Local-to-world matrix (translation * rotation * scale).
    Matrix4 model{1.0f};
    /// Material colour (sRGB). Alpha below 1 draws the mesh transparent, after the opaque ones,
    /// and without a shadow of its own.
    Color color = Color::White();
    bool castShadows = true;
    bool receiveShadows = true;
};

/// A debug overlay line, drawn depth-tested after the meshes.
struct DebugLine {
    Vector3 from, to;
    Color color = Color::White();
};

/// A soft round camera-facing sprite (dust, smoke, sparks).
struct Particle {
    /// Centre in world space, metres.
    Vector3 position;
    /// Width of the sprite in metres, e.g. 0.3.
    float size = 0.3f;
    Color color = Color::White();
    /// Additive blending (glow); otherwise alpha blended, sorted back to front.
    bool additive = false;
};

/// A rectangle in UI pixels: x, y is the bottom-left corner.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

/// How a UiImage is partially filled (progress bars, cool-down dials).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// A filled, optionally textured rectangle.
struct UiImage {
    ScreenRect rect;
    /// Tint (sRGB, straight alpha), multiplied with the texture.
    Color color = Color::White();
    /// Texture id from Renderer::LoadTexture / CreateTexture; 0 = plain colour.
    int texture = 0;
    /// Part of the texture shown, in 0..1 texture coordinates (v = 0 is the image's bottom row).
    ScreenRect uv{0, 0, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    /// Filled fraction, 0..1.
    float fillAmount = 1.0f;
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Radial fill direction.
    bool fillClockwise = true;
    /// Rounded corners, radius in UI pixels (0 = square).
    float cornerRadius = 0.0f;
    /// Drawn only inside `clip` (UI pixels) when set.
    bool clipped = false;
    ScreenRect clip;
};

/// Where a text block sits inside its rect.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A run of UTF-8 text laid out inside a rect ('\n' breaks lines).
struct UiText {
    std::string text;
    /// Em size in UI pixels, e.g. 14..48.
    float fontSize = 14.0f;
    Color color = Color::White();
    ScreenRect rect;
    TextAlignment alignment = TextAlignment::UpperLeft;
    /// Break lines at spaces to fit the rect's width; otherwise lines run past the rect.
    bool wrap = true;
    bool bold = false;
    /// Multiplier of the font's line height, usually 1.
    float lineSpacing = 1.0f;
    /// Drawn only inside `clip` (UI pixels) when set.
    bool clipped = false;
    ScreenRect clip;
};

/// One UI element; the list is drawn in painter's order (later on top).
using UiItem = std::variant<UiImage, UiText>;

class Sprite;

/// Gives the renderer's texture id for a sprite (0 draws plain colour).
using SpriteTextureLookup = std::function<int(const Sprite&)>;

struct RenderFrame {
    CameraView camera;
    /// Sky colour at the zenith (sRGB); the clear colour.
    Color skyColor{0.53f, 0.72f, 0.90f, 1.0f};
    /// Sky colour at the horizon and the fog colour; alpha 0 means "same as skyColor".
    Color horizonColor{0.80f, 0.87f, 0.93f, 1.0f};
    /// Turn of the sky (its clouds) about the vertical axis, degrees.
    float skyRotation = 0.0f;
    /// Cloud cover of the sky, 0 (clear) .. 1.
    float cloudCover = 0.0f;
    DirectionalLight light;
    /// Ambient light (sRGB); upward faces get all of it, downward faces about half.
    Color ambientColor{0.52f, 0.56f, 0.62f, 1.0f};
    /// Exponential-squared fog density per metre; 0 = no fog, 0.004 = light haze at 300 m.
    float fogDensity = 0.003f;
    /// Shadows are drawn up to this distance from the camera, metres, usually 40..80.
    float shadowDistance = 60.0f;
    /// False draws only the sky and the UI (menus over a plain background).
    bool drawScene = true;
    /// Share of the target's width and height the 3D view is drawn at before it is scaled up to
    /// the whole target: 1 normally, e.g. 0.7 on a low graphics quality level. The UI is always
    /// drawn at the full size.
    float sceneScale = 1.0f;

    std::vector<MeshDraw> meshes;
    std::vector<DebugLine> lines;
    std::vector<Particle> particles;
    std::vector<UiItem> ui;
    /// UI coordinates and font sizes are multiplied by this: 1 normally, the super-size factor for
    /// enlarged screenshots of a UI laid out for the window.
    float uiScale = 1.0f;
};

}  // namespace platform
