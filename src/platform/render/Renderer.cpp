// Renderer: one frame is a shadow pass from the sun (only when the sun or a caster moved), then
// opaque meshes (instanced, one draw per mesh; those that fill the view first), the sky behind
// them (only the pixels they left uncovered pay for it), debug lines, transparent meshes (back to
// front), particles and the UI (one draw per run of the same kind: panels, pictures, text).
//
// Sections
//   1. Records and helpers (colour conversion, frustum tests)
//   2. Init: programs, meshes, buffers, the sky's picture, shadow map
//   3. Frame setup: camera matrices, shadow fit, instance lists
//   4. Passes: shadow, sky, meshes, lines, particles, UI
//   5. Off-screen images and PNG files
//   6. Public API
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Debug.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/TextureStore.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// 1. Records and helpers
// ---------------------------------------------------------------------------------------------
namespace {

struct InstanceData {
    glm::mat4 model;  // normals are turned by its cofactors in the vertex shader
    glm::vec4 color;  // linear rgb, alpha
    float receive;
};
static_assert(sizeof(InstanceData) == 21 * sizeof(float), "instance attributes are tightly packed");

struct LineVertex {
    glm::vec3 position;
    glm::vec4 color;
};

struct ParticleInstance {
    glm::vec4 centreSize;
    glm::vec4 color;
};

struct UiVertex {
    glm::vec2 position, uv, local;
    glm::vec4 color;
    glm::vec4 fill;   // method, amount, origin, clockwise
    glm::vec4 shape;  // corner radius, width, height (target pixels), 1 for a glyph (font atlas)
};

// A mesh's vertices and the indices of its triangles, with the instance attributes: one VAO.
struct IndexedVertices {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
};

struct MeshGpu {
    // Faces are flat, so what a vertex gives the pixels that depends on its normal (the lit
    // colour) comes from each triangle's last vertex alone (the provoking one). `faceCorners`
    // gives every corner of a face its own vertex, as a value interpolated from the normal (the
    // shadow map lookup) needs; `sharedCorners` gives a triangle's other two corners whichever
    // vertex already stands at their place, for programs that interpolate nothing of the normal:
    // the vertex shader then runs about half as often for the same picture.
    IndexedVertices faceCorners, sharedCorners;
    GLsizei vertexCount = 0;  // as drawn: three per triangle
    glm::vec3 centre{0.0f};  // of the bounding box, which reaches halfSize each way
    glm::vec3 halfSize{0.0f};
    float radius = 0;
};

// The world box around a mesh's bounding box placed by `model`: its lowest and highest corner.
std::pair<glm::vec3, glm::vec3> WorldBox(const MeshGpu& mesh, const glm::mat4& model) {
    const glm::vec3 centre(model * glm::vec4(mesh.centre, 1.0f));
    const glm::mat3 linear(model);
    const glm::vec3 reach = glm::abs(linear[0]) * mesh.halfSize.x + glm::abs(linear[1]) * mesh.halfSize.y +
                            glm::abs(linear[2]) * mesh.halfSize.z;
    return {centre - reach, centre + reach};
}

// How far below the ground a mesh may reach without being cut at it: resting bodies sink into it
// by a few millimetres, which no pixel shows.
constexpr float kGroundSlack = 0.005f;

// A level plane facing up, seen from above: the one mesh that can be painted without the depth
// test, before everything else (see BuildInstances).
struct Ground {
    float height = 0;
    glm::vec2 origin{0.0f};    // world x, z of the plane's centre
    glm::mat2 toLocal{1.0f};   // world x, z offset -> the plane's own x, z
    glm::vec2 halfSize{0.0f};  // the plane's own half extents

