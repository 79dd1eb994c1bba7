/*
 * Draws small scenes off screen and checks the renderer by the pixels that come back and by the
 * counters in its Stats. A test fills a RenderFrame, often from a helper, and passes it to the
 * fixture's Draw, which returns RGBA8 rows from top to bottom; UI rects and WorldToScreenPoint
 * count y from the bottom, so the checks flip it. Each test gets its own window and renderer, but
 * textures, glyphs, the shadow map and the quality carry over between draws inside one test, and
 * several tests depend on that order of draws.
 */
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include "platform/core/Debug.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderTestSupport.h"

namespace platform::rendertest {
namespace {

// Per process, so test runs from several build folders at once do not share files.
std::string TempPath(const std::string& name) {
    // Only builds the name. The suffix is .png even where a test puts something else in the file,
    // and a test that creates the file removes it itself.
    return ::testing::TempDir() + name + "_" + std::to_string(getpid()) + ".png";
}

// Counts error lines only, so a warning that names the same file does not satisfy a test. Callers
// compare with 1 to show that a problem is reported, and reported once.
int ErrorsMentioning(const LogCapture& log, const std::string& what) {
    int n = 0;
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error && line.text.find(what) != std::string::npos) ++n;
    return n;
}

// A grey level plane 40 m across at height 0.
MeshDraw WideGround() {
    // Scale 4 gives 40 m, so the ground ends 20 m from the origin on each side. The ground test
    // relies on this when it puts a box at z = 25 to have it past the edge.
    return Mesh(PrimitiveType::Plane, Trs({0, 0, 0}, Quaternion(1, 0, 0, 0), Vector3(4)), Color(0.6f, 0.6f, 0.6f));
}

// Pixels of two same-size images whose colours differ by more than `by` in some channel.
int PixelsDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h, int by) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba8 p = PixelAt(a, w, x, y), q = PixelAt(b, w, x, y);
            // Takes the largest channel difference and ignores alpha. The comparison is strict:
            // with `by` 24 a difference of 25 counts and 24 does not, and with 0 a single step in
            // one channel is enough.
            n += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > by;
        }
    return n;
}

// A grey ground, a red box in the middle of the view and a label in the bottom-left corner.
RenderFrame BasicFrame() {
    RenderFrame frame;
    frame.camera = LookAt({0, 3, -6}, {0, 0.5f, 0});
    frame.meshes.push_back(Mesh(PrimitiveType::Plane, Trs({0, 0, 0}), Color(0.6f, 0.6f, 0.6f)));
    // The unit box stands on the ground with its centre where the camera looks, so it covers the
    // middle pixel that the tests sample.
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({0, 0.5f, 0}), Color(0.9f, 0.1f, 0.1f)));
    UiText label;
    label.text = "Level 3";
    label.fontSize = 24;
    // In a 240-row image this rect covers columns 10 to 159 and rows 190 to 229. Tests that look
    // for the label repeat these numbers, and one reaches it as ui[0], so changes here must be
    // carried over to them.
    label.rect = {10, 10, 150, 40};
    label.alignment = TextAlignment::MiddleLeft;
    label.color = Color::Black();
    frame.ui.push_back(label);
    return frame;
}

// A black scene for UI checks: no meshes, no sky gradient.
RenderFrame UiOnlyFrame() {
    RenderFrame frame;
    // With the scene off, what the tests find on the black background comes from the UI, so a
    // simple brightness threshold tells drawn from not drawn.
    frame.drawScene = false;
    frame.skyColor = Color::Black();
    return frame;
}

// Centre of the pixels where `pick` holds, in image coordinates; (-1, -1) when none.
template <class Pick>
glm::vec2 Centroid(const std::vector<uint8_t>& image, int w, int h, Pick pick) {
    glm::vec2 sum(0);
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pick(PixelAt(image, w, x, y))) sum += glm::vec2(x, y), ++n;
    // Pixel coordinates are not negative, so -1 cannot be mistaken for a real centre. Callers
    // assert x >= 0 first, which turns an empty picture into a clear failure instead of a wrong
    // position.
    return n ? sum / static_cast<float>(n) : glm::vec2(-1);
}

TEST(WindowTest, UnavailableVideoGivesNullAndAReason) {
    // This changes the environment of the whole test process. GlRenderTest::SetUp sets the
    // variable again, with overwriting on, so the order in which the tests run does not matter.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(Window::Create(WindowOptions{}, &error), nullptr);
    EXPECT_NE(error.find("video is not available"), std::string::npos) << error;
    EXPECT_EQ(Window::Create(WindowOptions{}), nullptr);  // no error string wanted: still no crash
}

TEST(RendererWithoutContextTest, RefusesToInitAndDrawsNothing) {
    LogCapture log;
    {
        // No window is made here, so Init finds no current context. The inner block ends the
        // renderer's life while the log still captures, which also runs the destructor of a
        // renderer that was not initialised. LoadTexture gives 0 in this state, unlike the
        // non-zero id that a ready renderer returns for a missing file.
        Renderer renderer;
        EXPECT_FALSE(renderer.Init());
        EXPECT_FALSE(renderer.IsReady());
        std::vector<uint8_t> image;
        EXPECT_FALSE(renderer.RenderToImage(RenderFrame{}, 16, 16, image));
        renderer.Render(RenderFrame{}, 16, 16);
        EXPECT_EQ(renderer.LoadTexture("/nonexistent/crate.png"), 0);
    }
    // Init is the first call, so its complaint has to be the first captured line; a call that logs
    // placed before it would break the check on Lines()[0].
    ASSERT_GE(log.Errors(), 1);
    EXPECT_NE(log.Lines()[0].text.find("no current OpenGL context"), std::string::npos)
        << log.Lines()[0].text;
}

TEST_F(GlRenderTest, BasicFrameShowsTheBoxAndTheLabelAndSurvivesAPngRoundTrip) {
    const int w = 320, h = 240;
    const RenderFrame frame = BasicFrame();
    const std::vector<uint8_t> image = Draw(frame, w, h);
    ASSERT_EQ(image.size(), static_cast<size_t>(w * h * 4));

    const Rgba8 centre = PixelAt(image, w, w / 2, h / 2);
    EXPECT_GT(centre.r, 80);
    // Ratios between the channels show that the pixel is the red box without fixing the exact
    // shade, which depends on the lighting.
    EXPECT_GT(centre.r, 2 * centre.g);
    EXPECT_GT(centre.r, 2 * centre.b);
    EXPECT_EQ(centre.a, 255);

    // The label changes pixels inside its rect (UI y counts from the bottom) and nowhere else.
    RenderFrame unlabelled = frame;
    // The same scene without its label is the baseline, so the differences counted below can only
    // come from the text.
    unlabelled.ui.clear();
    const std::vector<uint8_t> plain = Draw(unlabelled, w, h);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba8 a = PixelAt(image, w, x, y), b = PixelAt(plain, w, x, y);
            // Differences under 60, summed over three channels, are not counted, so the faintest
            // edge pixels of the glyphs do not decide the result.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60) continue;
            const bool inRect = x >= 10 && x < 160 && y >= h - 50 && y < h - 10;
            // The conditional yields one of the two counters itself, and the increment applies to
            // that one.
            ++(inRect ? inside : outside);
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);

    const std::string path = TempPath("railsite_render_basic");
    ASSERT_TRUE(Renderer::WritePng(path, w, h, image));
    int readW = 0, readH = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the index below can use
    // 4 bytes per pixel. For 320 by 240 the centre pixel starts at (120 * 320 + 160) * 4 = 154240.
    // PNG is lossless, so its red value must match exactly.
    unsigned char* read = stbi_load(path.c_str(), &readW, &readH, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(readW, w);
    EXPECT_EQ(readH, h);
    EXPECT_EQ(read[(static_cast<size_t>(h / 2) * w + w / 2) * 4], centre.r);
    // The pixels belong to stb_image's allocation and have to go back through its own free
    // function.
    stbi_image_free(read);
    std::remove(path.c_str());
}

