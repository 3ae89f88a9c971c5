#include "engine/render/ViewVolume.h"

#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace rk
{
namespace
{

// A generated mesh's bounds in its own space, as a centre and half sizes.
struct LocalBox
{
    glm::vec3 centre;
    glm::vec3 half;
};

// Read once from the generators themselves, so the bounds follow any change to a mesh's shape.
const std::array<LocalBox, kMeshKindCount>& LocalBoxes()
{
    static const std::array<LocalBox, kMeshKindCount> boxes = []
    {
        std::array<LocalBox, kMeshKindCount> all{};
        for (int kind = 0; kind < kMeshKindCount; ++kind)
        {
            const Mesh mesh = Mesh::Create(static_cast<MeshKind>(kind));
            all[static_cast<std::size_t>(kind)] = {(mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f,
                                                   (mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f};
        }
        return all;
    }();
    return boxes;
}

} // namespace

ViewVolume::ViewVolume(const glm::mat4& viewProjection)
{
    // Each clip-space bound -w <= x, y, z <= w is a plane of world points: the matrix's last row plus
    // or minus one of the others.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis)
    {
        m_Planes[static_cast<std::size_t>(2 * axis)] = rows[3] + rows[axis];
        m_Planes[static_cast<std::size_t>(2 * axis + 1)] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : m_Planes)
    {
        plane /= glm::length(glm::vec3(plane));
    }
}

float ViewVolume::Reach(const glm::vec4& plane, MeshKind kind, const glm::mat4& world)
{
    const LocalBox& box = LocalBoxes()[static_cast<std::size_t>(kind)];
    const glm::vec3 centre(world * glm::vec4(box.centre, 1.0f));
    // The box's half edges in the world; their lengths along the plane's normal add up to its reach there.
    const glm::vec3 normal(plane);
    return glm::dot(normal, centre) + plane.w + std::abs(glm::dot(normal, glm::vec3(world[0]) * box.half.x)) +
           std::abs(glm::dot(normal, glm::vec3(world[1]) * box.half.y)) +
           std::abs(glm::dot(normal, glm::vec3(world[2]) * box.half.z));
}

bool ViewVolume::MayContain(MeshKind kind, const glm::mat4& world) const
{
    return std::none_of(m_Planes.begin(), m_Planes.end(),
                        [&](const glm::vec4& plane) { return Reach(plane, kind, world) < 0.0f; });
}

bool ViewVolume::MayShadow(MeshKind kind, const glm::mat4& world, const glm::vec3& lightDirection,
                           float margin) const
{
    return std::none_of(m_Planes.begin(), m_Planes.end(),
                        [&](const glm::vec4& plane) {
                            return glm::dot(glm::vec3(plane), lightDirection) <= 0.0f &&
                                   Reach(plane, kind, world) + margin < 0.0f;
                        });
}

} // namespace rk