    // The plane of a `model` when it lies level (its own y straight up), faces up and has an area.
    static std::optional<Ground> Of(const glm::mat4& model, const glm::vec3& halfExtents) {
        const glm::vec3 x(model[0]), y(model[1]), z(model[2]);
        const glm::vec3 normal = glm::cross(z, x);
        if (std::abs(x.y) > 1e-5f * glm::length(x) || std::abs(z.y) > 1e-5f * glm::length(z) ||
            normal.y <= 0.0f || glm::dot(y, normal) <= 0.0f)
            return std::nullopt;
        Ground g;
        g.height = model[3].y;
        g.origin = {model[3].x, model[3].z};
        g.toLocal = glm::inverse(glm::mat2(x.x, x.z, z.x, z.z));
        g.halfSize = {halfExtents.x, halfExtents.z};
        return g;
    }
    glm::vec2 Local(float worldX, float worldZ) const {
        return toLocal * (glm::vec2(worldX, worldZ) - origin);
    }
    bool Holds(float worldX, float worldZ) const {
        const glm::vec2 p = glm::abs(Local(worldX, worldZ));
        return p.x <= halfSize.x && p.y <= halfSize.y;
    }
    // Whether the box from `low` to `high` lies wholly over the plane (seen from above).
    bool HoldsBox(const glm::vec3& low, const glm::vec3& high) const {
        return Holds(low.x, low.z) && Holds(low.x, high.z) && Holds(high.x, low.z) && Holds(high.x, high.z);
    }
};

// Casters outside the view (behind the camera, above it) still throw shadows into it.
constexpr float kShadowCasterMargin = 40.0f;
// Off-screen targets beyond this many pixels are freed after use (super-size screenshots).
constexpr long kKeepOffscreenPixels = 2560L * 1440L;
// Multisampling beyond this size would cost hundreds of megabytes for a one-off picture.
constexpr long kMaxMsaaPixels = 3840L * 2160L;

float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
glm::vec3 Linear(const Color& c) {
    return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)};
}
glm::vec4 Rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Intersects(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace

struct Renderer::Impl {
    RendererOptions options;
    RenderQuality quality;
    bool ready = false;
    bool hasGlObjects = false;
    // Drawing on the processor: the rasteriser's threads start on what is flushed to them while
    // this thread still transforms the rest.
    bool software = false;
    // With a draw's first instance given to the driver, the instance attributes of each mesh's
    // vertex array point at the start of the instance buffer for good: a draw does not set six
    // attribute pointers again (a software renderer re-validates its vertex input for each).
    bool baseInstance = false;
    RenderStats stats;
    int shadowSize = 0;  // edge of the shadow map in use, 0: none

    // A program made from a shared source by its defines, built when a frame first needs it: a
    // start draws its first frame before it compiles what that frame does not use.
    struct Variant {
        Variant(const char* d) : defines(d) {}  // implicit: the arrays below list variants by their defines
        const char* defines;
        GlProgram program;
        bool failed = false;
    };
    // By shadow taps per pixel (none, one, four) and, within those, by view: perspective,
    // parallel (see kMeshVertex).
    Variant meshPrograms[6] = {{"#define SHADOW_TAPS 0\n#define PARALLEL_VIEW 0\n"},
                               {"#define SHADOW_TAPS 0\n#define PARALLEL_VIEW 1\n"},
                               {"#define SHADOW_TAPS 1\n#define PARALLEL_VIEW 0\n"},
                               {"#define SHADOW_TAPS 1\n#define PARALLEL_VIEW 1\n"},
                               {"#define SHADOW_TAPS 4\n#define PARALLEL_VIEW 0\n"},
                               {"#define SHADOW_TAPS 4\n#define PARALLEL_VIEW 1\n"}};
    // By what a UI batch holds (UiKind): panels, pictures, partly filled panels and pictures, text.
    Variant uiPrograms[5] = {{"#define UI_GLYPH 0\n#define UI_FILL 0\n#define UI_IMAGE 0\n"},
                             {"#define UI_GLYPH 0\n#define UI_FILL 0\n#define UI_IMAGE 1\n"},
                             {"#define UI_GLYPH 0\n#define UI_FILL 1\n#define UI_IMAGE 0\n"},
                             {"#define UI_GLYPH 0\n#define UI_FILL 1\n#define UI_IMAGE 1\n"},
                             {"#define UI_GLYPH 1\n#define UI_FILL 0\n#define UI_IMAGE 0\n"}};
    GlProgram shadowProgram, skyProgram, skyBakeProgram, lineProgram, particleProgram, presentProgram;
    // The primitives, their coarse and rough variants (kCoarseMeshes + type, kRoughMeshes + type;
    // the others stay empty), each of those without its far faces seen from each of the eight
    // octants about it (kFacingMeshes + 8 * mesh + octant, made on first use, empty where no face
    // is far), then the custom meshes (id k at kCustomMeshes - 1 + k).
    static constexpr int kCoarseMeshes = kPrimitiveTypeCount, kRoughMeshes = 2 * kPrimitiveTypeCount,
                         kFacingMeshes = 3 * kPrimitiveTypeCount,
                         kCustomMeshes = kFacingMeshes + 8 * kFacingMeshes;
    // Per entry of the facing meshes: whether it was made yet.
    std::array<bool, 8 * kFacingMeshes> facingMade{};
    std::vector<MeshGpu> meshes;
    GLuint instanceVbo = 0;
    GLuint emptyVao = 0;
    // The sky: a dome about the camera (indexed) and the picture it shows, painted again only when
    // the sky's colours or clouds change.
    GLuint skyVao = 0, skyVbo = 0, skyIbo = 0, skyTexture = 0, skyFbo = 0;
    // The dome's directions and its cells (two triangles each, six indices): a frame draws only
    // the cells that reach into the view.
    std::vector<glm::vec3> skyDirections;
    std::vector<uint16_t> skyCells, skyShown, shownScratch;
    GLsizei skyIndexCount = 0;  // in skyIbo: skyShown
    std::optional<std::array<float, 7>> bakedSky;  // what the picture shows: colours and cover
    GLuint lineVao = 0, lineVbo = 0;
    GLuint particleVao = 0, particleCornerVbo = 0, particleVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    GLuint offscreenFbo = 0, offscreenColor = 0, offscreenDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0;
    int offscreenWidth = 0, offscreenHeight = 0, offscreenSamples = 0;
    // The 3D view at a lower resolution (RenderFrame::sceneScale), scaled up onto the target.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    int sceneWidth = 0, sceneHeight = 0;
    bool sceneTargetFailed = false;  // then the scene is drawn at full size, without asking again

    TextureStore textures;
    FontAtlas fonts;

    // Per-frame scratch, kept to avoid reallocating every frame. Buckets by mesh, twice: first
    // the instances that fill the view (ground, large terrain), then the rest.
    struct MeshBucket {
        std::vector<InstanceData> shadowOnly, visibleCasters, visibleOthers;
    };
    // The last bucket holds the ground alone when it can be painted without the depth test.
    std::vector<MeshBucket> buckets;
    size_t wideRanges = 0;  // opaqueRanges that hold view-filling instances, drawn first
    bool groundFirst = false;  // opaqueRanges[0] is the ground, drawn before all else without depth
    bool clipAtGround = false;  // and some opaque meshes reach below it: they are cut at it
    float groundHeight = 0;
    struct Transparent {
        float distance;
        int mesh;
        InstanceData data;
    };
    std::vector<Transparent> transparent;
    std::vector<InstanceData> upload;
    struct Range {
        int mesh;
        GLintptr offset;  // bytes into instanceVbo
        GLsizei count;
    };
    std::vector<Range> shadowRanges, opaqueRanges, transparentRanges;
    std::vector<LineVertex> lineVertices;
    std::vector<ParticleInstance> particles;
    // The interface is drawn by kind (panels, pictures, text), each by a program that carries only
    // its own work (a software rasteriser pays for every line of a shader on every pixel). An item
    // goes before one of another kind only where it does not lie under it, so the picture is the
    // same as drawing the items in order.
    enum UiKind { kUiPanel, kUiPicture, kUiFilledPanel, kUiFilledPicture, kUiText };
    struct UiUnit {  // one image, or all the glyphs of one label
        int kind;
        GLuint texture;  // pictures: theirs; otherwise 0
        bool clipped;
        glm::ivec4 scissor;  // x, y, width, height in target pixels
        glm::vec4 bounds;    // x0, y0, x1, y1 in target pixels
        GLint first;         // into uiVertices
        GLsizei count;
        int layer = 0;
        // What one draw shares: the program, the picture and the clip.
        auto BatchKey() const {
            const glm::ivec4 clip = clipped ? scissor : glm::ivec4(0);
            return std::make_tuple(kind, texture, clipped, clip.x, clip.y, clip.z, clip.w);
        }
        bool SameBatch(const UiUnit& o) const { return BatchKey() == o.BatchKey(); }
    };
    struct UiBatch {
        size_t unit;  // the first unit: its kind, picture and clip
        GLint first;  // into uiOrdered
        GLsizei count;
    };
    std::vector<UiVertex> uiVertices, uiOrdered;
    std::vector<UiUnit> uiUnits;
    std::vector<int> uiOrder;
    std::vector<UiBatch> uiBatches;
    std::vector<GlyphQuad> glyphs;

    // Camera and light of the frame being drawn.
    glm::mat4 view{1.0f}, projection{1.0f}, viewProj{1.0f};
    float aspect = 1.0f;
    float viewportHeight = 1.0f;  // pixels
    glm::vec3 cameraPos{0.0f}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    bool shadowsOn = false;
    // What the shadow map holds: the light's matrix and every caster (mesh, count, matrices).
    std::vector<float> shadowKey, drawnShadowKey;
    glm::mat4 lightViewProj{1.0f};
    float shadowRadius = 0;
    glm::vec3 shadowCentre{0.0f}, lightDir{0, -1, 0};

    ~Impl();
    bool Init();
    /// The variant's program, built now if it is not yet; null (logged once) when it cannot be.
    const GlProgram* Ready(Variant& variant, const char* name, const char* vs, const char* fs);
    /// `taps`: 0, 1 or 4 shadow lookups per pixel.
    const GlProgram* MeshProgram(int taps, bool parallel) {
        const int variant = 2 * (taps <= 0 ? 0 : taps < 4 ? 1 : 2) + (parallel ? 1 : 0);
        return Ready(meshPrograms[variant], "mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    }
    const GlProgram* UiProgram(int kind) {
        return Ready(uiPrograms[kind], "ui", shaders::kUiVertex, shaders::kUiFragment);
    }
    void EnsureShadowMap(int size);
    void UploadMesh(MeshGpu& gpu, const MeshData& data);
    void SetInstanceAttributes(GLintptr offset);
    /// Draws `count` instances of `mesh` from `offset` bytes into the instance buffer, from its
    /// vertex set `vertices` (bound here).
    void DrawInstances(const MeshGpu& mesh, const IndexedVertices& vertices, GLintptr offset, GLsizei count);
    int MeshIndex(const MeshDraw& draw) const;
    /// The variant of primitive mesh `index` to draw an instance placed by `model` with: without
    /// the faces on its far side from the camera, which the back-face cull would drop anyway (a
    /// software renderer pays for every triangle it culls). `index` itself where there is none.
    int FacingMesh(int index, const glm::mat4& model, bool orthographic);

    void SetupCamera(const RenderFrame& frame, int width, int height);
    void SetupShadow(const RenderFrame& frame, float aspect);
    void BuildInstances(const RenderFrame& frame);

    void ShadowPass();
    void MakeSky();
    void BakeSky(const RenderFrame& frame);
    void SkyPass(const RenderFrame& frame);
    /// Draws `ranges`; on a software renderer the first `flushAfter` go to the rasteriser at once.
    void MeshPass(const RenderFrame& frame, const std::vector<Range>& ranges, size_t flushAfter = 0,
                  bool firstWithoutDepth = false);
    void LinePass(const RenderFrame& frame);
    void ParticlePass(const RenderFrame& frame);
    void UiPass(const RenderFrame& frame, int width, int height);
    /// Starts the unit of one item; its quads follow (AddUiQuad).
    void BeginUiUnit(int kind, GLuint texture);
    void AddUiQuad(const glm::vec4& rect, const glm::vec4& uv, const UiVertex& common);
    /// Puts the units in drawing order (uiOrder) by kind where nothing they cover says otherwise.
    void OrderUiUnits();
    bool ShadowMapCurrent();
    /// The clip of the UI item being added.
    bool uiClipped = false;
    glm::ivec4 uiScissor{0};

    void Render(const RenderFrame& frame, int width, int height);
    bool EnsureOffscreen(int width, int height, int samples);
    void ReleaseOffscreen();
    bool EnsureSceneTarget(int width, int height);
    void ReleaseSceneTarget();
    void PresentScene();
};

// ---------------------------------------------------------------------------------------------
// 2. Init
// ---------------------------------------------------------------------------------------------

Renderer::Impl::~Impl() {
    // Without a context (never initialised, or the window went first) the objects are gone
    // already, and any GL call would abort inside the loader.
    if (!hasGlObjects || !SDL_GL_GetCurrentContext()) return;
    ReleaseOffscreen();
    ReleaseSceneTarget();
    for (MeshGpu& m : meshes)
        for (IndexedVertices* v : {&m.faceCorners, &m.sharedCorners}) {
            glDeleteVertexArrays(1, &v->vao);
            glDeleteBuffers(1, &v->vbo);
            glDeleteBuffers(1, &v->ibo);
        }
    const GLuint buffers[] = {instanceVbo, lineVbo, particleCornerVbo, particleVbo, uiVbo, skyVbo, skyIbo};
    glDeleteBuffers(7, buffers);
    const GLuint vaos[] = {emptyVao, lineVao, particleVao, uiVao, skyVao};
    glDeleteVertexArrays(5, vaos);
    if (skyFbo) glDeleteFramebuffers(1, &skyFbo);
    if (skyTexture) glDeleteTextures(1, &skyTexture);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
}

void Renderer::Impl::SetInstanceAttributes(GLintptr offset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei stride = sizeof(InstanceData);
    auto at = [&](size_t bytes) {
        return reinterpret_cast<const void*>(offset + static_cast<GLintptr>(bytes));
    };
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(shaders::kModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, model) + sizeof(glm::vec4) * i));
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
    glVertexAttribPointer(shaders::kReceive, 1, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceData, receive)));
}