TEST_F(GlRenderTest, AScaledDownSceneLooksTheSameFromAfarAndKeepsTheUiSharp) {
    const int w = 320, h = 240;
    const RenderFrame full = BasicFrame();
    RenderFrame scaled = full;
    // Only the scaled copy changes, so both pictures come from the same camera, meshes and label.
    scaled.sceneScale = 0.5f;
    const std::vector<uint8_t> a = Draw(full, w, h), b = Draw(scaled, w, h);
    ASSERT_EQ(b.size(), a.size());
    // The box and the sky agree away from the edges; the label is drawn at the full size either way.
    for (auto [x, y] : {std::pair{w / 2, h / 2}, std::pair{w / 2, 20}, std::pair{300, 200}}) {
        const Rgba8 p = PixelAt(a, w, x, y), q = PixelAt(b, w, x, y);
        // The three channel differences are added up and must stay below 24. The points lie inside
        // flat areas, because edges may move when the scene is enlarged from half the size.
        EXPECT_LT(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 24) << x << "," << y;
    }
    int labelDiffers = 0;
    for (int y = h - 50; y < h - 10; ++y)
        for (int x = 10; x < 160; ++x) {
            const Rgba8 p = PixelAt(a, w, x, y), q = PixelAt(b, w, x, y);
            // A label enlarged along with the scene would be soft at its edges and change many of
            // the 6000 pixels in its rect. Fewer than 30 strong changes in red mean it was drawn
            // at full size.
            labelDiffers += std::abs(p.r - q.r) > 60;
        }
    EXPECT_LT(labelDiffers, 30);
}

TEST_F(GlRenderTest, SkyFollowsItsColoursCloudsAndRotation) {
    const int w = 160, h = 120;
    RenderFrame frame;
    frame.camera = LookAt({0, 0, 0}, {0, 0, 1});  // half sky, half below the horizon
    frame.skyColor = Color(0.1f, 0.3f, 0.9f);
    frame.horizonColor = Color(0.9f, 0.8f, 0.7f);
    frame.cloudCover = 0;
    // Counts pixels, not the amount of change: a pixel adds 1 when its red and blue differences
    // together exceed 12. Green is left out.
    auto difference = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 4) n += std::abs(a[i] - b[i]) + std::abs(a[i + 2] - b[i + 2]) > 12;
        return n;
    };
    const std::vector<uint8_t> clear = Draw(frame, w, h);
    // The camera looks level, so the horizon crosses the middle of the image; row 2 is well up in
    // the sky and row h - 2 well below the horizon.
    const Rgba8 overhead = PixelAt(clear, w, w / 2, 2), below = PixelAt(clear, w, w / 2, h - 2);
    EXPECT_GT(overhead.b, overhead.r + 60);  // towards the zenith colour
    // The expected values are the horizon colour in bytes: 0.9 * 255 is about 230 and 0.7 * 255
    // about 179.
    EXPECT_NEAR(below.r, 230, 4);            // the horizon colour under the horizon
    EXPECT_NEAR(below.b, 179, 4);

    // New colours paint the picture again.
    frame.skyColor = Color(0.9f, 0.1f, 0.1f);
    // The camera has not changed since the last draw, so a sky kept from that frame without a
    // check of its colours would still be blue here.
    const Rgba8 red = PixelAt(Draw(frame, w, h), w, w / 2, 2);
    EXPECT_GT(red.r, red.b + 60);

    // Clouds turn with the sky: a whole turn brings them back.
    frame.skyColor = Color(0.1f, 0.3f, 0.9f);
    frame.cloudCover = 0.7f;
    // This picture at rotation 0 is the reference for both turns below: 40 degrees must visibly
    // move the clouds, and 360 must give nearly the same pixels again, with a few allowed for
    // rounding.
    const std::vector<uint8_t> cloudy = Draw(frame, w, h);
    EXPECT_GT(difference(cloudy, clear), 200);
    frame.skyRotation = 40;
    EXPECT_GT(difference(Draw(frame, w, h), cloudy), 200);
    frame.skyRotation = 360;
    EXPECT_LT(difference(Draw(frame, w, h), cloudy), 10);
}

TEST_F(GlRenderTest, FlippedAndStretchedMeshesAreLitLikeTheirShape) {
    const int w = 160, h = 120;
    RenderFrame frame;
    frame.camera = LookAt({2, 3, -4}, {0, 0.5f, 0});
    frame.light.direction = {0.3f, -1, 0.5f};
    // Shadows and fog are off so that the shade of a face depends on its normal and not on its
    // place in the scene.
    frame.light.shadowStrength = 0;
    frame.fogDensity = 0;
    const Color grey(0.7f, 0.7f, 0.7f);
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({0, 0.5f, 0}, Quaternion(1, 0, 0, 0), {1, 1, 1}), grey));
    const std::vector<uint8_t> plain = Draw(frame, w, h);
    // Flipped on two axes it is the same box turned half round: its faces still face out.
    frame.meshes[0].model = Trs({0, 0.5f, 0}, Quaternion(1, 0, 0, 0), {1, -1, -1});
    // Two negative scales multiply to a positive determinant, so the winding is kept and the
    // result equals a half turn about x. A box looks the same after that turn, so the picture
    // should too.
    const std::vector<uint8_t> flipped = Draw(frame, w, h);
    int differ = 0;
    // One channel is enough here, since the box is grey and its faces differ in brightness, not in
    // hue.
    for (size_t i = 0; i < plain.size(); i += 4) differ += std::abs(plain[i] - flipped[i]) > 8;
    EXPECT_LT(differ, 20);
    // A slanted body stretched by its model matrix is lit as the same body built stretched: its
    // faces turn as the stretch turns them, not as the matrix turns directions.
    const Vector3 stretch(2.5f, 0.6f, 1.4f);
    // Builds the body with the scale already applied to its corners. The mesh gets points and
    // indices but no normals, so the winding is what tells its outside from its inside.
    auto tetrahedron = [&](const Vector3& scale) {
        const std::vector<Vector3> points = {Vector3(-0.5f, 0, -0.5f) * scale, Vector3(0.7f, 0, -0.3f) * scale,
                                             Vector3(-0.2f, 0, 0.8f) * scale, Vector3(0, 1.2f, 0) * scale};
        std::vector<uint32_t> indices;
        for (uint32_t face = 0; face < 4; ++face) {
            // Face n is made of the three corners other than n: face 0 gets 1, 2 and 3, and face 3
            // gets 0, 1 and 2.
            uint32_t a = (face + 1) % 4, b = (face + 2) % 4, c = (face + 3) % 4;
            // Wound so the face looks away from the corner it leaves out.
            if (glm::dot(glm::cross(points[b] - points[a], points[c] - points[a]), points[a] - points[face]) < 0)
                std::swap(b, c);
            indices.insert(indices.end(), {a, b, c});
        }
        return renderer_->CreateMesh(points, indices);
    };
    frame.meshes[0].mesh = tetrahedron(Vector3(1));
    // The stretch differs per axis, which is where normals and directions part. A normal along (1,
    // 1, 0) must become (1 / 2.5, 1 / 0.6, 0), about (0.4, 1.67, 0); multiplied like a direction
    // it would be (2.5, 0.6, 0) and the face would be lit from the wrong side.
    frame.meshes[0].model = Trs({0, 0.3f, 0}, Quaternion(1, 0, 0, 0), stretch);
    const std::vector<uint8_t> byMatrix = Draw(frame, w, h);
    // The created mesh takes the place of the box primitive, and the matrix now only moves it, so
    // the normals need no correction. That makes this picture the reference for the one before.
    frame.meshes[0].mesh = tetrahedron(stretch);
    frame.meshes[0].model = Trs({0, 0.3f, 0});
    const std::vector<uint8_t> built = Draw(frame, w, h);
    int lit = 0, wrong = 0;
    for (size_t i = 0; i < built.size(); i += 4) {
        // The top-left pixel of the first picture stands for the background; pixels that differ
        // from it are counted so that two empty pictures cannot pass as equal.
        lit += built[i] != plain[0];
        wrong += std::abs(built[i] - byMatrix[i]) > 6;
    }
    EXPECT_GT(lit, 500);
    EXPECT_LT(wrong, 20);
}

