/*
 * Turns lines and particles into one unindexed triangle list in world space, six vertices per
 * quad, ribbons before particles. Ribbons are turned towards the eye point by point, while all
 * particles share the camera's right and up axes. The scratch arrays are refilled for each ribbon;
 * the vertex list alone grows through a build.
 */
#include "engine/render/EffectGeometry.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace rk
{

void EffectGeometry::Build(const std::vector<LineStrip>& lines,
                           const std::vector<ParticleEmitter::Quad>& particles, const CameraView& camera)
{
    m_Vertices.clear();
    const glm::vec3 eye = camera.Position();
    for (const LineStrip& line : lines)
    {
        AddRibbon(line, eye);
    }
    const glm::mat4& view = camera.View();
    // GLM indexes columns first, so this picks the first row of the view's rotation, which is the
    // camera's right axis in world space; the second row is up.
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    for (const ParticleEmitter::Quad& quad : particles)
    {
        AddParticle(quad, right, up);
    }
}

// Each point is widened across the plane that holds the line's direction and the view ray, so the
// ribbon shows its full width from wherever it is seen.
void EffectGeometry::AddRibbon(const LineStrip& line, const glm::vec3& eye)
{
    const std::vector<glm::vec3>& points = line.points;
    const std::size_t count = points.size();
    if (count < 2)
    {
        return;
    }
    m_Distances.assign(count, 0.0f);
    for (std::size_t i = 1; i < count; ++i)
    {
        m_Distances[i] = m_Distances[i - 1] + glm::distance(points[i - 1], points[i]);
    }
    const float length = m_Distances.back();
    m_Sides.assign(count, glm::vec3(0.0f));
    glm::vec3 lastSide{0.0f, 1.0f, 0.0f};
    for (std::size_t i = 0; i < count; ++i)
    {
        // Inner points take the direction from the previous to the next neighbour, which smooths
        // corners; the end points use their single segment.
        const glm::vec3 tangent = points[std::min(i + 1, count - 1)] - points[i == 0 ? 0 : i - 1];
        const glm::vec3 side = glm::cross(tangent, eye - points[i]);
        const float sideLength = glm::length(side);
        // The cross product vanishes when neighbours coincide or the line points at the eye;
        // keeping the previous side avoids a division by zero and a sudden twist.
        lastSide = sideLength > 1e-6f ? side / sideLength : lastSide;
        const float t = length > 0.0f ? m_Distances[i] / length : 0.0f;
        // Half the width goes to each side: widths 2 to 4 at t 0.5 give 3, an offset of 1.5.
        m_Sides[i] = lastSide * glm::mix(line.startWidth, line.endWidth, t) * 0.5f;
    }
    for (std::size_t i = 0; i + 1 < count; ++i)
    {
        const float t0 = length > 0.0f ? m_Distances[i] / length : 0.0f;
        const float t1 = length > 0.0f ? m_Distances[i + 1] / length : 1.0f;
        const glm::vec4 c0 = glm::mix(line.startColor, line.endColor, t0);
        const glm::vec4 c1 = glm::mix(line.startColor, line.endColor, t1);
        const Vertex a{points[i] - m_Sides[i], c0, {0, t0}, 0.0f};
        const Vertex b{points[i] + m_Sides[i], c0, {1, t0}, 0.0f};
        const Vertex c{points[i + 1] + m_Sides[i + 1], c1, {1, t1}, 0.0f};
        const Vertex d{points[i + 1] - m_Sides[i + 1], c1, {0, t1}, 0.0f};
        m_Vertices.insert(m_Vertices.end(), {a, b, c, a, c, d});
    }
}

void EffectGeometry::AddParticle(const ParticleEmitter::Quad& quad, const glm::vec3& right,
                                 const glm::vec3& up)
{
    const glm::vec3 r = right * (quad.size * 0.5f);
    const glm::vec3 u = up * (quad.size * 0.5f);
    const Vertex a{quad.position - r - u, quad.color, {0, 0}, 1.0f};
    const Vertex b{quad.position + r - u, quad.color, {1, 0}, 1.0f};
    const Vertex c{quad.position + r + u, quad.color, {1, 1}, 1.0f};
    const Vertex d{quad.position - r + u, quad.color, {0, 1}, 1.0f};
    m_Vertices.insert(m_Vertices.end(), {a, b, c, a, c, d});
}

} // namespace rk