void Renderer::Impl::DrawInstances(const MeshGpu& mesh, const IndexedVertices& vertices, GLintptr offset,
                                   GLsizei count) {
    glBindVertexArray(vertices.vao);
    if (baseInstance) {
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, mesh.vertexCount, vertices.indexType, nullptr, count,
                                            static_cast<GLuint>(offset / static_cast<GLintptr>(sizeof(InstanceData))));
        return;
    }
    SetInstanceAttributes(offset);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.vertexCount, vertices.indexType, nullptr, count);
}

namespace {

// A corner's exact bits: two corners are one vertex only where every value is the same.
struct CornerKey {
    std::array<uint32_t, 6> bits;
    bool operator==(const CornerKey&) const = default;
};
struct CornerKeyHash {
    size_t operator()(const CornerKey& k) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t b : k.bits) h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
static_assert(sizeof(MeshVertex) == sizeof(CornerKey::bits), "a corner is six floats");

CornerKey KeyOf(const MeshVertex& v, bool withNormal) {
    CornerKey key{};
    std::memcpy(key.bits.data(), &v, withNormal ? sizeof(MeshVertex) : sizeof(v.position));
    return key;
}

void UploadIndexed(IndexedVertices& gpu, const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    if (vertices.size() <= 0xFFFF) {
        const std::vector<uint16_t> narrow(indices.begin(), indices.end());
        gpu.indexType = GL_UNSIGNED_SHORT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(uint16_t)),
                     narrow.data(), GL_STATIC_DRAW);
    } else {
        gpu.indexType = GL_UNSIGNED_INT;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    for (int location : {shaders::kModel, shaders::kModel + 1, shaders::kModel + 2, shaders::kModel + 3,
                         shaders::kColor, shaders::kReceive}) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace

void Renderer::Impl::UploadMesh(MeshGpu& gpu, const MeshData& data) {
    // Indexed, the vertex shader runs once per vertex, not three times per triangle, and a
    // software renderer copies each shaded vertex once. Triangles keep their order and their
    // corners' places, and each triangle's last vertex its exact values, so the picture is the
    // same from either set.
    const size_t n = data.vertices.size() - data.vertices.size() % 3;
    for (bool shared : {false, true}) {
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        vertices.reserve(n);
        indices.reserve(n);
        std::unordered_map<CornerKey, uint32_t, CornerKeyHash> exact, byPlace;
        exact.reserve(n);
        if (shared) byPlace.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const MeshVertex& v = data.vertices[i];
            const bool provoking = i % 3 == 2;  // flat values come from it
            const CornerKey key = KeyOf(v, true);
            if (shared && !provoking) {
                if (const auto at = byPlace.find(KeyOf(v, false)); at != byPlace.end()) {
                    indices.push_back(at->second);
                    continue;
                }
            }
            const auto [at, added] = exact.try_emplace(key, static_cast<uint32_t>(vertices.size()));
            if (added) {
                vertices.push_back(v);
                if (shared) byPlace.try_emplace(KeyOf(v, false), at->second);
            }
            indices.push_back(at->second);
        }
        UploadIndexed(shared ? gpu.sharedCorners : gpu.faceCorners, vertices, indices);
        SetInstanceAttributes(0);
    }
    glBindVertexArray(0);
    gpu.vertexCount = static_cast<GLsizei>(n);
    gpu.centre = 0.5f * (data.boundsMin + data.boundsMax);
    gpu.halfSize = 0.5f * (data.boundsMax - data.boundsMin);
    gpu.radius = glm::length(data.boundsMax - gpu.centre);
}

bool Renderer::Impl::Init() {
    std::string error;
    struct ProgramSource {
        GlProgram* program;
        const char* name;
        const char* vs;
        const char* fs;
    };
    const ProgramSource programs[] = {
        {&shadowProgram, "shadow", shaders::kShadowVertex, shaders::kShadowFragment},
        {&skyProgram, "sky", shaders::kSkyVertex, shaders::kSkyFragment},
        {&skyBakeProgram, "sky picture", shaders::kSkyBakeVertex, shaders::kSkyBakeFragment},
        {&lineProgram, "line", shaders::kLineVertex, shaders::kLineFragment},
        {&particleProgram, "particle", shaders::kParticleVertex, shaders::kParticleFragment},
        {&presentProgram, "present", shaders::kPresentVertex, shaders::kPresentFragment},
    };
    for (const ProgramSource& p : programs) {
        if (!p.program->Build(p.name, p.vs, p.fs, &error)) {
            Debug::LogError("Renderer: " + error);
            return false;
        }
    }
    // One variant of each shared source now, so a driver that cannot compile it fails here.
    if (!MeshProgram(0, false) || !UiProgram(kUiPanel)) return false;

    glGenBuffers(1, &instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(InstanceData) * 64, nullptr, GL_STREAM_DRAW);
    meshes.resize(kCustomMeshes);
    for (int i = 0; i < kPrimitiveTypeCount; ++i) {
        const auto type = static_cast<PrimitiveType>(i);
        UploadMesh(meshes[i], PrimitiveMesh::Create(type));
        if (!PrimitiveMesh::HasCoarse(type)) continue;
        UploadMesh(meshes[kCoarseMeshes + i], PrimitiveMesh::Create(type, PrimitiveDetail::Coarse));
        UploadMesh(meshes[kRoughMeshes + i], PrimitiveMesh::Create(type, PrimitiveDetail::Rough));
    }

    glGenVertexArrays(1, &emptyVao);
    MakeSky();

    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineVbo);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleCornerVbo);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, particleCornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, centreSize)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const struct {
        GLint size;
        size_t offset;
    } uiAttributes[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
                        {2, offsetof(UiVertex, local)},    {4, offsetof(UiVertex, color)},
                        {4, offsetof(UiVertex, fill)},     {4, offsetof(UiVertex, shape)}};
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, uiAttributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(uiAttributes[i].offset));
    }
    glBindVertexArray(0);

    if (options.shadowMapSize > 0) {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        options.shadowMapSize = std::min(options.shadowMapSize, static_cast<int>(maxSize));
        EnsureShadowMap(std::min(options.shadowMapSize, quality.shadowMapSize));
    }

    textures.Init();
    fonts.Init(options.fontPath, options.boldFontPath);
    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR) {
        Debug::LogError("Renderer: OpenGL reported error " + std::to_string(glError) + " while setting up");
        return false;
    }
    return true;
}

const GlProgram* Renderer::Impl::Ready(Variant& variant, const char* name, const char* vs, const char* fs) {
    if (variant.program.Id()) return &variant.program;
    if (variant.failed) return nullptr;
    std::string error;
    if (variant.program.Build(name, vs, fs, &error, variant.defines)) return &variant.program;
    Debug::LogError("Renderer: " + error + " (its meshes or UI are not drawn)");
    variant.failed = true;
    return nullptr;
}

namespace {
// The sky's picture: azimuth across, the direction's height (0 at the horizon, 1 overhead) up.
constexpr int kSkyPictureWidth = 512, kSkyPictureHeight = 256;
// The dome: columns of azimuth and rings of height, closer together near the horizon where the
// colour changes fastest (the picture is read between them, so they only bound its distortion).
constexpr int kSkyColumns = 32;
// Only the upper half: below the horizon the sky is the horizon colour, which the frame is cleared
// to (a clear costs less than drawing those pixels, and most of them are ground).
constexpr float kSkyRings[] = {0.0f, 0.02f, 0.05f, 0.1f, 0.16f, 0.24f, 0.34f, 0.46f, 0.6f, 0.75f, 0.9f, 1.0f};
}  // namespace

void Renderer::Impl::MakeSky() {
    struct SkyVertex {
        glm::vec3 direction;
        glm::vec2 picture;
    };
    std::vector<SkyVertex> vertices;
    constexpr int rings = static_cast<int>(std::size(kSkyRings));
    for (int r = 0; r < rings; ++r) {
        const float y = kSkyRings[r];
        const float across = std::sqrt(std::max(0.0f, 1.0f - y * y));
        for (int c = 0; c <= kSkyColumns; ++c) {
            const float u = static_cast<float>(c) / kSkyColumns;
            const float azimuth = u * 2.0f * Mathf::PI - Mathf::PI;
            // Row centres: the first is the horizon, the last straight up.
            const float row = (y * (kSkyPictureHeight - 1) + 0.5f) / kSkyPictureHeight;
            vertices.push_back({{std::cos(azimuth) * across, y, std::sin(azimuth) * across}, {u, row}});
        }
    }
    std::vector<uint16_t>& indices = skyCells;
    indices.clear();
    for (int r = 0; r + 1 < rings; ++r)
        for (int c = 0; c < kSkyColumns; ++c) {
            const auto at = [&](int ring, int column) { return static_cast<uint16_t>(ring * (kSkyColumns + 1) + column); };
            indices.insert(indices.end(), {at(r, c), at(r + 1, c), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1), at(r, c + 1)});
        }
    skyShown = indices;
    skyIndexCount = static_cast<GLsizei>(indices.size());
    skyDirections.clear();
    for (const SkyVertex& v : vertices) skyDirections.push_back(v.direction);
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &skyVbo);
    glGenBuffers(1, &skyIbo);
    glBindVertexArray(skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkyVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<const void*>(offsetof(SkyVertex, direction)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<const void*>(offsetof(SkyVertex, picture)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);

    glGenTextures(1, &skyTexture);
    glBindTexture(GL_TEXTURE_2D, skyTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSkyPictureWidth, kSkyPictureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);  // all the way round
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &skyFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, skyFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, skyTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Debug::LogWarning("Renderer: the sky's picture cannot be painted; the sky shows its horizon colour");
        glDeleteFramebuffers(1, &skyFbo);
        skyFbo = 0;
    }
}