TEST_F(GlRenderTest, FogGoesByDepthFromTheCameraInEitherProjection) {
    const int w = 64, h = 48;
    const float density = 0.05f;
    // The expected value is the same for both projections, so the loop shows that fog uses the
    // distance along the view and not a raw depth value, which the two projections store
    // differently.
    for (const bool parallel : {false, true}) {
        for (const float depth : {10.0f, 20.0f}) {
            SCOPED_TRACE(std::string(parallel ? "parallel" : "perspective") + " at " + std::to_string(depth));
            // A black wall across the view: whatever colour it shows is the white fog's.
            RenderFrame frame;
            frame.camera = LookAt({0, 0, 0}, {0, 0, 1});
            frame.camera.orthographic = parallel;
            frame.camera.nearClip = 0.5f;
            frame.camera.farClip = 100;
            // With no sun and no ambient light the wall itself adds nothing, and fog takes the
            // horizon colour, here white. The red channel divided by 255 is then the share of fog.
            frame.light.intensity = 0;
            frame.ambientColor = Color::Black();
            frame.horizonColor = Color::White();
            frame.fogDensity = density;
            frame.meshes.push_back(
                Mesh(PrimitiveType::Box, Trs({0, 0, depth}, Quaternion(1, 0, 0, 0), {60, 60, 0.1f}), Color::Black()));
            const std::vector<uint8_t> image = Draw(frame, w, h);
            const float fog = PixelAt(image, w, w / 2, h / 2).r / 255.0f;
            // The wall is 0.1 thick, so its visible side is 0.05 nearer than its centre. At depth
            // 10 that gives 0.05 * 9.95 = 0.4975, squared 0.2475, and a fog share of about 0.22;
            // at depth 20 it is about 0.63.
            const float nearSide = depth - 0.05f;
            EXPECT_NEAR(fog, 1.0f - std::exp(-density * density * nearSide * nearSide), 0.02f);
        }
    }
}

TEST_F(GlRenderTest, GroundIsPaintedWithoutDepthOnlyWhereThePictureStaysTheSame) {
    const int w = 320, h = 240;
    RenderFrame frame;
    frame.camera = LookAt({0, 3, -6}, {0, 0.5f, 0});
    frame.meshes.push_back(WideGround());
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({-1, 0.5f, 0}), Color(0.9f, 0.1f, 0.1f)));
    // Half in the ground: cut at it, as the ground's depth would hide it.
    frame.meshes.push_back(Mesh(PrimitiveType::Cylinder, Trs({1.2f, 0, 0.5f}), Color(0.1f, 0.3f, 0.9f)));
    // The same picture the usual way: a line under the ground, which hides it, keeps the depth.
    RenderFrame usual = frame;
    // The line lies 2 m below the ground, so it does not show, but something the ground has to
    // hide by depth is now in the frame. That switches the method without changing the picture.
    usual.lines.push_back({{-1, -2, 0}, {1, -2, 0}, Color(0, 1, 0)});

    const std::vector<uint8_t> fast = Draw(frame, w, h);
    // Stats describe the latest draw, so they must be read before the next one.
    EXPECT_TRUE(renderer_->Stats().groundWithoutDepth);
    const std::vector<uint8_t> reference = Draw(usual, w, h);
    EXPECT_FALSE(renderer_->Stats().groundWithoutDepth);
    EXPECT_LE(PixelsDiffering(fast, reference, w, h, 24), 12);  // at most a few edge pixels along the cut
    // Samples the part of the cylinder above the ground. The screen point counts y from the
    // bottom, hence the h - 1 - y for the image row.
    const Rgba8 cylinder =
        PixelAt(fast, w, static_cast<int>(frame.camera.WorldToScreenPoint({1.2f, 0.25f, 0.5f}, w, h).x),
                h - 1 - static_cast<int>(frame.camera.WorldToScreenPoint({1.2f, 0.25f, 0.5f}, w, h).y));
    EXPECT_GT(cylinder.b, 2 * cylinder.r);

    // Whatever the ground would hide and no clip plane cuts keeps the usual way.
    Particle dust;
    // Centred at 0.1 and 0.5 across, the particle reaches down to -0.15.
    dust.position = {0, 0.1f, 1};
    dust.size = 0.5f;
    // The unit box is centred on the ground, so half of it is below, and alpha 0.5 makes it a
    // blended mesh.
    MeshDraw glass = Mesh(PrimitiveType::Box, Trs({0, 0, 1}), Color(1, 1, 1, 0.5f));
    // This one also reaches below ground level, but from z = 24.5 to 25.5, where the ground has
    // already ended at 20.
    MeshDraw pastTheEdge = Mesh(PrimitiveType::Box, Trs({0, 0, 25}), Color(0.9f, 0.1f, 0.1f));
    MeshDraw secondGround = frame.meshes[0];
    secondGround.model = Trs({0, -1, 0}, Quaternion(1, 0, 0, 0), Vector3(4));
    struct Case {
        const char* what;
        std::function<void(RenderFrame&)> change;
    };
    const Case cases[] = {
        {"a particle reaching below", [&](RenderFrame& f) { f.particles.push_back(dust); }},
        {"a blended mesh below", [&](RenderFrame& f) { f.meshes.push_back(glass); }},
        {"a mesh below past the edge", [&](RenderFrame& f) { f.meshes.push_back(pastTheEdge); }},
        {"a second ground", [&](RenderFrame& f) { f.meshes.push_back(secondGround); }},
        {"a camera under the ground",
         [&](RenderFrame& f) {
             f.camera = LookAt({0, -3, -6}, {0, 0.5f, 0});
         }},
        {"a parallel view", [&](RenderFrame& f) { f.camera.orthographic = true; }},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so each change has to switch the method off by itself and cannot
        // lean on the one before.
        RenderFrame changed = frame;
        c.change(changed);
        // The picture is not needed here; the draw only has to update Stats.
        Draw(changed, w, h);
        EXPECT_FALSE(renderer_->Stats().groundWithoutDepth) << c.what;
    }
}

