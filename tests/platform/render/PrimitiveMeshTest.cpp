#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 min, max;
    bool closed;  // a solid whose faces must all point away from its centre
};

TEST(PrimitiveMeshTest, PrimitivesHaveTheirSizesAndOutwardFaceNormals) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}, false},
        {PrimitiveType::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
        {PrimitiveType::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveType::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveType::Cone, "Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData mesh = PrimitiveMesh::Create(c.type);
        ASSERT_FALSE(mesh.vertices.empty());
        ASSERT_EQ(mesh.vertices.size() % 3, 0u);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.boundsMin[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(mesh.boundsMax[axis], c.max[axis], 1e-4f);
        }
        for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
            const MeshVertex &a = mesh.vertices[i], &b = mesh.vertices[i + 1], &v = mesh.vertices[i + 2];
            const Vector3 wound =
                glm::normalize(glm::cross(b.position - a.position, v.position - a.position));
            // Flat shading: the three corners share the face normal, and the winding agrees with it.
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
            EXPECT_EQ(a.normal, b.normal);
            EXPECT_EQ(a.normal, v.normal);
            EXPECT_GT(glm::dot(wound, a.normal), 0.999f);
            if (c.closed) {
                EXPECT_GT(glm::dot(a.normal, (a.position + b.position + v.position) / 3.0f), 0.0f);
            }
        }
    }
    EXPECT_GT(PrimitiveMesh::Create(PrimitiveType::Plane).vertices[0].normal.y, 0.99f);
    EXPECT_LT(PrimitiveMesh::Create(PrimitiveType::Quad).vertices[0].normal.z, -0.99f);
}

TEST(PrimitiveMeshTest, CustomTrianglesDropBadIndicesAndDegenerateFaces) {
    const std::vector<Vector3> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}};
    // A good triangle, one with an index past the end, and one whose corners lie on a line.
    const MeshData mesh = PrimitiveMesh::FromTriangles(positions, {0, 1, 2, 0, 1, 9, 0, 1, 3, 2});
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_GT(mesh.vertices[0].normal.z, 0.99f);  // cross(+X, +Y) = +Z as wound
    EXPECT_EQ(mesh.boundsMax, Vector3(1, 1, 0));
    EXPECT_TRUE(PrimitiveMesh::FromTriangles(positions, {}).vertices.empty());
}

}  // namespace
}  // namespace platform