// Paints the sky's picture when its colours or clouds differ from the painted ones (its rotation
// only moves the picture).
void Renderer::Impl::BakeSky(const RenderFrame& frame) {
    if (!skyFbo) return;
    const Color horizon = frame.horizonColor.a > 0 ? frame.horizonColor : frame.skyColor;
    const float cover = std::clamp(frame.cloudCover, 0.0f, 1.0f);
    const std::array<float, 7> key = {frame.skyColor.r, frame.skyColor.g, frame.skyColor.b, horizon.r,
                                      horizon.g,        horizon.b,        cover};
    if (bakedSky == key) return;
    bakedSky = key;
    glBindFramebuffer(GL_FRAMEBUFFER, skyFbo);
    glViewport(0, 0, kSkyPictureWidth, kSkyPictureHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    skyBakeProgram.Use();
    glUniform3f(skyBakeProgram.Uniform("uZenith"), frame.skyColor.r, frame.skyColor.g, frame.skyColor.b);
    glUniform3f(skyBakeProgram.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    glUniform1f(skyBakeProgram.Uniform("uCloudCover"), cover);
    glUniform1f(skyBakeProgram.Uniform("uRows"), static_cast<float>(kSkyPictureHeight));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// (Re)makes the shadow map at `size` texels (0 frees it). A target the driver refuses means no
// shadows, with a warning, rather than a broken frame.
void Renderer::Impl::EnsureShadowMap(int size) {
    size = std::max(0, std::min(size, options.shadowMapSize));
    if (size == shadowSize) return;
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    shadowFbo = shadowTexture = 0;
    shadowSize = 0;
    drawnShadowKey.clear();
    if (size == 0) return;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Edge texels rather than a border: a software sampler pays for the border test on every
    // texel it reads, and every point the map does not cover lies beyond the shadow's fade.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogWarning("Renderer: the shadow map target is not usable (status " + std::to_string(status) +
                          "); drawing without shadows");
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTexture);
        shadowFbo = shadowTexture = 0;
        options.shadowMapSize = 0;
        return;
    }
    shadowSize = size;
}

int Renderer::Impl::FacingMesh(int index, const glm::mat4& model, bool orthographic) {
    // A parallel view culls by direction, not position; a mirrored model turns its faces'
    // winding, so what the cull drops is no longer the far side.
    if (!software || !options.dropFarFaces || orthographic || index >= kFacingMeshes) return index;
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    if (det <= 0.0f) return index;
    const glm::vec3 camera = glm::inverse(linear) * (cameraPos - glm::vec3(model[3]));
    const int octant = (camera.x < 0.0f ? 1 : 0) | (camera.y < 0.0f ? 2 : 0) | (camera.z < 0.0f ? 4 : 0);
    const int slot = 8 * index + octant;
    MeshGpu& variant = meshes[static_cast<size_t>(kFacingMeshes + slot)];
    if (!facingMade[static_cast<size_t>(slot)]) {
        facingMade[static_cast<size_t>(slot)] = true;
        const auto type = static_cast<PrimitiveType>(index % kPrimitiveTypeCount);
        MeshData data = PrimitiveMesh::Create(type, index >= kRoughMeshes    ? PrimitiveDetail::Rough
                                                    : index >= kCoarseMeshes ? PrimitiveDetail::Coarse
                                                                             : PrimitiveDetail::Full);
        // A face with normal n through point p is seen from c only where n.c > n.p. Over the
        // octant (side * c >= 0 on every axis), n.c <= 0 wherever no axis of n points to the
        // camera's side: such a face with the origin behind or on its plane (n.p >= 0) faces away
        // from every camera position there, and the cull would drop it every time.
        const glm::vec3 side(octant & 1 ? -1.0f : 1.0f, octant & 2 ? -1.0f : 1.0f, octant & 4 ? -1.0f : 1.0f);
        auto far = [&](const MeshVertex* t) {
            const glm::vec3 toward = t[0].normal * side;
            return toward.x <= 0.0f && toward.y <= 0.0f && toward.z <= 0.0f &&
                   glm::dot(t[0].normal, t[0].position) >= 0.0f;
        };
        std::vector<MeshVertex> kept;
        for (size_t i = 0; i + 2 < data.vertices.size(); i += 3)
            if (!far(&data.vertices[i])) kept.insert(kept.end(), &data.vertices[i], &data.vertices[i] + 3);
        if (!kept.empty() && kept.size() < data.vertices.size()) {
            data.vertices = std::move(kept);  // the bounds stay the whole mesh's: culling and cuts see one shape
            UploadMesh(variant, data);
        }
    }
    return variant.vertexCount > 0 ? kFacingMeshes + slot : index;
}

int Renderer::Impl::MeshIndex(const MeshDraw& draw) const {
    if (draw.mesh > 0 && kCustomMeshes - 1 + draw.mesh < static_cast<int>(meshes.size()))
        return kCustomMeshes - 1 + draw.mesh;
    const int primitive = static_cast<int>(draw.primitive);
    return primitive >= 0 && primitive < kPrimitiveTypeCount ? primitive : 0;
}

// ---------------------------------------------------------------------------------------------
// 3. Frame setup
// ---------------------------------------------------------------------------------------------

void Renderer::Impl::SetupCamera(const RenderFrame& frame, int width, int height) {
    const CameraView& cam = frame.camera;
    const glm::quat rotation = cam.Orientation();
    cameraPos = cam.position;
    cameraForward = rotation * glm::vec3(0, 0, 1);
    cameraUp = rotation * glm::vec3(0, 1, 0);
    cameraRight = rotation * glm::vec3(1, 0, 0);
    aspect = static_cast<float>(width) / static_cast<float>(height);
    viewportHeight = static_cast<float>(height);
    view = cam.ViewMatrix();
    projection = cam.ProjectionMatrix(aspect);
    viewProj = projection * view;
    SetupShadow(frame, aspect);
}

void Renderer::Impl::SetupShadow(const RenderFrame& frame, float aspect) {
    const DirectionalLight& light = frame.light;
    lightDir = glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
    shadowsOn = shadowSize > 0 && light.intensity > 0 && light.shadowStrength > 0 && frame.shadowDistance > 0;
    if (!shadowsOn) return;

    // Bounding sphere of the near part of the view: its size depends only on the lens, so the
    // shadow map's texel size stays constant as the camera moves and rotates.
    const CameraView& cam = frame.camera;
    const float nearD = std::max(cam.nearClip, 0.001f);
    const float farD = std::max(std::min(cam.farClip, frame.shadowDistance), nearD + 0.01f);
    glm::vec3 corners[8];
    int n = 0;
    for (float d : {nearD, farD}) {
        float halfH, halfW;
        if (cam.orthographic) {
            halfH = cam.orthographicSize;
        } else {
            halfH = d * std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);
        }
        halfW = halfH * aspect;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[n++] =
                    cameraPos + cameraForward * d + cameraRight * (sx * halfW) + cameraUp * (sy * halfH);
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    float radius = 0;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius);
    shadowCentre = centre;
    shadowRadius = radius;

    const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 eye = centre - lightDir * (radius + kShadowCasterMargin);
    const glm::mat4 lightView = glm::lookAtLH(eye, centre, up);
    glm::mat4 lightProj =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kShadowCasterMargin);
    // Moving the map only by whole texels stops shadow edges crawling while the camera moves.
    const float halfSize = static_cast<float>(shadowSize) * 0.5f;
    const glm::vec4 origin = lightProj * lightView * glm::vec4(0, 0, 0, 1);
    const glm::vec2 texel = glm::vec2(origin) * halfSize;
    const glm::vec2 snap = (glm::round(texel) - texel) / halfSize;
    lightProj[3][0] += snap.x;
    lightProj[3][1] += snap.y;
    lightViewProj = lightProj * lightView;
}

