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

/// How finely the round primitives are faceted: Coarse has half the sides of Full (for bodies
/// only a few pixels across), Rough fewer still (a sphere or cylinder has 6 sides; for small
/// bodies at the lowest quality).
enum class PrimitiveDetail { Full, Coarse, Rough };

class PrimitiveMesh {
public:
    /// Geometry of a built-in primitive (sizes in RenderFrame.h) at `detail`, which the ones that
    /// are not round ignore.
    static MeshData Create(PrimitiveType type, PrimitiveDetail detail = PrimitiveDetail::Full);
    /// Whether the primitive has coarser variants (the round ones).
    static bool HasCoarse(PrimitiveType type);
    /// Flat-shaded triangle list from indexed positions (three indices per triangle, wound as
    /// MeshData says). Out-of-range indices and degenerate triangles are dropped.
    static MeshData FromTriangles(const std::vector<Vector3>& positions,
                                  const std::vector<uint32_t>& indices);
};

}  // namespace platform