TEST_F(GlRenderTest, WorldIsLeftHandedWithYUp) {
    struct Case {
        Vector3 position;
        int side;    // -1 left half, 1 right half
        int height;  // -1 lower half, 1 upper half, 0 middle
    };
    // The camera keeps its identity rotation, so a point at +x must show on the right and one at
    // +y in the upper half. The depth of 5 puts the points in front only if the view runs along
    // +z.
    const Case cases[] = {{{2, 0, 5}, 1, 0}, {{-2, 0, 5}, -1, 0}, {{0, 2, 5}, 0, 1}, {{0, -2, 5}, 0, -1}};
    const int w = 160, h = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.position.x) + "," + ::testing::PrintToString(c.position.y));
        RenderFrame frame;
        frame.camera.position = {0, 0, 0};  // identity rotation: looking along +Z
        frame.fogDensity = 0;
        frame.light.intensity = 0;  // evenly lit, so every pixel of the sphere counts
        frame.ambientColor = Color::White();
        frame.meshes.push_back(Mesh(PrimitiveType::Sphere, Trs(c.position), Color(1, 0, 0)));
        const std::vector<uint8_t> image = Draw(frame, w, h);
        // The sphere is pure red and evenly lit, so these thresholds separate it from the sky, and
        // the centre of its pixels is not pulled towards a bright side.
        const glm::vec2 at = Centroid(image, w, h, [](Rgba8 p) { return p.r > 100 && p.g < 60 && p.b < 60; });
        ASSERT_GE(at.x, 0) << "the sphere is not in view";
        const Vector3 expected = frame.camera.WorldToScreenPoint(c.position, w, h);
        EXPECT_NEAR(at.x, expected.x, 2.0f);
        EXPECT_NEAR(at.y, h - expected.y, 2.0f);
        // A position on the axis has its centre near the middle column, where a rounding error
        // would decide the side, so zero means that this is not checked. The same holds for height
        // below.
        if (c.side) {
            EXPECT_EQ(at.x > w / 2 ? 1 : -1, c.side);
        }
        if (c.height) {
            EXPECT_EQ(at.y < h / 2 ? 1 : -1, c.height);  // image rows run top to bottom
        }
    }
}

