#pragma once
// The space a projection sees, and whether a generated mesh placed in the world can show in it.

#include "engine/render/MeshKind.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace rk
{

// The six clipping planes of a world-to-clip matrix (perspective or orthographic). A mesh is tested by
// its own axis-aligned bounds carried through its world matrix, so scaled, turned and sheared meshes are
// judged by the box they really fill, never by a guess.
class ViewVolume
{
public:
    // The volume `viewProjection` maps into OpenGL's clip cube.
    explicit ViewVolume(const glm::mat4& viewProjection);

    // Whether any part of the mesh of `kind` placed by `world` may be inside the volume (false only when
    // the whole mesh lies beyond one of the planes).
    bool MayContain(MeshKind kind, const glm::mat4& world) const;
    // Whether the mesh, or the shadow it throws along `lightDirection`, may come within `margin` world
    // units of the volume: false only when one plane has the mesh beyond it and the light carrying its
    // shadow further away.
    bool MayShadow(MeshKind kind, const glm::mat4& world, const glm::vec3& lightDirection,
                   float margin) const;
    // The six planes, for callers that test other shapes against them.
    const std::array<glm::vec4, 6>& Planes() const { return m_Planes; }

private:
    // Distance of the mesh's farthest point on the inner side of `plane` (negative: wholly outside).
    static float Reach(const glm::vec4& plane, MeshKind kind, const glm::mat4& world);

    // Plane i keeps the points p with dot(plane, (p, 1)) >= 0; normals are unit, so values are distances.
    std::array<glm::vec4, 6> m_Planes;
};

} // namespace rk
