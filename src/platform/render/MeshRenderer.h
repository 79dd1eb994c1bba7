#pragma once
// Draws a built-in mesh with a flat material colour at its object's transform.
#include "platform/core/Component.h"
#include "platform/core/Maths.h"
#include "platform/render/RenderFrame.h"

namespace platform {

class MeshRenderer final : public Behaviour {
public:
    /// Box, Plane, Sphere, Cylinder, Capsule, Cone, Quad, Torus, Arc or Wedge (sizes as in RenderFrame.h).
    PrimitiveType primitive = PrimitiveType::Box;
    /// Material colour (sRGB); alpha below 1 is transparent.
    Color color = Color::White();
    bool castShadows = true;
    bool receiveShadows = true;
    /// Local offset, rotation (Euler degrees) and scale of the mesh relative to its object.
    Vector3 offset{0, 0, 0};
    Vector3 rotation{0, 0, 0};
    Vector3 size{1, 1, 1};

    static void Reflect(TypeBuilder<MeshRenderer>& b);
};

}  // namespace platform