TEST_F(GlRenderTest, BoxShadowDarkensTheGroundWhereTheSunSaysAndFollowsShadowStrength) {
    const int w = 320, h = 240;
    RenderFrame frame;
    frame.camera = LookAt({0, 8, -8}, {0, 0, 0});
    frame.fogDensity = 0;
    frame.light.direction = {1, -1, 0};  // shadow of a box at height 1.5 falls around x = 1.5
    frame.meshes.push_back(Mesh(PrimitiveType::Plane, Trs({0, 0, 0}), Color(0.7f, 0.7f, 0.7f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({0, 1.5f, 0}), Color(0.2f, 0.4f, 0.9f)));

    // Looks up the pixel where a ground point appears and adds its three channels. It reads the
    // frame's camera by reference, so it always matches the view last set there.
    auto brightness = [&](const std::vector<uint8_t>& image, const Vector3& world) {
        const Vector3 at = frame.camera.WorldToScreenPoint(world, w, h);
        const Rgba8 p = PixelAt(image, w, static_cast<int>(at.x), h - 1 - static_cast<int>(at.y));
        return p.r + p.g + p.b;
    };
    // The box spans x from -0.5 to 0.5 and y from 1 to 2, and the light moves 1 in x for each 1 it
    // falls. The shadow therefore runs from x = 0.5 to 2.5 with 1.5 in its middle, while -2.5 is
    // clear of it.
    const Vector3 shadowed(1.5f, 0, 0), lit(-2.5f, 0, 0);

    frame.light.shadowStrength = 1;
    std::vector<uint8_t> image = Draw(frame, w, h);
    EXPECT_LT(brightness(image, shadowed), brightness(image, lit) * 0.75f);

    // With strength 0 the two points may differ by 12 out of 765, which leaves room for the way
    // light varies over the picture.
    frame.light.shadowStrength = 0;
    image = Draw(frame, w, h);
    EXPECT_NEAR(brightness(image, shadowed), brightness(image, lit), 12);

    frame.light.shadowStrength = 1;
    // Strength is back at 1, so equal brightness now can only come from the box no longer casting.
    // Index 1 is the box, pushed after the ground.
    frame.meshes[1].castShadows = false;
    image = Draw(frame, w, h);
    EXPECT_NEAR(brightness(image, shadowed), brightness(image, lit), 12);
}

TEST_F(GlRenderTest, ShadowMapIsKeptWhileNothingMovesAndQualityDecidesShadows) {
    const int w = 320, h = 240;
    RenderFrame frame;
    frame.camera = LookAt({0, 8, -8}, {0, 0, 0});
    frame.fogDensity = 0;
    frame.light.direction = {1, -1, 0};
    frame.light.shadowStrength = 1;
    frame.meshes.push_back(Mesh(PrimitiveType::Plane, Trs({0, 0, 0}), Color(0.7f, 0.7f, 0.7f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({0, 1.5f, 0}), Color(0.2f, 0.4f, 0.9f)));
    auto brightness = [&](const std::vector<uint8_t>& image, const Vector3& world) {
        const Vector3 at = frame.camera.WorldToScreenPoint(world, w, h);
        const Rgba8 p = PixelAt(image, w, static_cast<int>(at.x), h - 1 - static_cast<int>(at.y));
        return p.r + p.g + p.b;
    };

    // The first draw has to fill the shadow map. The second one, of the same frame, must reuse it
    // and still show the shadow, which is why its picture is the one checked.
    Draw(frame, w, h);
    EXPECT_TRUE(renderer_->Stats().shadowMapDrawn);
    std::vector<uint8_t> image = Draw(frame, w, h);
    EXPECT_FALSE(renderer_->Stats().shadowMapDrawn);
    EXPECT_LT(brightness(image, {1.5f, 0, 0}), brightness(image, {-2.5f, 0, 0}) * 0.75f);

    // The caster moves: the map is drawn again and the shadow goes with it.
    frame.meshes[1].model = Trs({0, 1.5f, 2.5f});
    image = Draw(frame, w, h);
    EXPECT_TRUE(renderer_->Stats().shadowMapDrawn);
    // The old spot at z = 0 is the bright side of this comparison, so a shadow left behind from
    // the kept map would fail it.
    EXPECT_LT(brightness(image, {1.5f, 0, 2.5f}), brightness(image, {1.5f, 0, 0}) * 0.75f);

    // Low quality draws no shadows at all; High brings them back.
    renderer_->SetQuality(RenderQuality::ForLevel(0));
    image = Draw(frame, w, h);
    // Both the counter and the pixels are checked: no casters are counted, and the ground that was
    // just in shadow is as bright as the open ground.
    EXPECT_EQ(renderer_->Stats().shadowCasters, 0);
    EXPECT_NEAR(brightness(image, {1.5f, 0, 2.5f}), brightness(image, {-2.5f, 0, 0}), 12);
    renderer_->SetQuality(RenderQuality::ForLevel(2));
    // Nothing has moved since the quality was lowered, so this checks that the shadow also returns
    // without a change in the scene.
    image = Draw(frame, w, h);
    EXPECT_LT(brightness(image, {1.5f, 0, 2.5f}), brightness(image, {-2.5f, 0, 0}) * 0.75f);
}

// Counts every vertex of the meshes it draws: far faces are kept, and the sky's whole dome. Its
// draws set their instance attributes themselves, as where the driver cannot be told the first,
// and give every corner of a face its own vertex.
class GlRenderWholeMeshTest : public GlRenderTest {
protected:
    // SetUp calls this on the finished fixture, so the override takes effect before Init.
    // Renderers that the tests create themselves call Init without options and keep the defaults;
    // they are the ones compared with this reference.
    RendererOptions Options() const override {
        RendererOptions options;
        options.dropFarFaces = false;
        options.skyInViewOnly = false;
        options.firstInstanceByDriver = false;
        options.shareCorners = false;
        return options;
    }
};

TEST_F(GlRenderWholeMeshTest, SkyCellsOutsideTheViewAreLeftOutAndNothingElse) {
    const int w = 160, h = 120;
    RenderFrame frame;
    frame.skyColor = Color(0.1f, 0.3f, 0.9f);
    frame.horizonColor = Color(0.9f, 0.8f, 0.7f);
    frame.cloudCover = 0.7f;
    frame.skyRotation = 25;
    // A second renderer on the context of the fixture's window. It is a local, so it is gone
    // before the fixture releases that window.
    Renderer culling;
    ASSERT_TRUE(culling.Init());
    std::vector<uint8_t> culled;
    struct View {
        const char* name;
        CameraView camera;
    };
    CameraView wide = LookAt({0, 0, 0}, {1, 0.3f, 0});
    wide.fieldOfView = 150;
    CameraView parallel = LookAt({0, 0, 0}, {0, 0.5f, 1});
    parallel.orthographic = true;
    CameraView tilted = LookAt({0, 0, 0}, {1, 0.5f, -1});
    // The up vector leans towards x, which rolls the camera. The edges of the view then no longer
    // run along the rows and columns of the sky dome.
    tilted.rotation = Quat::LookRotation({1, 0.5f, -1}, {0.4f, 1, 0});
    // Ahead, across the dome's seam (straight down -x), up, down, tilted and wide.
    for (const View& v : {View{"ahead", LookAt({0, 0, 0}, {0, 0.2f, 1})}, View{"the seam", LookAt({0, 0, 0}, {-1, 0.1f, 0})},
                          View{"up", LookAt({0, 0, 0}, {0.1f, 1, 0.2f})}, View{"down", LookAt({0, 0, 0}, {0, -1, 0.3f})},
                          View{"tilted", tilted}, View{"wide", wide},
                          View{"parallel", parallel}}) {
        SCOPED_TRACE(v.name);
        frame.camera = v.camera;
        const std::vector<uint8_t> whole = Draw(frame, w, h);
        const int wholeTriangles = renderer_->Stats().skyTriangles;
        ASSERT_TRUE(culling.RenderToImage(frame, w, h, culled));
        // No difference at all is allowed: leaving out a cell that touches the view would show as
        // a hole in at least one of these directions.
        EXPECT_EQ(PixelsDiffering(whole, culled, w, h, 0), 0);
        EXPECT_LE(culling.Stats().skyTriangles, wholeTriangles);
        // Only the plain view ahead must save more than half of the triangles. The others just may
        // not use more than the whole dome.
        if (std::string(v.name) == "ahead") {
            EXPECT_LT(culling.Stats().skyTriangles, wholeTriangles / 2);
        }
    }
}

TEST_F(GlRenderWholeMeshTest, FarFacesAreLeftOutOnlyWhereTheCullWouldDropThem) {
    const int w = 320, h = 240;
    RenderFrame frame;
    frame.camera = LookAt({0.3f, 2.5f, -6}, {0, 0.5f, 0});
    frame.meshes.push_back(WideGround());
    // Turned, stretched, one the camera stands beside (inside its slab), one mirrored, one
    // above the camera, a blended one, and the other primitives with flat faces.
    const Quaternion turned = Quat::Euler(20, 35, 10);
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({-1.5f, 0.5f, 0}, turned), Color(0.9f, 0.1f, 0.1f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({1.5f, 0.4f, 0.5f}, Quat::Euler(0, -60, 0), Vector3(3, 0.8f, 0.3f)),
                                Color(0.2f, 0.7f, 0.2f)));
    // The box spans x from 0.05 to 0.55 and z from -8 to 12, and the camera at (0.3, 2.5, -6) is
    // within both. It sees neither long side from outside, only the top at y = 2 from above.
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({0.3f, 1.0f, 2}, Quaternion(1, 0, 0, 0), Vector3(0.5f, 2, 20)),
                                Color(0.8f, 0.8f, 0.1f)));
    // One negative scale mirrors the box and reverses its winding, so which faces count as far
    // cannot be read off as for the others.
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({-0.5f, 0.5f, -2}, turned, Vector3(-1, 1, 1)),
                                Color(0.1f, 0.8f, 0.8f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({0, 4, 0}, turned), Color(0.5f, 0.2f, 0.6f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({0.8f, 0.5f, -1.5f}), Color(1, 1, 1, 0.5f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Cylinder, Trs({-2.5f, 0.5f, 2}, turned), Color(0.1f, 0.3f, 0.9f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Cone, Trs({2.5f, 0.5f, 2}, Quat::Euler(180, 0, 0)), Color(0.9f, 0.5f, 0.1f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Wedge, Trs({0, 0.5f, 1}, Quat::Euler(0, 120, 0)), Color(0.4f, 0.4f, 0.9f)));
    // The half turn about y shows the quad's other side to the camera, so a flat mesh with a
    // single face is covered as well.
    frame.meshes.push_back(Mesh(PrimitiveType::Quad, Trs({-1, 1.5f, 3}, Quat::Euler(0, 180, 0)), Color(0.9f, 0.9f, 0.9f)));

    if (!SoftwareRenderer()) GTEST_SKIP() << "far faces are kept on a graphics card";
    // Without shadows: what casts keeps its whole mesh for the shadow map.
    renderer_->SetQuality(RenderQuality::ForLevel(0));
    const std::vector<uint8_t> whole = Draw(frame, w, h);
    // The bound further down asks for at least 78 vertices fewer: four boxes lose three faces of
    // two triangles, 18 vertices each, and two round bodies lose at least one triangle of a cap.
    const int wholeVertices = renderer_->Stats().meshVertices;
    Renderer dropping;
    ASSERT_TRUE(dropping.Init());
    dropping.SetQuality(RenderQuality::ForLevel(0));
    std::vector<uint8_t> dropped;
    ASSERT_TRUE(dropping.RenderToImage(frame, w, h, dropped));
    // Each opaque box but the mirrored one leaves out three faces (the blended one keeps its whole
    // mesh); the round ones their far cap.
    EXPECT_LE(dropping.Stats().meshVertices, wholeVertices - 4 * 18 - 2 * 3);
    // The saving only counts if the picture is the same to the last step in each colour channel.
    EXPECT_EQ(PixelsDiffering(whole, dropped, w, h, 0), 0);
}

TEST_F(GlRenderWholeMeshTest, RoundBodiesLoseFacetsWhenSmallOnScreenAndMoreAtLowQuality) {
    const int w = 320, h = 240;
    // Takes the expected sizes from the mesh builder itself, so the test does not depend on how
    // many facets a level has.
    auto vertices = [](PrimitiveDetail detail) {
        return static_cast<int>(PrimitiveMesh::Create(PrimitiveType::Cylinder, detail).vertices.size());
    };
    const int full = vertices(PrimitiveDetail::Full), coarse = vertices(PrimitiveDetail::Coarse),
              rough = vertices(PrimitiveDetail::Rough);
    // The three levels must really differ in size; otherwise the sums checked below could not tell
    // which one was drawn.
    ASSERT_LT(coarse, full);
    ASSERT_LT(rough, coarse);
    const int box = static_cast<int>(PrimitiveMesh::Create(PrimitiveType::Box).vertices.size());
    RenderFrame frame;
    frame.camera = LookAt({0, 1, -4}, {0, 0.5f, 0});
    // A cylinder filling much of the view, one far off (a few pixels), and a box (never coarse).
    frame.meshes.push_back(Mesh(PrimitiveType::Cylinder, Trs({0, 0.5f, 0}), Color(0.8f, 0.5f, 0.1f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Cylinder, Trs({1, 0.5f, 80}), Color(0.8f, 0.5f, 0.1f)));
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({-1.5f, 0.5f, 1}), Color(0.3f, 0.3f, 0.3f)));

    renderer_->SetQuality(RenderQuality::ForLevel(2));
    const std::vector<uint8_t> high = Draw(frame, w, h);
    // At high quality the near cylinder is drawn in full and the far one a step coarser. At low
    // quality both move down one step, and the box keeps its vertices.
    EXPECT_EQ(renderer_->Stats().meshVertices, full + coarse + box);
    renderer_->SetQuality(RenderQuality::ForLevel(0));
    const std::vector<uint8_t> low = Draw(frame, w, h);
    EXPECT_EQ(renderer_->Stats().meshVertices, coarse + rough + box);  // the far one rough
    // Still the same body: its outline moves only where a facet cuts across the round side.
    int differing = 0, covered = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba8 a = PixelAt(high, w, x, y), b = PixelAt(low, w, x, y);
            // The orange cylinder has far more red than blue, while the grey box does not, so this
            // measures the area of the cylinder.
            if (a.r > 2 * a.b) ++covered;
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++differing;
        }
    EXPECT_GT(covered, w * h / 20);
    // Some pixels must change, or the coarser mesh was not really drawn; the upper limit of a
    // tenth of the covered area keeps the body's shape.
    EXPECT_GT(differing, 0);
    EXPECT_LT(differing, covered / 10);
}

