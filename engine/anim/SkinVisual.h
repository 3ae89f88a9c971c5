#pragma once
// One primitive shape a character skin attaches to a bone.

#include "engine/scene/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace rk
{

// A generated mesh placed on a bone; it moves with the bone but does not scale the bone's children.
struct SkinVisual
{
    // The bone it is attached to.
    std::string bone;
    // Mesh kind name ("Box", "Sphere", "Capsule", "Cylinder", ...).
    std::string mesh = "Box";
    // Position relative to the bone.
    glm::vec3 position{0.f};
    // Rotation relative to the bone.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    // Scale of the standard-size mesh.
    glm::vec3 size{1.f};
    // Colour; multiplied by the builder's tint when `tinted`.
    glm::vec4 color{1.f};
    // Whether the shape takes the team colour given to the builder.
    bool tinted = false;

    // bone, mesh, position, rotation, size, color, tinted.
    static void DescribeFields(Fields<SkinVisual>& fields)
    {
        fields("bone", &SkinVisual::bone)("mesh", &SkinVisual::mesh)("position", &SkinVisual::position)(
            "rotation", &SkinVisual::rotation)("size", &SkinVisual::size)("color", &SkinVisual::color)(
            "tinted", &SkinVisual::tinted);
    }
};

} // namespace rk
