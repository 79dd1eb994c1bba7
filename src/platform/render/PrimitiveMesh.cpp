#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Few enough sides that faces read as facets, enough that wheels and pipes look round; the coarse
// variants (half as many) stand in where a body is only a few pixels across.
struct Detail {
    int roundSides, sphereRings, capsuleCapRings, ringSegments, tubeSides;
};
constexpr Detail kFull{16, 10, 4, 24, 8};
constexpr Detail kCoarse{8, 6, 2, 12, 6};
constexpr Detail kRough{6, 4, 2, 8, 4};
// A ring's tube: centre line radius and tube radius (outer diameter 1).
constexpr float kRingRadius = 0.4f;
constexpr float kTubeRadius = 0.1f;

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
MeshData Revolve(const std::vector<ProfilePoint>& profile, int sides) {
    Builder b;
    const Vector3 inside(0.0f);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint p0 = profile[i], p1 = profile[i + 1];
        if (p0.y == p1.y && (p0.radius == 0.0f) != (p1.radius == 0.0f)) {
            // A flat end: a polygon, fanned from one of its corners (two triangles fewer than
            // from its centre, which a software rasteriser pays for one by one).
            const float r = std::max(p0.radius, p1.radius);
            auto corner = [&](int s) {
                const float a = 2.0f * Mathf::PI * s / sides;
                return Vector3(std::cos(a) * r, p0.y, std::sin(a) * r);
            };
            for (int s = 1; s + 1 < sides; ++s) b.AddOutward(corner(0), corner(s), corner(s + 1), inside);
            continue;
        }
        for (int s = 0; s < sides; ++s) {
            const float a0 = 2.0f * Mathf::PI * s / sides;
            const float a1 = 2.0f * Mathf::PI * (s + 1) / sides;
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

// A ring about Y swept over `sweep` radians from the +Z side's end (an arc leaves its gap around
// +Z); each facet faces away from the tube's centre line, and an open arc gets flat end caps.
MeshData Ring(float sweep, const Detail& detail) {
    Builder b;
    const int tubeSides = detail.tubeSides;
    const bool open = sweep < 2.0f * Mathf::PI - 1e-4f;
    const int segments = open ? static_cast<int>(std::ceil(detail.ringSegments * sweep / (2.0f * Mathf::PI)))
                              : detail.ringSegments;
    const float start = open ? 0.5f * (2.0f * Mathf::PI - sweep) : 0.0f;
    // Angle a about Y measured from +Z towards +X.
    auto centre = [](float a) { return Vector3(std::sin(a), 0.0f, std::cos(a)) * kRingRadius; };
    auto point = [&](float a, float t) {
        const Vector3 radial(std::sin(a), 0.0f, std::cos(a));
        return centre(a) + (radial * std::cos(t) + Vector3(0, 1, 0) * std::sin(t)) * kTubeRadius;
    };
    for (int i = 0; i < segments; ++i) {
        const float a0 = start + sweep * i / segments, a1 = start + sweep * (i + 1) / segments;
        const Vector3 core = centre(0.5f * (a0 + a1));
        for (int j = 0; j < tubeSides; ++j) {
            const float t0 = 2.0f * Mathf::PI * j / tubeSides, t1 = 2.0f * Mathf::PI * (j + 1) / tubeSides;
            const Vector3 p00 = point(a0, t0), p01 = point(a0, t1), p10 = point(a1, t0), p11 = point(a1, t1);
            const Vector3 outward = (p00 + p01 + p10 + p11) * 0.25f - core;
            b.AddFacing(p00, p10, p11, outward);
            b.AddFacing(p00, p11, p01, outward);
        }
    }
    if (open) {
        for (float a : {start, start + sweep}) {
            // The cap faces along the tube, away from the arc: a polygon fanned from a corner.
            const Vector3 along = Vector3(std::cos(a), 0.0f, -std::sin(a)) * (a == start ? -1.0f : 1.0f);
            for (int j = 1; j + 1 < tubeSides; ++j) {
                const float t0 = 2.0f * Mathf::PI * j / tubeSides, t1 = 2.0f * Mathf::PI * (j + 1) / tubeSides;
                b.AddFacing(point(a, 0.0f), point(a, t0), point(a, t1), along);
            }
        }
    }
    return b.Finish();
}

MeshData Wedge() {
    Builder b;
    const float h = 0.5f;
    // The triangle in YZ: back bottom, front bottom (the edge), back top; extruded along X.
    const Vector3 corners[3] = {{0, -h, -h}, {0, -h, h}, {0, h, -h}};
    const Vector3 inside(0.0f, -h / 3.0f, -h / 3.0f);
    Vector3 left[3], right[3];
    for (int i = 0; i < 3; ++i) {
        left[i] = corners[i] + Vector3(-h, 0, 0);
        right[i] = corners[i] + Vector3(h, 0, 0);
    }
    b.AddOutward(left[0], left[1], left[2], inside);
    b.AddOutward(right[0], right[1], right[2], inside);
    for (int i = 0; i < 3; ++i) {
        const int k = (i + 1) % 3;
        b.AddOutward(left[i], left[k], right[k], inside);
        b.AddOutward(left[i], right[k], right[i], inside);
    }
    return b.Finish();
}

}  // namespace

bool PrimitiveMesh::HasCoarse(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
        case PrimitiveType::Cylinder:
        case PrimitiveType::Capsule:
        case PrimitiveType::Cone:
        case PrimitiveType::Torus:
        case PrimitiveType::Arc:
            return true;
        default:
            return false;
    }
}

MeshData PrimitiveMesh::Create(PrimitiveType type, PrimitiveDetail level) {
    const Detail& detail = level == PrimitiveDetail::Coarse  ? kCoarse
                           : level == PrimitiveDetail::Rough ? kRough
                                                             : kFull;
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Plane:
            return FlatQuad({5, 0, 0}, {0, 0, 5}, {0, 1, 0});
        case PrimitiveType::Quad:
            return FlatQuad({0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
        case PrimitiveType::Sphere: {
            std::vector<ProfilePoint> profile;
            for (int i = 0; i <= detail.sphereRings; ++i) {
                const float t = Mathf::PI * i / detail.sphereRings;
                profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
            }
            return Revolve(profile, detail.roundSides);
        }
        case PrimitiveType::Cylinder:
            return Revolve({{1, 0}, {1, 0.5f}, {-1, 0.5f}, {-1, 0}}, detail.roundSides);
        case PrimitiveType::Capsule: {
            std::vector<ProfilePoint> profile;
            AppendCap(profile, 0.5f, detail.capsuleCapRings, true);
            AppendCap(profile, -0.5f, detail.capsuleCapRings, false);
            return Revolve(profile, detail.roundSides);
        }
        case PrimitiveType::Cone:
            return Revolve({{0.5f, 0}, {-0.5f, 0.5f}, {-0.5f, 0}}, detail.roundSides);
        case PrimitiveType::Torus:
            return Ring(2.0f * Mathf::PI, detail);
        case PrimitiveType::Arc:
            return Ring(1.5f * Mathf::PI, detail);
        case PrimitiveType::Wedge:
            return Wedge();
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