void Renderer::Impl::BuildInstances(const RenderFrame& frame) {
    buckets.resize(2 * meshes.size() + 1);
    for (MeshBucket& b : buckets) b.shadowOnly.clear(), b.visibleCasters.clear(), b.visibleOthers.clear();
    transparent.clear();
    const Frustum view(viewProj);
    const Frustum shadowVolume(lightViewProj);
    // An instance fills the view when its bounding sphere is at least as tall as the view at its
    // distance (or holds the camera).
    const CameraView& cam = frame.camera;
    const float tanHalfFov = std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float coarseRadiusPerViewHeight = quality.coarseBelowPixels / (0.5f * viewportHeight);
    const float roughRadiusPerViewHeight = quality.roughBelowPixels / (0.5f * viewportHeight);

    // The ground is painted first without the depth test when it is the one view-filling level
    // plane facing up at a perspective camera above it and over it: whatever is drawn after it
    // lies nearer the camera wherever the two overlap, and the parts of opaque meshes below it,
    // which its depth would hide, are cut at its height by a clip plane (seen from over the
    // plane, that is exactly what it hides). Its depth, most of the picture's, is then never read
    // or written. Anything else below it (a blended mesh, a line, a particle, a mesh reaching
    // past its edge) keeps the usual way.
    constexpr int kPlane = static_cast<int>(PrimitiveType::Plane);
    std::optional<Ground> ground;
    const MeshDraw* groundDraw = nullptr;
    int grounds = 0;
    for (const MeshDraw& draw : frame.meshes) {
        if (cam.orthographic || MeshIndex(draw) != kPlane || draw.color.a < 0.999f) continue;
        const MeshGpu& mesh = meshes[kPlane];
        const glm::mat3 linear(draw.model);
        if (std::abs(glm::determinant(linear)) < 1e-12f) continue;
        const glm::vec3 centre(draw.model * glm::vec4(mesh.centre, 1.0f));
        const float radius =
            mesh.radius * std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        if (!view.Intersects(centre, radius) || radius < glm::length(centre - cameraPos) * tanHalfFov)
            continue;
        std::optional<Ground> g = Ground::Of(draw.model, mesh.halfSize);
        if (!g || cameraPos.y <= g->height || !g->Holds(cameraPos.x, cameraPos.z)) continue;
        ++grounds;
        ground = g;
        groundDraw = &draw;
    }
    if (grounds != 1) ground.reset(), groundDraw = nullptr;
    bool belowGround = false, cutAtGround = false;
    InstanceData groundData{};
    bool groundCasts = false;

    for (const MeshDraw& draw : frame.meshes) {
        int index = MeshIndex(draw);
        const glm::mat3 linear(draw.model);
        const float det = glm::determinant(linear);
        if (std::abs(det) < 1e-12f || draw.color.a <= 0.0f) continue;  // flattened to nothing or invisible
        const MeshGpu& mesh = meshes[index];
        const glm::vec3 centre = glm::vec3(draw.model * glm::vec4(mesh.centre, 1.0f));
        const float scale =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        const float radius = mesh.radius * scale;

        const bool visible = view.Intersects(centre, radius);
        const bool opaque = draw.color.a >= 0.999f;
        const bool casts = shadowsOn && opaque && draw.castShadows && shadowVolume.Intersects(centre, radius);
        if (!visible && !casts) continue;

        InstanceData data;
        data.model = draw.model;
        data.color = glm::vec4(Linear(draw.color), draw.color.a);
        data.receive = draw.receiveShadows ? 1.0f : 0.0f;
        if (&draw == groundDraw) {
            groundData = data;
            groundCasts = casts;
            continue;
        }
        if (ground && visible) {
            const auto [low, high] = WorldBox(mesh, draw.model);
            if (low.y < ground->height - kGroundSlack)
                (opaque && ground->HoldsBox(low, high) ? cutAtGround : belowGround) = true;
        }

        if (!opaque) {
            // Blended meshes are drawn one by one, furthest first, except that a run of one mesh
            // is one draw: they keep their whole mesh (the cull drops the far faces just the
            // same), as a variant per octant would split the runs, and a software renderer pays
            // more for a draw than for the few faces it culls.
            if (visible) transparent.push_back({glm::length(centre - cameraPos), index, data});
            continue;
        }
        const float viewHeight =
            cam.orthographic ? cam.orthographicSize : glm::length(centre - cameraPos) * tanHalfFov;
        const bool wide = visible && radius >= viewHeight;
        if (index < kPrimitiveTypeCount && meshes[kCoarseMeshes + index].vertexCount > 0) {
            if (radius < roughRadiusPerViewHeight * viewHeight)
                index += kRoughMeshes;
            else if (radius < coarseRadiusPerViewHeight * viewHeight)
                index += kCoarseMeshes;
        }
        // The shadow map draws both faces: what casts keeps the whole mesh, and shares its range.
        if (visible && !casts && !wide) index = FacingMesh(index, draw.model, cam.orthographic);
        MeshBucket& bucket = buckets[static_cast<size_t>(index) + (wide ? meshes.size() : 0)];
        if (!visible)
            bucket.shadowOnly.push_back(data);
        else if (casts)
            bucket.visibleCasters.push_back(data);
        else
            bucket.visibleOthers.push_back(data);
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    if (ground) {
        const float floor = ground->height - kGroundSlack;
        for (const DebugLine& line : frame.lines) belowGround |= std::min(line.from.y, line.to.y) < floor;
        // A particle is a square facing the camera: half its diagonal reaches down at most.
        for (const Particle& p : frame.particles) belowGround |= p.position.y - 0.71f * p.size < floor;
        groundFirst = !belowGround;
        MeshBucket& bucket = groundFirst ? buckets.back() : buckets[meshes.size() + kPlane];
        (groundCasts ? bucket.visibleCasters : bucket.visibleOthers).push_back(groundData);
    } else {
        groundFirst = false;
    }
    clipAtGround = groundFirst && cutAtGround;
    groundHeight = groundFirst ? ground->height : 0.0f;
    stats.groundWithoutDepth = groundFirst;

    // One buffer per frame: per mesh [shadow only | visible casters | visible others], so the
    // shadow pass and the main pass each draw one contiguous range; transparent runs follow.
    upload.clear();
    shadowRanges.clear();
    opaqueRanges.clear();
    transparentRanges.clear();
    shadowKey.assign(&lightViewProj[0][0], &lightViewProj[0][0] + 16);
    stats.meshInstances = 0;
    stats.shadowCasters = 0;
    wideRanges = 0;
    for (size_t slot = 0; slot < buckets.size(); ++slot) {
        // The ground's bucket is laid out first, then the view-filling ones (which sit after the
        // others), then the rest.
        const size_t bucketIndex =
            slot == 0 ? buckets.size() - 1 : (slot - 1 + meshes.size()) % (buckets.size() - 1);
        const int m = slot == 0 ? kPlane : static_cast<int>(bucketIndex % meshes.size());
        const MeshBucket& b = buckets[bucketIndex];
        const GLintptr base = static_cast<GLintptr>(upload.size() * sizeof(InstanceData));
        upload.insert(upload.end(), b.shadowOnly.begin(), b.shadowOnly.end());
        upload.insert(upload.end(), b.visibleCasters.begin(), b.visibleCasters.end());
        upload.insert(upload.end(), b.visibleOthers.begin(), b.visibleOthers.end());
        const GLsizei casters = static_cast<GLsizei>(b.shadowOnly.size() + b.visibleCasters.size());
        const GLsizei visible = static_cast<GLsizei>(b.visibleCasters.size() + b.visibleOthers.size());
        if (casters > 0) {
            shadowRanges.push_back({m, base, casters});
            shadowKey.push_back(static_cast<float>(bucketIndex));
            shadowKey.push_back(static_cast<float>(casters));
            for (const auto* list : {&b.shadowOnly, &b.visibleCasters})
                for (const InstanceData& d : *list)
                    shadowKey.insert(shadowKey.end(), &d.model[0][0], &d.model[0][0] + 16);
        }
        if (visible > 0) {
            opaqueRanges.push_back({m, base + static_cast<GLintptr>(b.shadowOnly.size() * sizeof(InstanceData)),
                                    visible});
            if (slot <= meshes.size()) wideRanges = opaqueRanges.size();
        }
        stats.meshInstances += visible;
        stats.shadowCasters += casters;
    }
    for (const Transparent& t : transparent) {
        const GLintptr offset = static_cast<GLintptr>(upload.size() * sizeof(InstanceData));
        upload.push_back(t.data);
        if (!transparentRanges.empty() && transparentRanges.back().mesh == t.mesh)
            ++transparentRanges.back().count;
        else
            transparentRanges.push_back({t.mesh, offset, 1});
    }
    stats.meshInstances += static_cast<int>(transparent.size());
    if (upload.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.size() * sizeof(InstanceData)),
                 upload.data(), GL_STREAM_DRAW);
}

// ---------------------------------------------------------------------------------------------
// 4. Passes
// ---------------------------------------------------------------------------------------------

// The map from the last frame still holds when the sun and every caster stayed where they were
// (a level at rest, a paused game): drawing it again would give the same texels.
bool Renderer::Impl::ShadowMapCurrent() {
    if (shadowKey == drawnShadowKey) return true;
    drawnShadowKey.swap(shadowKey);
    return false;
}

