#pragma once
// Builds the camera-facing triangles of line ribbons and particle quads for one frame.

#include "engine/render/CameraView.h"
#include "engine/render/LineStrip.h"
#include "engine/render/ParticleEmitter.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace rk
{

// CPU geometry of the blended effects; rebuilt every frame because it depends on where the camera is.
class EffectGeometry
{
public:
    // One corner of an effect triangle.
    struct Vertex
    {
        // World position.
        glm::vec3 position;
        // Colour including alpha.
        glm::vec4 color;
        // Quad coordinates 0..1 (particles use them to round the quad into a soft disc).
        glm::vec2 uv;
        // 1 for a particle disc, 0 for a solid ribbon.
        float disc;
    };

    // Replaces the geometry with ribbons for `lines` and quads for `particles` facing `camera`.
    void Build(const std::vector<LineStrip>& lines, const std::vector<ParticleEmitter::Quad>& particles,
               const CameraView& camera);
    // Triangle corners, three per triangle.
    const std::vector<Vertex>& Vertices() const { return m_Vertices; }

private:
    // Adds a ribbon along `line` that turns its flat side towards `eye`.
    void AddRibbon(const LineStrip& line, const glm::vec3& eye);
    // Adds a disc quad for one particle, spanned by the camera's `right` and `up`.
    void AddParticle(const ParticleEmitter::Quad& quad, const glm::vec3& right, const glm::vec3& up);

    // Triangle corners built so far.
    std::vector<Vertex> m_Vertices;
    // Scratch: distance along the current ribbon to each point, reused between ribbons.
    std::vector<float> m_Distances;
    // Scratch: half-width offset at each point of the current ribbon.
    std::vector<glm::vec3> m_Sides;
};

} // namespace rk