TEST_F(GlRenderTest, PanelsAndLabelsInTurnTakeOneDrawPerKindAndKeepTheirOrderWhereTheyOverlap) {
    RenderFrame frame = UiOnlyFrame();
    UiImage panel;
    for (int i = 0; i < 4; ++i) {
        // The panels start at x = 10, 80, 150 and 220 and are 60 wide, so they do not touch. That
        // is what allows all of them to be drawn before all of the labels although they were added
        // in turn.
        panel.rect = {10.0f + 70.0f * static_cast<float>(i), 10, 60, 40};
        panel.cornerRadius = 8;
        panel.color = Color(0.2f, 0.2f, 0.25f, 0.9f);
        frame.ui.push_back(panel);
        UiText label;
        label.text = "GO";
        label.fontSize = 16;
        label.rect = panel.rect;
        label.alignment = TextAlignment::MiddleCenter;
        frame.ui.push_back(label);
    }
    // An opaque panel over the second label hides it: it must still be drawn after the text.
    panel.rect = {80, 10, 60, 40};
    panel.color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    // Drawn together with the first four panels it would end up under the second label. It
    // overlaps that label, so it needs a draw of its own after the text, the third one.
    frame.ui.push_back(panel);
    const std::vector<uint8_t> image = Draw(frame, 320, 240);
    EXPECT_EQ(renderer_->Stats().drawCalls, 3);  // the panels, the labels, the panel on top
    // Counts bright pixels in rows 190 to 229, the panels' height in the image. The panels are
    // dark, so bright red values belong to the text.
    auto whiteIn = [&](int x0, int x1) {
        int white = 0;
        for (int y = 240 - 50; y < 240 - 10; ++y)
            for (int x = x0; x < x1; ++x) white += PixelAt(image, 320, x, y).r > 200 ? 1 : 0;
        return white;
    };
    EXPECT_GT(whiteIn(10, 70), 10);  // the first label over its panel
    EXPECT_EQ(whiteIn(80, 140), 0);  // the second one under the last panel
    EXPECT_GT(whiteIn(150, 210), 10);
}