void Renderer::Impl::ShadowPass() {
    if (ShadowMapCurrent()) return;
    stats.shadowMapDrawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (shadowRanges.empty()) return;
    // Both faces: single-sided planes and quads cast too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadowProgram.Use();
    glUniformMatrix4fv(shadowProgram.Uniform("uLightViewProj"), 1, GL_FALSE, &lightViewProj[0][0]);
    for (const Range& r : shadowRanges) {
        const MeshGpu& mesh = meshes[r.mesh];
        DrawInstances(mesh, mesh.sharedCorners, r.offset, r.count);  // depth alone: positions
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Impl::SkyPass(const RenderFrame& frame) {
    if (!skyFbo) return;  // the cleared horizon colour stands in
    // At the far plane behind the opaque meshes: only the pixels they left at the cleared depth
    // run the sky's shader.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram.Use();
    // An orthographic camera still sees the sky through its field of view.
    const glm::mat4 lens = frame.camera.orthographic
                               ? glm::perspectiveLH_NO(glm::radians(std::clamp(frame.camera.fieldOfView, 1.0f, 179.0f)),
                                                       aspect, 0.1f, 10.0f)
                               : projection;
    const glm::mat4 turnAndLens = lens * glm::mat4(glm::mat3(view));
    glUniformMatrix4fv(skyProgram.Uniform("uViewRotationProj"), 1, GL_FALSE, &turnAndLens[0][0]);
    glUniform1f(skyProgram.Uniform("uTurn"), frame.skyRotation / 360.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, skyTexture);
    glUniform1i(skyProgram.Uniform("uSky"), 0);
    // Most of the dome is beside, above or behind the view, and a software renderer pays for
    // clipping each triangle it is given. A cell whose four corners all lie outside one side of
    // the view is wholly outside it (the cell lies within its corners' hull).
    glBindVertexArray(skyVao);
    if (options.skyInViewOnly) {
        std::array<glm::vec4, std::size(kSkyRings) * (kSkyColumns + 1)> clip{};
        for (size_t i = 0; i < skyDirections.size() && i < clip.size(); ++i)
            clip[i] = turnAndLens * glm::vec4(skyDirections[i], 1.0f);
        // Per corner, one bit per side it lies beyond: left, right, below, above.
        std::array<uint8_t, clip.size()> beyond{};
        for (size_t i = 0; i < clip.size(); ++i) {
            const glm::vec4& p = clip[i];
            const float margin = 1e-3f * (std::abs(p.w) + 1.0f);  // rounding keeps the cell
            beyond[i] = static_cast<uint8_t>((p.x + p.w < -margin) | (p.w - p.x < -margin) << 1 |
                                             (p.y + p.w < -margin) << 2 | (p.w - p.y < -margin) << 3);
        }
        shownScratch.clear();
        for (size_t cell = 0; cell + 6 <= skyCells.size(); cell += 6) {
            const uint16_t* q = &skyCells[cell];  // corners q[0], q[1], q[2], q[5]
            if (beyond[q[0]] & beyond[q[1]] & beyond[q[2]] & beyond[q[5]]) continue;
            shownScratch.insert(shownScratch.end(), q, q + 6);
        }
        if (shownScratch != skyShown) {
            skyShown.swap(shownScratch);
            skyIndexCount = static_cast<GLsizei>(skyShown.size());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyShown.size() * sizeof(uint16_t)),
                         skyShown.data(), GL_STREAM_DRAW);
        }
    }
    if (skyIndexCount == 0) return;
    stats.skyTriangles = skyIndexCount / 3;
    glDrawElements(GL_TRIANGLES, skyIndexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
}

void Renderer::Impl::MeshPass(const RenderFrame& frame, const std::vector<Range>& ranges, size_t flushAfter,
                              bool firstWithoutDepth) {
    if (ranges.empty()) return;
    // A parallel projection has w = 1 and a window depth linear in the view's: z_ndc = m22 z + m32.
    const bool parallel = projection[2][3] == 0.0f;
    const GlProgram* variant = MeshProgram(!shadowsOn ? 0 : quality.shadowTaps >= 4 ? 4 : 1, parallel);
    if (!variant) return;
    const GlProgram& program = *variant;
    program.Use();
    // Some drivers cut at a written clip distance whether or not it is enabled: by default it
    // never cuts. It stays enabled through the pass, so that cutting at the ground is a uniform's
    // change: a software renderer compiles its vertex stage again for each set of enabled clip
    // distances (with its shader cache empty, each about a tenth of what a start does).
    const GLint groundUniform = program.Uniform("uGroundHeight");
    glUniform1f(groundUniform, -std::numeric_limits<float>::max());
    glEnable(GL_CLIP_DISTANCE0);
    const Color horizon = frame.horizonColor.a > 0 ? frame.horizonColor : frame.skyColor;
    const float intensity = std::max(frame.light.intensity, 0.0f);
    const glm::vec3 lightColor = Linear(frame.light.color) * intensity;
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    if (parallel) {
        const glm::vec2 depthFromWindow((-1.0f - projection[3][2]) / projection[2][2], 2.0f / projection[2][2]);
        glUniform2fv(program.Uniform("uDepthFromWindow"), 1, &depthFromWindow[0]);
    }
    const glm::vec3 toLight = -lightDir;
    glUniform3fv(program.Uniform("uToLight"), 1, &toLight[0]);
    const glm::vec3 awayFromSun = glm::normalize(glm::vec3(-toLight.x, 0.001f, -toLight.z));
    glUniform3fv(program.Uniform("uAwayFromSun"), 1, &awayFromSun[0]);
    glUniform3fv(program.Uniform("uLightColor"), 1, &lightColor[0]);
    const glm::vec3 ambient = Linear(frame.ambientColor);
    glUniform3fv(program.Uniform("uAmbient"), 1, &ambient[0]);
    const glm::vec3 fog(horizon.r, horizon.g, horizon.b);
    glUniform3fv(program.Uniform("uFogColor"), 1, &fog[0]);
    const float density = std::max(frame.fogDensity, 0.0f);
    glUniform1f(program.Uniform("uFogScale"), density * density * 1.44269504f);
    if (shadowsOn) {
        const glm::vec3 shadowScale(0.5f);
        const glm::mat4 shadowMatrix = glm::translate(glm::mat4(1.0f), shadowScale) *
                                       glm::scale(glm::mat4(1.0f), shadowScale) * lightViewProj;
        const float texelWorld = 2.0f * shadowRadius / static_cast<float>(shadowSize);
        glUniform1f(program.Uniform("uShadowStrength"), std::min(frame.light.shadowStrength, 1.0f));
        glUniformMatrix4fv(program.Uniform("uShadowMatrix"), 1, GL_FALSE, &shadowMatrix[0][0]);
        glUniform1f(program.Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize));
        glUniform1f(program.Uniform("uShadowNormalOffset"), texelWorld * 0.75f);
        glUniform1f(program.Uniform("uShadowBias"), 0.0004f);
        // Full shadow up to 85 % of the reach, none at the reach.
        const float fadeWidth = 0.15f * frame.shadowDistance;
        glUniform2f(program.Uniform("uShadowFade"), frame.shadowDistance / fadeWidth, 1.0f / fadeWidth);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glUniform1i(program.Uniform("uShadowMap"), 0);
    }
    for (size_t i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        const MeshGpu& mesh = meshes[r.mesh];
        if (firstWithoutDepth && i == 0) glDisable(GL_DEPTH_TEST);
        DrawInstances(mesh, shadowsOn || !options.shareCorners ? mesh.faceCorners : mesh.sharedCorners, r.offset,
                      r.count);
        if (firstWithoutDepth && i == 0) {
            glEnable(GL_DEPTH_TEST);
            if (clipAtGround) glUniform1f(groundUniform, groundHeight);
        }
        ++stats.drawCalls;
        stats.meshVertices += mesh.vertexCount * r.count;
        // The ground covers most of the picture: its pixels are shaded while the many small
        // meshes after it are still being transformed (a software renderer's stages are serial
        // within a flush).
        if (software && i + 1 == flushAfter && flushAfter < ranges.size()) glFlush();
    }
    glDisable(GL_CLIP_DISTANCE0);
}

void Renderer::Impl::LinePass(const RenderFrame& frame) {
    if (frame.lines.empty()) return;
    lineVertices.clear();
    for (const DebugLine& line : frame.lines) {
        lineVertices.push_back({line.from, Rgba(line.color)});
        lineVertices.push_back({line.to, Rgba(line.color)});
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    lineProgram.Use();
    glUniformMatrix4fv(lineProgram.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices.size() * sizeof(LineVertex)),
                 lineVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices.size()));
    ++stats.drawCalls;
}

