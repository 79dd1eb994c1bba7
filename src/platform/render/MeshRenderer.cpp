/*
 * Registers the component's fields by name with the type builder; the strings are separate from
 * the C++ identifiers, so renaming a member does not change its registered name.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeInfo.h"

namespace platform {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& b) {
    using C = MeshRenderer;
    b.Enum("primitive", &C::primitive, {"Box", "Plane", "Sphere", "Cylinder", "Capsule", "Cone", "Quad", "Torus", "Arc", "Wedge"})
        .Field("color", &C::color)
        .Field("castShadows", &C::castShadows)
        .Field("receiveShadows", &C::receiveShadows)
        .Field("offset", &C::offset)
        .Field("rotation", &C::rotation)
        .Field("size", &C::size);
}

}  // namespace platform