TEST_F(GlRenderTest, UiImagesFillAndScaleFromTheBottomLeft) {
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        float radius, scale;
        std::vector<std::pair<glm::vec2, bool>> samples;  // target pixel (y up) and whether it is drawn
    };
    // Origin 0 is left or bottom and 1 is right or top for the straight fills; for the radial ones
    // 0 is the bottom and 2 the top. Three quarters clockwise from the bottom pass the left, the
    // top and the right side, so only the bottom-right quarter stays empty.
    const Case cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0.5f,
         0,
         true,
         0,
         1,
         {{{25, 50}, true}, {{75, 50}, false}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         0.5f,
         1,
         true,
         0,
         1,
         {{{25, 50}, false}, {{75, 50}, true}}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         0.25f,
         0,
         true,
         0,
         1,
         {{{50, 10}, true}, {{50, 60}, false}}},
        {"vertical from the top",
         FillMethod::Vertical,
         0.25f,
         1,
         true,
         0,
         1,
         {{{50, 90}, true}, {{50, 40}, false}}},
        {"radial quarter clockwise from the top",
         FillMethod::Radial360,
         0.25f,
         2,
         true,
         0,
         1,
         {{{75, 75}, true}, {{25, 75}, false}, {{75, 25}, false}}},
        {"radial quarter anticlockwise from the top",
         FillMethod::Radial360,
         0.25f,
         2,
         false,
         0,
         1,
         {{{25, 75}, true}, {{75, 75}, false}}},
        {"radial three quarters clockwise from the bottom",
         FillMethod::Radial360,
         0.75f,
         0,
         true,
         0,
         1,
         {{{25, 25}, true}, {{25, 75}, true}, {{75, 75}, true}, {{75, 25}, false}}},
        {"radial empty", FillMethod::Radial360, 0.0f, 0, true, 0, 1, {{{25, 25}, false}, {{75, 75}, false}}},
        {"rounded corners",
         FillMethod::None,
         1,
         0,
         true,
         30,
         1,
         {{{1, 1}, false}, {{98, 98}, false}, {{50, 50}, true}, {{50, 1}, true}}},
        {"scaled by two",
         FillMethod::Horizontal,
         0.5f,
         0,
         true,
         0,
         2,
         {{{40, 150}, true}, {{60, 150}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFrame frame = UiOnlyFrame();
        frame.uiScale = c.scale;
        UiImage image;
        // At scale 2 the rect of 50 by 100 covers 100 by 200 pixels, and half of its width is 50
        // pixels: x = 40 is drawn and x = 60 is not.
        image.rect = c.scale == 1 ? ScreenRect{0, 0, 100, 100} : ScreenRect{0, 0, 50, 100};
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.cornerRadius = c.radius;
        frame.ui.push_back(image);
        const int size = static_cast<int>(100 * c.scale);
        const std::vector<uint8_t> pixels = Draw(frame, size, size);
        for (const auto& [point, drawn] : c.samples) {
            const Rgba8 p =
                PixelAt(pixels, size, static_cast<int>(point.x), size - 1 - static_cast<int>(point.y));
            // The shape is bright on black, so half brightness decides. With rounded corners, (1,
            // 1) is about 41 pixels from the corner's centre at (30, 30) and so outside the radius
            // of 30, while (50, 1) is on the straight edge.
            EXPECT_EQ(p.g > 128, drawn) << "at " << point.x << "," << point.y;
        }
    }
}

TEST_F(GlRenderTest, MissingOrBrokenPngDrawsMagentaAndNamesTheFile) {
    const std::string broken = TempPath("railsite_broken");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the loop loads it.
    std::ofstream(broken) << "this is not a picture";
    for (const std::string& path : {std::string("/nonexistent/railsite/crate.png"), broken}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so the counts below start from zero.
        LogCapture log;
        const int id = renderer_->LoadTexture(path);
        // A failed load still gives a usable id, here for a magenta picture, so callers can draw
        // it without a special case.
        EXPECT_NE(id, 0);
        EXPECT_EQ(ErrorsMentioning(log, path), 1);
        // The failure is remembered under its path: the same id comes back and the error count
        // stays at 1, so asking again each frame does not flood the log.
        EXPECT_EQ(renderer_->LoadTexture(path), id);  // cached: reported once
        EXPECT_EQ(log.Errors(), 1);

        RenderFrame frame = UiOnlyFrame();
        UiImage image;
        image.rect = {0, 0, 64, 64};
        image.texture = id;
        frame.ui.push_back(image);
        const std::vector<uint8_t> pixels = Draw(frame, 64, 64);
        const Rgba8 p = PixelAt(pixels, 64, 32, 32);
        EXPECT_GT(p.r, 240);
        EXPECT_LT(p.g, 16);
        EXPECT_GT(p.b, 240);
    }
    std::remove(broken.c_str());
}

TEST_F(GlRenderTest, PngTextureKeepsItsOrientationAndUvRect) {
    // 2x2: red, green on the top row; blue, white below.
    const std::vector<uint8_t> quadrants = {255, 0, 0,   255, 0,   255, 0,   255,
                                            0,   0, 255, 255, 255, 255, 255, 255};
    const std::string path = TempPath("railsite_quadrants");
    // The rows are written from top to bottom, the order in which Draw returns them as well, so
    // writing and loading must not turn the picture over.
    ASSERT_TRUE(Renderer::WritePng(path, 2, 2, quadrants));
    LogCapture log;
    const int id = renderer_->LoadTexture(path);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(renderer_->TextureSize(id), glm::ivec2(2, 2));

    RenderFrame frame = UiOnlyFrame();
    UiImage image;
    image.rect = {0, 0, 100, 100};
    image.texture = id;
    frame.ui.push_back(image);
    std::vector<uint8_t> pixels = Draw(frame, 100, 100);
    // Reads pixels by reference, so after the second draw it checks the new picture.
    auto expectColour = [&](int x, int y, int r, int g, int b) {
        const Rgba8 p = PixelAt(pixels, 100, x, y);
        EXPECT_NEAR(p.r, r, 8) << x << "," << y;
        EXPECT_NEAR(p.g, g, 8) << x << "," << y;
        EXPECT_NEAR(p.b, b, 8) << x << "," << y;
    };
    // On a 100-pixel rect, 25 and 75 fall on the centres of the two texels, where a neighbour's
    // colour hardly mixes in.
    expectColour(25, 25, 255, 0, 0);  // image rows: top-left
    expectColour(75, 25, 0, 255, 0);
    expectColour(25, 75, 0, 0, 255);
    expectColour(75, 75, 255, 255, 255);

    // The top-right quarter of the texture (u 0.5..1, v 0.5..1) stretched over the rect.
    std::get<UiImage>(frame.ui[0]).uv = {0.5f, 0.5f, 0.5f, 0.5f};
    // The uv rect counts v from the bottom, so its upper half is the picture's first row, and the
    // right part of that is green.
    pixels = Draw(frame, 100, 100);
    expectColour(50, 50, 0, 255, 0);
    std::remove(path.c_str());
}

TEST_F(GlRenderTest, TextAlignsInsideItsRectAndIsRasterisedOnce) {
    const int w = 240, h = 120;
    struct Case {
        TextAlignment alignment;
        int column, row;  // thirds of the rect, rows counted from the top of the image
    };
    const Case cases[] = {{TextAlignment::UpperLeft, 0, 0},
                          {TextAlignment::MiddleCenter, 1, 1},
                          {TextAlignment::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        RenderFrame frame = UiOnlyFrame();
        UiText text;
        text.text = "Go";
        text.fontSize = 20;
        text.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        text.alignment = c.alignment;
        frame.ui.push_back(text);
        const std::vector<uint8_t> image = Draw(frame, w, h);
        // White text on black: the centre of its bright pixels tells where the text as a whole was
        // placed.
        const glm::vec2 at = Centroid(image, w, h, [](Rgba8 p) { return p.r > 128; });
        ASSERT_GE(at.x, 0) << "no text drawn";
        // The rect fills the image, so a third is 80 columns wide and 40 rows high. A centre at x
        // = 120 gives 120 / 80 = 1.5, cut to column 1.
        EXPECT_EQ(static_cast<int>(at.x / (w / 3.0f)), c.column);
        EXPECT_EQ(static_cast<int>(at.y / (h / 3.0f)), c.row);
    }

    RenderFrame frame = BasicFrame();
    // The first of the two draws puts the glyphs in the atlas; its count is not checked. The
    // counter covers a single frame, so the second draw must report none.
    Draw(frame, 320, 240);
    Draw(frame, 320, 240);
    EXPECT_EQ(renderer_->Stats().glyphsRasterised, 0);  // the second frame reuses every glyph
    std::get<UiText>(frame.ui[0]).text = "Level 4";
    Draw(frame, 320, 240);
    EXPECT_EQ(renderer_->Stats().glyphsRasterised, 1);  // only the new digit
}

// Labels keep their layout from frame to frame: whatever changes about one must show at once,
// and the label as it was must come back as it was.
TEST_F(GlRenderTest, ALabelChangedInAnyWayIsLaidOutAgain) {
    const int w = 200, h = 100;
    UiText base;
    base.text = "Go on";
    base.fontSize = 20;
    base.rect = {60, 10, 40, 80};  // too narrow for one line
    base.alignment = TextAlignment::MiddleCenter;
    // Each call builds a new frame, so whatever carries over from one picture to the next is held
    // by the renderer.
    auto draw = [&](const UiText& text, float uiScale) {
        RenderFrame frame = UiOnlyFrame();
        frame.uiScale = uiScale;
        frame.ui.push_back(text);
        return Draw(frame, w, h);
    };
    const std::vector<uint8_t> before = draw(base, 1.0f);
    // The first case swaps two letters of "Go on", so length and letters stay the same and only a
    // comparison of the text itself notices. The last one leaves the label alone and changes the
    // scale of the frame.
    const struct {
        const char* what;
        std::function<void(UiText&)> change;
        float uiScale;
    } cases[] = {
        {"text", [](UiText& t) { t.text = "Go no"; }, 1.0f},
        {"position", [](UiText& t) { t.rect.x += 7; }, 1.0f},
        {"width", [](UiText& t) { t.rect.width = 120; }, 1.0f},
        {"height", [](UiText& t) { t.rect.height -= 30; }, 1.0f},
        {"alignment", [](UiText& t) { t.alignment = TextAlignment::UpperLeft; }, 1.0f},
        {"size", [](UiText& t) { t.fontSize = 26; }, 1.0f},
        {"bold", [](UiText& t) { t.bold = true; }, 1.0f},
        {"wrap", [](UiText& t) { t.wrap = false; }, 1.0f},
        {"line spacing", [](UiText& t) { t.lineSpacing = 1.5f; }, 1.0f},
        {"scale", [](UiText&) {}, 1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiText changed = base;
        c.change(changed);
        EXPECT_GT(PixelsDiffering(draw(changed, c.uiScale), before, w, h, 0), 0);
        // Drawing the original again after each change shows that the changed layout was not kept
        // in its place; the picture must match exactly.
        EXPECT_EQ(PixelsDiffering(draw(base, 1.0f), before, w, h, 0), 0);
    }

    // Glyphs too big for the atlas together fill it, and it is emptied the frame after: the
    // label's glyphs go in again, at new places.
    LogCapture log;
    RenderFrame crowded = UiOnlyFrame();
    crowded.ui.push_back(base);
    UiText huge;
    huge.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    huge.fontSize = 512;
    huge.rect = {0, 0, 100, 100};
    // Almost transparent, so the big letters take up room in the atlas without mattering on
    // screen.
    huge.color = Color(1, 1, 1, 0.01f);
    crowded.ui.push_back(huge);
    Draw(crowded, w, h);
    EXPECT_TRUE(log.Contains("Font: the glyph atlas is full; it is rebuilt next frame"));
    // The draw that filled the atlas has to come first; this next one is the frame that rebuilds
    // it, and a layout still pointing at the old places would show other pixels.
    EXPECT_EQ(PixelsDiffering(draw(base, 1.0f), before, w, h, 0), 0);
}

TEST_F(GlRenderTest, MeasuredTextWrapsAtSpacesAndBreaksAtNewlines) {
    const Vector2 oneLine = renderer_->MeasureText("one two three four", 20);
    const Vector2 wrapped = renderer_->MeasureText("one two three four", 20, false, 70);
    const Vector2 twoLines = renderer_->MeasureText("one\ntwo", 20);
    // The single line must be wider than the limit of 70, or the wrapping checks below would prove
    // nothing.
    ASSERT_GT(oneLine.x, 70);
    EXPECT_LE(wrapped.x, 70);
    // More than 2.5 lines high means that the four words took at least three lines.
    EXPECT_GT(wrapped.y, 2.5f * oneLine.y);
    EXPECT_GT(twoLines.y, 1.5f * oneLine.y);
    EXPECT_LT(twoLines.x, oneLine.x / 2);
    // A newline at the end opens another line, even though nothing follows it.
    EXPECT_GT(renderer_->MeasureText("one\ntwo\n", 20).y, twoLines.y + 0.5f * oneLine.y);
    EXPECT_GT(renderer_->MeasureText("Bold", 20, true).x, renderer_->MeasureText("Bold", 20).x);
}

TEST_F(GlRenderTest, LinesParticlesAndTransparentMeshesBlendOverTheScene) {
    const int w = 160, h = 120;
    RenderFrame frame;
    frame.camera.position = {0, 0, 0};
    frame.skyColor = frame.horizonColor = Color::Black();
    // White ambient light and no sun show the meshes in their plain colours, and the black sky
    // adds nothing to what is blended over it.
    frame.ambientColor = Color::White();
    frame.light.intensity = 0;
    frame.fogDensity = 0;
    frame.lines.push_back({{-10, -1, 5}, {10, -1, 5}, Color(0, 1, 0)});
    Particle glow;
    // The particle spans x from 0.7 to 1.7 at depth 5, a slope of at least 0.14. The glass ends at
    // 0.5 / 4 = 0.125, so the two do not overlap on screen.
    glow.position = {1.2f, 0, 5};
    glow.size = 1.0f;
    glow.additive = true;
    frame.particles.push_back(glow);
    frame.meshes.push_back(Mesh(PrimitiveType::Box, Trs({0, 0, 6}), Color(1, 0, 0)));
    // The glass is at z = 4, in front of the box at 6, so the centre pixel must hold a share of
    // both colours. If the glass hid the box, red would be missing there.
    frame.meshes.push_back(Mesh(PrimitiveType::Quad, Trs({0, 0, 4}), Color(0, 0, 1, 0.5f)));
    const std::vector<uint8_t> image = Draw(frame, w, h);

    const Rgba8 centre = PixelAt(image, w, w / 2, h / 2);  // red box seen through the blue glass
    EXPECT_GT(centre.r, 100);
    EXPECT_GT(centre.b, 100);
    const glm::vec2 line = Centroid(image, w, h, [](Rgba8 p) { return p.g > 128 && p.r < 64; });
    EXPECT_GT(line.y, h / 2);  // below the centre (y = -1)
    const glm::vec2 particle =
        Centroid(image, w, h, [](Rgba8 p) { return p.r > 128 && p.g > 128 && p.b > 128; });
    EXPECT_GT(particle.x, w / 2 + 10);
    EXPECT_NEAR(particle.y, h / 2, 4);
}

TEST_F(GlRenderTest, ImpossibleImageSizesAndUnwritableFilesFailWithAnError) {
    const RenderFrame frame = BasicFrame();
    // Starts with some bytes so that the check for an empty image shows that a failed call clears
    // the old contents.
    std::vector<uint8_t> image{1, 2, 3};
    LogCapture log;
    EXPECT_FALSE(renderer_->RenderToImage(frame, 0, 10, image));
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(renderer_->RenderToImage(frame, 1000000, 10, image));
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_FALSE(Renderer::WritePng("/nonexistent/folder/shot.png", 1, 1, {0, 0, 0, 255}));
    EXPECT_EQ(ErrorsMentioning(log, "/nonexistent/folder/shot.png"), 1);
    // Two by two pixels need 16 bytes and only 4 are given, so the call has to refuse before it
    // reads past the end.
    EXPECT_FALSE(Renderer::WritePng(TempPath("railsite_short"), 2, 2, {0, 0, 0, 255}));
    // One error for each failed call: two sizes, the folder that does not exist and the short
    // data.
    EXPECT_EQ(log.Errors(), 4);
}

class MissingFontTest : public GlRenderTest {
protected:
    RendererOptions Options() const override {
        RendererOptions options;
        // The path does not exist, and Init must still succeed, since SetUp asserts that it
        // returns true.
        options.fontPath = "/nonexistent/fonts/Label.ttf";
        return options;
    }
    LogCapture log_;  // lives before SetUp, so it sees Init's lines
};

TEST_F(MissingFontTest, TextIsSkippedAndTheFontNamed) {
    // The error comes from Init during SetUp, so it is already in the log before the test body
    // starts.
    EXPECT_EQ(ErrorsMentioning(log_, "/nonexistent/fonts/Label.ttf"), 1);
    const std::vector<uint8_t> image = Draw(BasicFrame(), 320, 240);
    const Rgba8 centre = PixelAt(image, 320, 160, 120);
    EXPECT_GT(centre.r, 2 * centre.g);  // the scene still draws
    // Without a font a text has no size, so layout code gets zero and not an error value.
    EXPECT_EQ(renderer_->MeasureText("Level 3", 24), Vector2(0, 0));
}

}  // namespace
}  // namespace platform::rendertest
