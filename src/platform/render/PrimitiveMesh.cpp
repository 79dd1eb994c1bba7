#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Few enough sides that faces read as facets, enough that wheels and pipes look round.
constexpr int kRoundSides = 16;
constexpr int kSphereRings = 10;
constexpr int kCapsuleCapRings = 4;

class Builder {
public:
    // Keeps the triangle only if it has an area; orients it so its normal points away from `inside`.
    void AddOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
        Vector3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) return;
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
        Add(a, b, c);
    }
    void AddFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
        Vector3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-7f) return;
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        Add(a, b, c);
    }
    void Add(const Vector3& a, const Vector3& b, const Vector3& c) {
        const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
        data_.vertices.push_back({a, n});
        data_.vertices.push_back({b, n});
        data_.vertices.push_back({c, n});
    }
    MeshData Finish() {
        if (!data_.vertices.empty()) {
            data_.boundsMin = data_.boundsMax = data_.vertices[0].position;
            for (const MeshVertex& v : data_.vertices) {
                data_.boundsMin = glm::min(data_.boundsMin, v.position);
                data_.boundsMax = glm::max(data_.boundsMax, v.position);
            }
        }
        return std::move(data_);
    }

private:
    MeshData data_;
};

struct ProfilePoint {
    float y, radius;
};

// Revolves a top-to-bottom profile about Y; every body here is convex around the origin.
MeshData Revolve(const std::vector<ProfilePoint>& profile) {
    Builder b;
    const Vector3 inside(0.0f);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint p0 = profile[i], p1 = profile[i + 1];
        for (int s = 0; s < kRoundSides; ++s) {
            const float a0 = 2.0f * Mathf::PI * s / kRoundSides;
            const float a1 = 2.0f * Mathf::PI * (s + 1) / kRoundSides;
            const Vector3 v00(std::cos(a0) * p0.radius, p0.y, std::sin(a0) * p0.radius);
            const Vector3 v01(std::cos(a1) * p0.radius, p0.y, std::sin(a1) * p0.radius);
            const Vector3 v10(std::cos(a0) * p1.radius, p1.y, std::sin(a0) * p1.radius);
            const Vector3 v11(std::cos(a1) * p1.radius, p1.y, std::sin(a1) * p1.radius);
            b.AddOutward(v00, v01, v11, inside);
            b.AddOutward(v00, v11, v10, inside);
        }
    }
    return b.Finish();
}

// Quarter circle of a hemisphere of radius 0.5 whose flat side sits at centreY.
void AppendCap(std::vector<ProfilePoint>& out, float centreY, int rings, bool top) {
    for (int i = 0; i <= rings; ++i) {
        const float t = 0.5f * Mathf::PI * i / rings;  // 0 at the pole
        const float y = 0.5f * std::cos(t);
        const float r = 0.5f * std::sin(t);
        out.push_back({top ? centreY + y : centreY - y, r});
    }
    if (!top) std::reverse(out.end() - (rings + 1), out.end());
}

MeshData Box() {
    Builder b;
    const Vector3 inside(0.0f);
    const float h = 0.5f;
    // Each face: centre axis and two tangent axes.
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 c = axes[axis] * (sign * h);
            const Vector3 p0 = c - u * h - v * h, p1 = c + u * h - v * h, p2 = c + u * h + v * h,
                          p3 = c - u * h + v * h;
            b.AddOutward(p0, p1, p2, inside);
            b.AddOutward(p0, p2, p3, inside);
        }
    }
    return b.Finish();
}

MeshData FlatQuad(const Vector3& u, const Vector3& v, const Vector3& normal) {
    Builder b;
    const Vector3 p0 = -u - v, p1 = u - v, p2 = u + v, p3 = -u + v;
    b.AddFacing(p0, p1, p2, normal);
    b.AddFacing(p0, p2, p3, normal);
    return b.Finish();
}

}  // namespace

MeshData PrimitiveMesh::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Plane:
            return FlatQuad({5, 0, 0}, {0, 0, 5}, {0, 1, 0});
        case PrimitiveType::Quad:
            return FlatQuad({0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
        case PrimitiveType::Sphere: {
            std::vector<ProfilePoint> profile;
            for (int i = 0; i <= kSphereRings; ++i) {
                const float t = Mathf::PI * i / kSphereRings;
                profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
            }
            return Revolve(profile);
        }
        case PrimitiveType::Cylinder:
            return Revolve({{1, 0}, {1, 0.5f}, {-1, 0.5f}, {-1, 0}});
        case PrimitiveType::Capsule: {
            std::vector<ProfilePoint> profile;
            AppendCap(profile, 0.5f, kCapsuleCapRings, true);
            AppendCap(profile, -0.5f, kCapsuleCapRings, false);
            return Revolve(profile);
        }
        case PrimitiveType::Cone:
            return Revolve({{0.5f, 0}, {-0.5f, 0.5f}, {-0.5f, 0}});
    }
    return Box();
}

MeshData PrimitiveMesh::FromTriangles(const std::vector<Vector3>& positions,
                                      const std::vector<uint32_t>& indices) {
    Builder b;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
            indices[i + 2] >= positions.size())
            continue;
        const Vector3 &p0 = positions[indices[i]], &p1 = positions[indices[i + 1]],
                      &p2 = positions[indices[i + 2]];
        if (glm::length(glm::cross(p1 - p0, p2 - p0)) < 1e-12f) continue;
        b.Add(p0, p1, p2);
    }
    return b.Finish();
}

}  // namespace platform
