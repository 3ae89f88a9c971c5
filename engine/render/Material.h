#pragma once
// How a mesh is shaded: a flat colour, lit by the sun or not, opaque or blended.

#include "engine/scene/Fields.h"

#include <glm/vec4.hpp>

namespace rk
{

// Surface description of one mesh draw; draws that differ only in colour are still batched together.
struct Material
{
    // Base colour, linear 0..1 RGBA; alpha matters only for transparent materials.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Shaded by the directional and ambient light (false: the colour as is).
    bool lit = true;
    // Blended over what is behind it and drawn after the opaque objects, back to front.
    bool transparent = false;
    // Casts a shadow from the directional light (opaque materials only).
    bool castShadows = true;

    // Serialised fields, in file order.
    static void DescribeFields(Fields<Material>& fields)
    {
        fields("color", &Material::color)("lit", &Material::lit)("transparent", &Material::transparent)(
            "castShadows", &Material::castShadows);
    }
};

} // namespace rk
