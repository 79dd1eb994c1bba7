#pragma once
// CPU-side geometry of the built-in meshes. Every triangle has its own three vertices carrying the
// face normal, which gives the flat-shaded low-poly look and survives any model matrix.
#include <cstdint>
#include <vector>

#include "platform/core/Maths.h"
#include "platform/render/RenderFrame.h"

namespace platform {

struct MeshVertex {
    Vector3 position;
    /// Unit outward face normal.
    Vector3 normal;
};

/// Triangle list: vertices 3i, 3i+1, 3i+2 form triangle i, wound so that
/// cross(v1 - v0, v2 - v0) points along the outward normal.
struct MeshData {
    std::vector<MeshVertex> vertices;
    /// Axis-aligned bounds in mesh space.
    Vector3 boundsMin{0.0f}, boundsMax{0.0f};
};

class PrimitiveMesh {
public:
    /// Geometry of a built-in primitive (sizes in RenderFrame.h); `coarse`: the round ones with
    /// half the facets, for bodies only a few pixels across.
    static MeshData Create(PrimitiveType type, bool coarse = false);
    /// Whether the primitive has a coarse variant (the round ones).
    static bool HasCoarse(PrimitiveType type);
    /// Flat-shaded triangle list from indexed positions (three indices per triangle, wound as
    /// MeshData says). Out-of-range indices and degenerate triangles are dropped.
    static MeshData FromTriangles(const std::vector<Vector3>& positions,
                                  const std::vector<uint32_t>& indices);
};

}  // namespace platform