void Renderer::Impl::ParticlePass(const RenderFrame& frame) {
    if (frame.particles.empty()) return;
    // Alpha-blended sprites back to front, then the additive ones, whose order does not matter.
    std::vector<std::pair<float, const Particle*>> alpha;
    particles.clear();
    for (const Particle& p : frame.particles)
        if (!p.additive) alpha.push_back({glm::dot(p.position - cameraPos, cameraForward), &p});
    std::sort(alpha.begin(), alpha.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, p] : alpha)
        particles.push_back({glm::vec4(p->position, p->size), Rgba(p->color)});
    const GLsizei alphaCount = static_cast<GLsizei>(particles.size());
    for (const Particle& p : frame.particles)
        if (p.additive) particles.push_back({glm::vec4(p.position, p.size), Rgba(p.color)});

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    particleProgram.Use();
    glUniformMatrix4fv(particleProgram.Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(particleProgram.Uniform("uRight"), 1, &cameraRight[0]);
    glUniform3fv(particleProgram.Uniform("uUp"), 1, &cameraUp[0]);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(ParticleInstance)),
                 particles.data(), GL_STREAM_DRAW);
    auto draw = [&](GLintptr first, GLsizei count) {
        if (count <= 0) return;
        const GLintptr offset = first * static_cast<GLintptr>(sizeof(ParticleInstance));
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>(offset));
        glVertexAttribPointer(
            2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
            reinterpret_cast<const void*>(offset + static_cast<GLintptr>(offsetof(ParticleInstance, color))));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
        ++stats.drawCalls;
    };
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    draw(0, alphaCount);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    draw(alphaCount, static_cast<GLsizei>(particles.size()) - alphaCount);
}

void Renderer::Impl::BeginUiUnit(int kind, GLuint texture) {
    uiUnits.push_back({kind, texture, uiClipped, uiScissor, glm::vec4(0.0f), static_cast<GLint>(uiVertices.size()), 0});
}

void Renderer::Impl::AddUiQuad(const glm::vec4& rect, const glm::vec4& uv, const UiVertex& common) {
    UiUnit& unit = uiUnits.back();
    // rect and uv: x0, y0, x1, y1
    unit.bounds = unit.count ? glm::vec4(glm::min(glm::vec2(unit.bounds), glm::vec2(rect)),
                                         glm::max(glm::vec2(unit.bounds.z, unit.bounds.w), glm::vec2(rect.z, rect.w)))
                             : rect;
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
        UiVertex v = common;
        const glm::vec2 c = corners[i];
        v.position = {glm::mix(rect.x, rect.z, c.x), glm::mix(rect.y, rect.w, c.y)};
        v.uv = {glm::mix(uv.x, uv.z, c.x), glm::mix(uv.y, uv.w, c.y)};
        v.local = c;
        uiVertices.push_back(v);
    }
    unit.count += 6;
    ++stats.uiQuads;
}

void Renderer::Impl::OrderUiUnits() {
    // A unit's layer is above every earlier unit it overlaps, one higher where that one is drawn
    // differently; drawing by (layer, batch, original order) then keeps every overlapping pair in
    // its order. Past this many units the pairwise test costs more than the draws it saves.
    constexpr size_t kMaxReorderedUnits = 1024;
    const size_t n = uiUnits.size();
    uiOrder.resize(n);
    for (size_t i = 0; i < n; ++i) uiOrder[i] = static_cast<int>(i);
    if (n > kMaxReorderedUnits) return;
    auto overlap = [](const glm::vec4& a, const glm::vec4& b) {
        return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
    };
    for (size_t i = 0; i < n; ++i) {
        UiUnit& unit = uiUnits[i];
        for (size_t j = 0; j < i; ++j) {
            const UiUnit& below = uiUnits[j];
            if (overlap(unit.bounds, below.bounds))
                unit.layer = std::max(unit.layer, below.layer + (unit.SameBatch(below) ? 0 : 1));
        }
    }
    std::stable_sort(uiOrder.begin(), uiOrder.end(), [&](int a, int b) {
        const UiUnit &ua = uiUnits[static_cast<size_t>(a)], &ub = uiUnits[static_cast<size_t>(b)];
        if (ua.layer != ub.layer) return ua.layer < ub.layer;
        return ua.BatchKey() < ub.BatchKey();
    });
}

void Renderer::Impl::UiPass(const RenderFrame& frame, int width, int height) {
    uiVertices.clear();
    uiUnits.clear();
    const float s = frame.uiScale > 0 ? frame.uiScale : 1.0f;
    for (const UiItem& item : frame.ui) {
        std::visit(
            [&](const auto& it) {
                uiClipped = it.clipped;
                if (it.clipped) {
                    const glm::vec2 low = glm::floor(glm::vec2(it.clip.x, it.clip.y) * s);
                    const glm::vec2 high = glm::ceil(glm::vec2(it.clip.x + it.clip.width, it.clip.y + it.clip.height) * s);
                    uiScissor = glm::ivec4(glm::ivec2(low), glm::max(glm::ivec2(high - low), glm::ivec2(0)));
                }
            },
            item);
        if (const UiImage* image = std::get_if<UiImage>(&item)) {
            if (image->rect.width <= 0 || image->rect.height <= 0 || image->color.a <= 0) continue;
            if (image->fillMethod != FillMethod::None && image->fillAmount <= 0) continue;
            UiVertex common{};
            common.color = Rgba(image->color);
            common.fill = {static_cast<float>(image->fillMethod), std::clamp(image->fillAmount, 0.0f, 1.0f),
                           static_cast<float>(image->fillOrigin), image->fillClockwise ? 1.0f : 0.0f};
            const float w = image->rect.width * s, h = image->rect.height * s;
            const float radius = std::min(image->cornerRadius * s, 0.5f * std::min(w, h));
            common.shape = {std::max(radius, 0.0f), w, h, 0.0f};
            const glm::vec4 rect(image->rect.x * s, image->rect.y * s, image->rect.x * s + w,
                                 image->rect.y * s + h);
            const glm::vec4 uv(image->uv.x, image->uv.y, image->uv.x + image->uv.width,
                               image->uv.y + image->uv.height);
            const GLuint texture = image->texture ? textures.Gl(image->texture) : textures.White();
            const bool picture = texture != textures.White();
            const bool fill = image->fillMethod != FillMethod::None;
            BeginUiUnit(fill ? (picture ? kUiFilledPicture : kUiFilledPanel) : (picture ? kUiPicture : kUiPanel),
                        picture ? texture : 0);
            AddUiQuad(rect, uv, common);
        } else if (const UiText* text = std::get_if<UiText>(&item)) {
            if (text->text.empty() || text->color.a <= 0 || !fonts.Available()) continue;
            glyphs.clear();
            fonts.Layout(*text, s, glyphs);
            if (glyphs.empty()) continue;
            UiVertex common{};
            common.color = Rgba(text->color);
            common.shape.w = 1.0f;
            BeginUiUnit(kUiText, 0);
            for (const GlyphQuad& g : glyphs) AddUiQuad({g.x0, g.y0, g.x1, g.y1}, {g.u0, g.v0, g.u1, g.v1}, common);
        }
    }
    if (uiVertices.empty()) return;
    OrderUiUnits();
    uiOrdered.clear();
    uiBatches.clear();
    for (int index : uiOrder) {
        const UiUnit& unit = uiUnits[static_cast<size_t>(index)];
        if (uiBatches.empty() || !unit.SameBatch(uiUnits[uiBatches.back().unit]))
            uiBatches.push_back({static_cast<size_t>(index), static_cast<GLint>(uiOrdered.size()), 0});
        uiOrdered.insert(uiOrdered.end(), uiVertices.begin() + unit.first, uiVertices.begin() + unit.first + unit.count);
        uiBatches.back().count += unit.count;
    }

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fonts.Available() ? fonts.Texture() : textures.White());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiOrdered.size() * sizeof(UiVertex)), uiOrdered.data(),
                 GL_STREAM_DRAW);
    const GlProgram* used = nullptr;
    for (const UiBatch& batch : uiBatches) {
        const UiUnit& unit = uiUnits[batch.unit];
        if (unit.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(unit.scissor.x, unit.scissor.y, unit.scissor.z, unit.scissor.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const GlProgram* program = UiProgram(unit.kind);
        if (!program) continue;
        if (program != used) {
            used = program;
            used->Use();
            glUniform2f(used->Uniform("uTargetSize"), static_cast<float>(width), static_cast<float>(height));
            glUniform1i(used->Uniform("uTexture"), 0);
            glUniform1i(used->Uniform("uGlyphs"), 1);
        }
        if (unit.texture) glBindTexture(GL_TEXTURE_2D, unit.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::Render(const RenderFrame& frame, int width, int height) {
    stats = RenderStats{};
    if (!ready || width <= 0 || height <= 0) return;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    fonts.BeginFrame();

    const Color horizon = frame.horizonColor.a > 0 ? frame.horizonColor : frame.skyColor;
    // A scaled-down 3D view costs fewer pixels to shade (software rendering); the UI stays sharp.
    int sceneW = width, sceneH = height;
    bool scaled = frame.drawScene && frame.sceneScale > 0.0f && frame.sceneScale < 0.999f;
    if (scaled) {
        sceneW = std::max(1, static_cast<int>(std::lround(width * frame.sceneScale)));
        sceneH = std::max(1, static_cast<int>(std::lround(height * frame.sceneScale)));
        scaled = EnsureSceneTarget(sceneW, sceneH);
        if (!scaled) sceneW = width, sceneH = height;
    }
    if (frame.drawScene) {
        SetupCamera(frame, sceneW, sceneH);
        BuildInstances(frame);
        if (shadowsOn) ShadowPass();
        BakeSky(frame);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo : static_cast<GLuint>(target));
    glViewport(0, 0, sceneW, sceneH);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const Color clear = frame.drawScene ? horizon : frame.skyColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // The horizon colour is also the sky below the horizon (see kSkyRings).
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (frame.drawScene) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Left-handed world with GL's window space: outward-facing triangles appear clockwise.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        MeshPass(frame, opaqueRanges, wideRanges, groundFirst);
        SkyPass(frame);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        LinePass(frame);
        if (!transparentRanges.empty()) {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glEnable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            MeshPass(frame, transparentRanges);
        }
        ParticlePass(frame);
    }
    if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, width, height);
        PresentScene();
    }
    UiPass(frame, width, height);

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    stats.glyphsRasterised = fonts.RasterisedThisFrame();
}

// ---------------------------------------------------------------------------------------------
// 5. Off-screen images and PNG files
// ---------------------------------------------------------------------------------------------

void Renderer::Impl::ReleaseOffscreen() {
    if (offscreenFbo) glDeleteFramebuffers(1, &offscreenFbo);
    if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
    const GLuint renderbuffers[] = {offscreenColor, offscreenDepth, resolveColor};
    glDeleteRenderbuffers(3, renderbuffers);
    offscreenFbo = resolveFbo = offscreenColor = offscreenDepth = resolveColor = 0;
    offscreenWidth = offscreenHeight = offscreenSamples = 0;
}

bool Renderer::Impl::EnsureOffscreen(int width, int height, int samples) {
    if (offscreenFbo && width == offscreenWidth && height == offscreenHeight && samples == offscreenSamples)
        return true;
    ReleaseOffscreen();
    while (glGetError() != GL_NO_ERROR) {
    }
    // The scene is drawn into offscreenFbo. With multisampling it is then resolved into
    // resolveFbo, which is read back; without, offscreenFbo holds the single-sample colour itself.
    auto storage = [&](GLuint& rb, GLenum format, int sampleCount) {
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, format, width, height);
    };
    storage(resolveColor, GL_RGBA8, 0);
    storage(offscreenDepth, GL_DEPTH24_STENCIL8, samples);
    if (samples > 0) storage(offscreenColor, GL_RGBA8, samples);
    glGenFramebuffers(1, &offscreenFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              samples > 0 ? offscreenColor : resolveColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, offscreenDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples > 0) {
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete || glGetError() != GL_NO_ERROR) {
        ReleaseOffscreen();
        return false;
    }
    offscreenWidth = width;
    offscreenHeight = height;
    offscreenSamples = samples;
    return true;
}

