/*
 * Projects a world point to pixels, casts a ray back through that pixel and expects it to meet the
 * point, in both projections; then checks negative depth and a zero rotation.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderFrame.h"

namespace platform {
namespace {

TEST(CameraViewTest, ScreenPointsAndRaysAgreeForBothProjections) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        CameraView camera;
        camera.position = {3, 4, -5};
        camera.rotation = Quat::Euler(20, -30, 5);
        camera.orthographic = orthographic;
        const Vector3 forward = camera.rotation * Vector3(0, 0, 1);
        // Both offsets turn with the camera, so the depth stays 12 whatever the rotation.
        const Vector3 world = camera.position + forward * 12.0f + camera.rotation * Vector3(1.5f, -0.8f, 0);

        const Vector3 screen = camera.WorldToScreenPoint(world, 800, 600);
        EXPECT_NEAR(screen.z, 12.0f, 1e-3f);
        EXPECT_GT(screen.x, 400);  // right of centre and below it: pixels count from the bottom-left
        EXPECT_LT(screen.y, 300);

        Vector3 origin, direction;
        camera.ScreenPointToRay(Vector2(screen), 800, 600, origin, direction);
        EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f);
        const Vector3 toWorld = world - origin;
        // As direction has unit length, this is the point's distance from the ray's line; the dot
        // product below rejects a ray pointing away.
        EXPECT_NEAR(glm::length(glm::cross(toWorld, direction)), 0.0f, 1e-3f) << "the ray misses the point";
        EXPECT_GT(glm::dot(toWorld, direction), 0.0f);
    }
    CameraView camera;
    camera.position = {0, 0, 0};
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, -5}, 100, 100).z, -5.0f, 1e-4f);  // behind the camera
    // A zero quaternion cannot be normalised, so Orientation() has to give the identity.
    camera.rotation = Quaternion(0, 0, 0, 0);
    EXPECT_EQ(camera.Orientation(), Quaternion(1, 0, 0, 0));
}

}  // namespace
}  // namespace platform
