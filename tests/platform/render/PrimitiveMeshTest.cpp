#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>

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
        {PrimitiveType::Wedge, "Wedge", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
        {PrimitiveType::Torus, "Torus", {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}, false},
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
        if (c.closed) {
            // Watertight and wound outward: the enclosed volume is positive and the same from any
            // origin (a hole or a face wound the wrong way would change it).
            auto volume = [&](Vector3 origin) {
                float sum = 0.0f;
                for (size_t i = 0; i < mesh.vertices.size(); i += 3)
                    sum += glm::dot(mesh.vertices[i].position - origin,
                                    glm::cross(mesh.vertices[i + 1].position - origin,
                                               mesh.vertices[i + 2].position - origin));
                return sum / 6.0f;
            };
            EXPECT_GT(volume(Vector3(0.0f)), 0.0f);
            EXPECT_NEAR(volume(Vector3(0.7f, -0.4f, 0.3f)), volume(Vector3(0.0f)), 1e-4f);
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

TEST(PrimitiveMeshTest, RingsFaceAwayFromTheirTubeAndTheArcIsOpenTowardsPlusZ) {
    for (PrimitiveType type : {PrimitiveType::Torus, PrimitiveType::Arc}) {
        const MeshData mesh = PrimitiveMesh::Create(type);
        ASSERT_FALSE(mesh.vertices.empty());
        for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
            const Vector3 c = (mesh.vertices[i].position + mesh.vertices[i + 1].position + mesh.vertices[i + 2].position) / 3.0f;
            const Vector3 flat(c.x, 0.0f, c.z);
            // The nearest point of the tube's centre line (radius 0.4); the end caps face along it.
            const Vector3 core = glm::length(flat) > 1e-4f ? glm::normalize(flat) * 0.4f : Vector3(0.0f);
            const float facing = glm::dot(mesh.vertices[i].normal, c - core);
            if (std::fabs(facing) > 1e-3f) {
                EXPECT_GT(facing, 0.0f) << "face " << i / 3;
            }
        }
    }
    // Closed, faces outward: the enclosed volume is positive and the same from any origin (an end
    // cap wound the wrong way would change with the origin), close to the smooth ring's 2 pi^2 R r^2.
    auto volume = [](const MeshData& mesh, Vector3 origin) {
        float v = 0.0f;
        for (size_t i = 0; i < mesh.vertices.size(); i += 3)
            v += glm::dot(mesh.vertices[i].position - origin,
                          glm::cross(mesh.vertices[i + 1].position - origin, mesh.vertices[i + 2].position - origin));
        return v / 6.0f;
    };
    const float ring = 2.0f * 3.14159265f * 3.14159265f * 0.4f * 0.01f;
    const struct {
        PrimitiveType type;
        float share;
    } solids[] = {{PrimitiveType::Torus, 1.0f}, {PrimitiveType::Arc, 0.75f}};
    for (const auto& s : solids) {
        const MeshData mesh = PrimitiveMesh::Create(s.type);
        EXPECT_NEAR(volume(mesh, Vector3(0.0f)), ring * s.share, ring * s.share * 0.15f);  // eight-sided tube
        EXPECT_NEAR(volume(mesh, Vector3(0.7f, 0.2f, -0.3f)), volume(mesh, Vector3(0.0f)), 1e-4f);
    }
    // Nothing of the arc lies in the quarter around +Z.
    for (const MeshVertex& v : PrimitiveMesh::Create(PrimitiveType::Arc).vertices) {
        EXPECT_FALSE(v.position.z > 0.3f && std::fabs(v.position.x) < 0.1f) << v.position.x << "," << v.position.z;
    }
    // The wedge: full height at the back, a sharp edge at the front.
    for (const MeshVertex& v : PrimitiveMesh::Create(PrimitiveType::Wedge).vertices) {
        if (v.position.z > 0.49f) {
            EXPECT_NEAR(v.position.y, -0.5f, 1e-5f);
        }
    }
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