bool Renderer::Impl::EnsureSceneTarget(int width, int height) {
    if (sceneTargetFailed) return false;
    if (sceneFbo && width == sceneWidth && height == sceneHeight) return true;
    ReleaseSceneTarget();
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &sceneColor);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        Debug::LogWarning("Renderer: the scaled scene target is not usable; drawing the scene at full size");
        ReleaseSceneTarget();
        sceneTargetFailed = true;
        return false;
    }
    sceneWidth = width;
    sceneHeight = height;
    return true;
}

void Renderer::Impl::ReleaseSceneTarget() {
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColor) glDeleteTextures(1, &sceneColor);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    sceneFbo = sceneColor = sceneDepth = 0;
    sceneWidth = sceneHeight = 0;
}

void Renderer::Impl::PresentScene() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    presentProgram.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glUniform1i(presentProgram.Uniform("uScene"), 0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// ---------------------------------------------------------------------------------------------
// 6. Public API
// ---------------------------------------------------------------------------------------------

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(const RendererOptions& options) {
    if (impl_->ready) return true;
    if (impl_->hasGlObjects) return false;  // a failed Init is not retried on half-made objects
    // Every GL call without a current context would abort inside the loader.
    if (!SDL_GL_GetCurrentContext()) {
        Debug::LogError("Renderer: there is no current OpenGL context (create the Window first)");
        return false;
    }
    impl_->hasGlObjects = true;
    impl_->options = options;
    impl_->software = SoftwareRenderer();
    impl_->baseInstance = options.firstInstanceByDriver &&
                          (epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance"));
    impl_->ready = impl_->Init();
    return impl_->ready;
}

bool Renderer::IsReady() const {
    return impl_->ready;
}

RenderQuality RenderQuality::ForLevel(int level) {
    RenderQuality q;
    switch (std::clamp(level, 0, 2)) {
        case 0:
            q.shadowMapSize = 0;
            q.shadowTaps = 1;
            q.coarseBelowPixels = std::numeric_limits<float>::infinity();
            q.roughBelowPixels = 40.0f;
            break;
        case 1:
            q.shadowMapSize = 1024;
            q.shadowTaps = 1;
            break;
        default:
            break;
    }
    return q;
}

void Renderer::SetQuality(const RenderQuality& quality) {
    if (quality == impl_->quality) return;
    impl_->quality = quality;
    if (impl_->ready) impl_->EnsureShadowMap(quality.shadowMapSize);
}

const RenderQuality& Renderer::Quality() const {
    return impl_->quality;
}

void Renderer::Render(const RenderFrame& frame, int width, int height) {
    impl_->Render(frame, width, height);
}

bool Renderer::RenderToImage(const RenderFrame& frame, int width, int height, std::vector<uint8_t>& rgba) {
    rgba.clear();
    if (!impl_->ready) {
        Debug::LogError("Renderer: cannot render an image before Init succeeded");
        return false;
    }
    GLint maxSize = 0, maxViewport[2] = {0, 0}, maxSamples = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int limit = std::min(
        {static_cast<int>(maxSize), static_cast<int>(maxViewport[0]), static_cast<int>(maxViewport[1])});
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        Debug::LogError("Renderer: cannot render a " + std::to_string(width) + "x" + std::to_string(height) +
                        " image; sizes from 1 to " + std::to_string(limit) + " pixels are possible");
        return false;
    }
    const long pixels = static_cast<long>(width) * height;
    int samples = std::min(impl_->options.offscreenMsaaSamples, static_cast<int>(maxSamples));
    if (samples < 0 || pixels > kMaxMsaaPixels) samples = 0;

    GLint previousDraw = 0, previousRead = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    if (!impl_->EnsureOffscreen(width, height, samples) &&
        (samples == 0 || !impl_->EnsureOffscreen(width, height, 0))) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
        Debug::LogError("Renderer: the driver cannot make a " + std::to_string(width) + "x" +
                        std::to_string(height) + " off-screen target");
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->offscreenFbo);
    impl_->Render(frame, width, height);
    GLuint readFbo = impl_->offscreenFbo;
    if (impl_->offscreenSamples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->offscreenFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl_->resolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        readFbo = impl_->resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(pixels) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    if (pixels > kKeepOffscreenPixels) impl_->ReleaseOffscreen();
    return true;
}

int Renderer::LoadTexture(const std::string& path) {
    if (!impl_->ready) {
        Debug::LogError("Texture '" + path + "' cannot be loaded: the renderer is not initialised");
        return 0;
    }
    return impl_->textures.Load(path);
}

int Renderer::CreateTexture(int width, int height, const std::vector<uint8_t>& rgba) {
    return impl_->ready ? impl_->textures.Create(width, height, rgba) : 0;
}

void Renderer::ReleaseTexture(int id) {
    if (impl_->ready) impl_->textures.Release(id);
}

glm::ivec2 Renderer::TextureSize(int id) const {
    return impl_->textures.Size(id);
}

int Renderer::CreateMesh(const std::vector<Vector3>& positions, const std::vector<uint32_t>& indices) {
    if (!impl_->ready) return 0;
    MeshData data = PrimitiveMesh::FromTriangles(positions, indices);
    if (data.vertices.empty()) {
        Debug::LogError("Renderer: a mesh of " + std::to_string(positions.size()) + " positions and " +
                        std::to_string(indices.size()) + " indices has no usable triangle");
        return 0;
    }
    impl_->meshes.emplace_back();
    impl_->UploadMesh(impl_->meshes.back(), data);
    return static_cast<int>(impl_->meshes.size()) - Impl::kCustomMeshes;
}

Vector2 Renderer::MeasureText(const std::string& text, float fontSize, bool bold, float maxWidth,
                              float lineSpacing) {
    if (!impl_->ready) return {0, 0};
    return impl_->fonts.Measure(text, fontSize, bold, maxWidth, lineSpacing);
}

const RenderStats& Renderer::Stats() const {
    return impl_->stats;
}

bool Renderer::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Debug::LogError("Screenshot '" + path + "': " + std::to_string(rgba.size()) +
                        " bytes do not make a " + std::to_string(width) + "x" + std::to_string(height) +
                        " RGBA image");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("Screenshot '" + path + "' cannot be written (missing folder or no permission?)");
        return false;
    }
    return true;
}

}  // namespace platform
