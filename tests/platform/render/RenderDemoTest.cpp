// A work-site picture of about 500 meshes, written to the test temp folder
// (railsite_render_demo.png) so the look can be judged by eye; it also checks that the meshes are
// drawn in a handful of batched calls.
#include <gtest/gtest.h>

#include "platform/render/RenderTestSupport.h"

namespace platform::rendertest {
namespace {

const Color kGravel(0.55f, 0.52f, 0.47f), kGrass(0.42f, 0.58f, 0.30f), kDirt(0.58f, 0.45f, 0.32f);
const Color kSteel(0.45f, 0.47f, 0.50f), kWood(0.45f, 0.32f, 0.22f), kYellow(0.95f, 0.72f, 0.12f);
const Color kOrange(0.95f, 0.45f, 0.10f), kDark(0.18f, 0.18f, 0.20f), kWhite(0.92f, 0.92f, 0.90f);

// The position is the box's centre and size its full extent, so a box 0.9 high stands on the
// ground at y = 0.45. Trs scales first, then turns, then moves, so a yaw does not skew a stretched
// box.
void AddBox(RenderFrame& f, const Vector3& at, const Vector3& size, const Color& color, float yaw = 0) {
    f.meshes.push_back(Mesh(PrimitiveType::Box, Trs(at, Quat::Euler(0, yaw, 0), size), color));
}

void AddExcavator(RenderFrame& f, const Vector3& at, float yaw) {
    const Quaternion turn = Quat::Euler(0, yaw, 0);
    // The part's offset is turned with the machine and added to its position; turn * rot tilts the
    // part first and then yaws it along with the machine. In the other order the boom would tilt
    // about the world's axes and leave the body as soon as yaw is not zero.
    auto place = [&](PrimitiveType type, const Vector3& local, const Quaternion& rot, const Vector3& size,
                     const Color& c) {
        f.meshes.push_back(Mesh(type, Trs(at + turn * local, turn * rot, size), c));
    };
    const Quaternion none(1, 0, 0, 0);
    place(PrimitiveType::Box, {-1.1f, 0.45f, 0}, none, {0.7f, 0.9f, 3.6f}, kDark);  // tracks
    place(PrimitiveType::Box, {1.1f, 0.45f, 0}, none, {0.7f, 0.9f, 3.6f}, kDark);
    place(PrimitiveType::Box, {0, 1.4f, -0.2f}, none, {2.6f, 1.0f, 2.8f}, kYellow);     // body
    place(PrimitiveType::Box, {-0.6f, 2.4f, 0.5f}, none, {1.1f, 1.1f, 1.2f}, kYellow);  // cab
    // The cab is 1.2 deep around z = 0.5, so its front is at 1.1. The pane is 0.02 thick and
    // centred at 1.11, so it lies on that face instead of inside it.
    place(PrimitiveType::Box, {-0.6f, 2.5f, 1.11f}, none, {0.9f, 0.7f, 0.02f}, Color(0.3f, 0.5f, 0.6f));
    place(PrimitiveType::Box, {0.4f, 2.6f, 2.0f}, Quat::Euler(-35, 0, 0), {0.4f, 0.4f, 3.2f},
          kYellow);  // boom
    place(PrimitiveType::Box, {0.4f, 2.4f, 3.9f}, Quat::Euler(40, 0, 0), {0.35f, 0.35f, 2.2f},
          kYellow);  // arm
    place(PrimitiveType::Box, {0.4f, 1.2f, 4.5f}, Quat::Euler(20, 0, 0), {0.9f, 0.6f, 0.6f},
          kDark);                                                                            // bucket
    place(PrimitiveType::Cylinder, {0.6f, 2.2f, -1.3f}, none, {0.15f, 0.4f, 0.15f}, kDark);  // exhaust
}

void AddWorker(RenderFrame& f, const Vector3& at) {
    const Quaternion none(1, 0, 0, 0);
    f.meshes.push_back(
        Mesh(PrimitiveType::Capsule, Trs(at + Vector3(0, 0.8f, 0), none, {0.45f, 0.8f, 0.35f}), kOrange));
    f.meshes.push_back(Mesh(PrimitiveType::Sphere, Trs(at + Vector3(0, 1.72f, 0), none, Vector3(0.3f)),
                            Color(0.85f, 0.65f, 0.5f)));
    f.meshes.push_back(
        Mesh(PrimitiveType::Sphere, Trs(at + Vector3(0, 1.82f, 0), none, {0.34f, 0.2f, 0.34f}), kYellow));
}

// A tower crane: mast and jib as lattices of thin bars.
void AddCrane(RenderFrame& f, const Vector3& at) {
    // The loop below stacks 16 segments of 1 m, so its count and this height must change together.
    // The slewing unit and the jib are placed from this value.
    const float mast = 16;
    for (int i = 0; i < 16; ++i) {
        const float y = i + 0.5f;
        for (float x : {-0.6f, 0.6f})
            for (float z : {-0.6f, 0.6f}) AddBox(f, at + Vector3(x, y, z), {0.1f, 1.0f, 0.1f}, kYellow);
        // A diagonal brace: 1.6 m turned by 50 degrees spans about 1.23 m across and 1.03 m up,
        // just enough to join two legs 1.2 m apart within one segment.
        f.meshes.push_back(Mesh(PrimitiveType::Box,
                                Trs(at + Vector3(0, y, -0.6f), Quat::Euler(0, 0, 50), {0.06f, 1.6f, 0.06f}),
                                kYellow));
        f.meshes.push_back(Mesh(PrimitiveType::Box,
                                Trs(at + Vector3(-0.6f, y, 0), Quat::Euler(50, 0, 0), {0.06f, 1.6f, 0.06f}),
                                kYellow));
    }
    AddBox(f, at + Vector3(0, mast + 0.5f, 0), {1.6f, 1.0f, 1.6f}, kWhite);  // slewing unit
    for (int i = 0; i < 18; ++i) {
        AddBox(f, at + Vector3(0, mast + 1.1f, -4 + i * 1.0f), {1.0f, 0.12f, 0.12f}, kYellow);
        // Posts 1 m high centred at mast + 1.6 run from the lower chords at mast + 1.1 to the
        // upper chord at mast + 2.1, which are added after the loop.
        f.meshes.push_back(
            Mesh(PrimitiveType::Box,
                 Trs(at + Vector3(0, mast + 1.6f, -4 + i * 1.0f), Quat::Euler(0, 0, 0), {0.1f, 1.0f, 0.1f}),
                 kYellow));
    }
    for (float x : {-0.5f, 0.5f}) AddBox(f, at + Vector3(x, mast + 1.1f, 5), {0.1f, 0.12f, 18}, kYellow);
    AddBox(f, at + Vector3(0, mast + 2.1f, 5), {0.12f, 0.12f, 18}, kYellow);
    AddBox(f, at + Vector3(0, mast + 0.8f, -4.2f), {2.0f, 1.2f, 1.6f},
           Color(0.6f, 0.6f, 0.6f));                                                     // counterweight
    // With a mast of 16 the line is 14 m long around y = 9.5, so its lower end is at 2.5, the top
    // of the 0.4 m high block centred at 2.3.
    AddBox(f, at + Vector3(0, mast / 2 + 1.5f, 9), {0.03f, mast - 2.0f, 0.03f}, kDark);  // hook line
    AddBox(f, at + Vector3(0, 2.3f, 9), {0.5f, 0.4f, 0.5f}, kDark);
}

RenderFrame WorkSite() {
    RenderFrame f;
    f.camera = LookAt({-14, 11, -16}, {2, 0, 6}, 55);
    f.camera.farClip = 500;

    f.meshes.push_back(Mesh(PrimitiveType::Plane, Trs({0, 0, 0}, {1, 0, 0, 0}, {30, 1, 30}), kGrass));
    AddBox(f, {0, 0.02f, 10}, {12, 0.04f, 80}, kDirt);     // cleared strip
    AddBox(f, {0, 0.15f, 10}, {4.4f, 0.3f, 80}, kGravel);  // ballast bed
    // The heights stack up: the ballast ends at 0.30, the sleepers reach from 0.29 to 0.43 and the
    // rails from 0.43 to 0.57. 120 sleepers at 0.65 m run from z = -30 to 47.35, within the 80 m
    // bed that ends at 50.
    for (int i = 0; i < 120; ++i)
        AddBox(f, {0, 0.36f, -30 + i * 0.65f}, {2.6f, 0.14f, 0.26f}, kWood);               // sleepers
    for (float x : {-0.72f, 0.72f}) AddBox(f, {x, 0.5f, 10}, {0.09f, 0.14f, 80}, kSteel);  // rails

    AddExcavator(f, {6, 0, 4}, -30);
    AddExcavator(f, {-7, 0, 16}, 160);
    // Spoil heaps and a pipe stack.
    for (int i = 0; i < 6; ++i)
        f.meshes.push_back(Mesh(
            PrimitiveType::Sphere,
            Trs({9.5f + (i % 3) * 1.4f, 0, 10 + (i / 3) * 1.5f}, {1, 0, 0, 0}, {2.4f, 1.6f, 2.4f}), kDirt));
    for (int i = 0; i < 10; ++i) {
        // Rows of 4, 3, 2 and 1 pipes; first is the index at which the row starts. Pipe 5 is in
        // row 1, which starts at 4, so x = -8 + 0.62 + 0.31 = -7.07. The half-step shift and the
        // rise of 0.53 put neighbouring rows about 0.61 apart, so pipes 0.6 thick do not cut into
        // each other.
        const int row = i < 4 ? 0 : i < 7 ? 1 : i < 9 ? 2 : 3;
        const int first = row == 0 ? 0 : row == 1 ? 4 : row == 2 ? 7 : 9;
        const float x = -8 + (i - first) * 0.62f + row * 0.31f;
        f.meshes.push_back(Mesh(PrimitiveType::Cylinder,
                                Trs({x, 0.3f + row * 0.53f, 2}, Quat::Euler(90, 0, 0), {0.6f, 2.5f, 0.6f}),
                                kSteel));
    }
    // Traffic cones along the strip, fence posts and rails along the boundary.
    for (int i = 0; i < 24; ++i) {
        const float z = -20 + i * 2.5f;
        for (float x : {-4.0f, 4.0f}) {
            f.meshes.push_back(
                Mesh(PrimitiveType::Cone, Trs({x, 0.35f, z}, {1, 0, 0, 0}, {0.4f, 0.7f, 0.4f}), kOrange));
            f.meshes.push_back(
                Mesh(PrimitiveType::Cylinder, Trs({x, 0.42f, z}, {1, 0, 0, 0}, {0.3f, 0.04f, 0.3f}), kWhite));
        }
    }
    for (int i = 0; i < 40; ++i) {
        const float z = -25 + i * 2.0f;
        for (float x : {-14.0f, 14.0f}) {
            AddBox(f, {x, 0.6f, z}, {0.12f, 1.2f, 0.12f}, kWood);
            // The rail is 2 m long and centred 1 m past its post, so it ends at the next post, 2 m
            // on.
            AddBox(f, {x, 1.0f, z + 1}, {0.05f, 0.08f, 2.0f}, kWhite);
        }
    }
    // Site cabins and a stack of crates.
    AddBox(f, {-10, 1.3f, -4}, {3.0f, 2.6f, 6.5f}, Color(0.25f, 0.45f, 0.70f));
    AddBox(f, {-10, 2.65f, -4}, {3.2f, 0.1f, 6.7f}, kWhite);
    AddBox(f, {-10, 1.3f, 4}, {3.0f, 2.6f, 6.5f}, kWhite);
    for (int i = 0; i < 9; ++i)
        AddBox(f, {5 + (i % 3) * 1.05f, 0.5f + (i / 3) * 1.0f, -6}, Vector3(1.0f), kWood, (i % 2) * 8.0f);
    AddCrane(f, {16, 0, 22});
    for (int i = 0; i < 5; ++i) AddWorker(f, {2.5f + i * 1.7f, 0, -2.5f + (i % 2) * 3.0f});

    for (int i = 0; i < 40; ++i) {
        Particle p;
        // The remainders by 7, 5 and 3 repeat together only after 105 steps, so the 40 puffs all
        // get different places and their faint layers build up a cloud.
        p.position = {7.5f + (i % 7) * 0.35f, 0.3f + (i % 5) * 0.35f, 8 + (i % 3) * 0.5f};
        p.size = 0.9f;
        p.color = Color(0.75f, 0.65f, 0.5f, 0.25f);
        f.particles.push_back(p);
    }

    UiImage bar;
    bar.rect = {20, 640, 400, 60};
    bar.color = Color(0.1f, 0.12f, 0.15f, 0.75f);
    bar.cornerRadius = 14;
    // The bar goes in before the title, as later UI elements are drawn over earlier ones where
    // they overlap.
    f.ui.push_back(bar);
    UiText title;
    // The dash is spelled as its UTF-8 bytes. The space after the last escape matters: a hex digit
    // there would be read as part of it.
    title.text = "Level 4 \xe2\x80\x94 Lay the track";
    title.fontSize = 24;
    title.bold = true;
    title.rect = {40, 640, 360, 60};
    title.alignment = TextAlignment::MiddleLeft;
    f.ui.push_back(title);
    UiImage dial;
    dial.rect = {1180, 620, 80, 80};
    dial.color = kYellow;
    dial.fillMethod = FillMethod::Radial360;
    // Origin 2 starts the sweep at the top; 0.65 of a turn is 234 degrees.
    dial.fillOrigin = 2;
    dial.fillAmount = 0.65f;
    f.ui.push_back(dial);
    UiText hint;
    hint.text = "Drive the excavator to the marked area and dig out the spoil before the timer runs out.";
    hint.fontSize = 18;
    hint.rect = {20, 20, 420, 80};
    hint.alignment = TextAlignment::LowerLeft;
    f.ui.push_back(hint);
    return f;
}

TEST_F(GlRenderTest, WorkSiteDemoRendersInFewBatches) {
    const RenderFrame frame = WorkSite();
    // The site adds up to 581 meshes. The check keeps the draw call limit meaningful if someone
    // thins the scene out.
    ASSERT_GE(frame.meshes.size(), 500u);
    const int w = 1280, h = 720;
    const std::vector<uint8_t> image = Draw(frame, w, h);
    ASSERT_EQ(image.size(), static_cast<size_t>(w * h * 4));
    EXPECT_TRUE(Renderer::WritePng(::testing::TempDir() + "railsite_render_demo.png", w, h, image));
    const RenderStats& stats = renderer_->Stats();
    // A frame that drew next to nothing would also stay under the draw call limit, so the instance
    // counts must show that the meshes went through both the main and the shadow pass.
    EXPECT_GT(stats.meshInstances, 300);
    EXPECT_GT(stats.shadowCasters, 300);
    // Sky, one shadow and one main draw per primitive, particles, a few UI batches.
    EXPECT_LT(stats.drawCalls, 30);
}

}  // namespace
}  // namespace platform::rendertest
