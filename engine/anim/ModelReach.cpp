#include "engine/anim/ModelReach.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

namespace rk
{
namespace
{

float LargestMagnitude(const glm::vec3& value)
{
    const glm::vec3 magnitude = glm::abs(value);
    return std::max({magnitude.x, magnitude.y, magnitude.z});
}

// The farthest point of each generated mesh from its own origin, read from the generators themselves.
float MeshReach(MeshKind kind)
{
    static const std::array<float, kMeshKindCount> reaches = []
    {
        std::array<float, kMeshKindCount> all{};
        for (int index = 0; index < kMeshKindCount; ++index)
        {
            const Mesh mesh = Mesh::Create(static_cast<MeshKind>(index));
            const glm::vec3 corner = glm::max(glm::abs(mesh.BoundsMin()), glm::abs(mesh.BoundsMax()));
            all[static_cast<std::size_t>(index)] = glm::length(corner);
        }
        return all;
    }();
    return reaches[static_cast<std::size_t>(kind)];
}

// Turning a joint keeps the lengths of the links below it, so a point's distance from the origin is at
// most the sum of the scaled links leading to it.
float ReachBelow(const GameObject& object, float scale, float jointTravel)
{
    float reach = 0.f;
    if (const auto* mesh = object.GetComponent<MeshRenderer>())
        reach = MeshReach(mesh->mesh) * scale;
    for (const auto& child : object.children())
    {
        const Transform& link = *child->transform();
        const float childScale = scale * LargestMagnitude(link.localScale());
        const float linkReach = scale * (glm::length(link.localPosition()) + jointTravel);
        reach = std::max(reach, linkReach + ReachBelow(*child, childScale, jointTravel));
    }
    return reach;
}

} // namespace

float ModelReach(const GameObject& model, float jointTravel)
{
    return ReachBelow(model, 1.f, jointTravel);
}

} // namespace rk
