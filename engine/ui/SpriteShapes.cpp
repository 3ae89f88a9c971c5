/*
 * Computes signed distances from a point to simple shapes, with negative results inside. The
 * results are plain floats, so they can be combined or offset before being used as coverage.
 * StarPoints differs in that it writes vertices, in an order that Polygon can take.
 */
#include "engine/ui/SpriteShapes.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace rk
{

float SpriteShapes::Circle(glm::vec2 p, glm::vec2 c, float r)
{
    return glm::length(p - c) - r;
}

float SpriteShapes::Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r)
{
    // Shrinks the box by r so that taking r off the result rounds the corners. With half (10, 10)
    // and r 2, the point (10, 0) gives q = (2, -8) and a distance of 2 + 0 - 2 = 0, on the edge.
    const glm::vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SpriteShapes::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r)
{
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // The floor on the divisor covers a equal to b, where the capsule becomes a disc.
    const float along = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * along) - r;
}

float SpriteShapes::Polygon(glm::vec2 p, std::span<const glm::vec2> points)
{
    // Nearest edge for the distance, crossing parity for the side.
    float nearest = glm::dot(p - points[0], p - points[0]);
    // Needs at least one point, and neighbouring points must differ, because the squared edge
    // length is a divisor below.
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        const glm::vec2 edge = points[j] - points[i];
        const glm::vec2 w = p - points[i];
        const glm::vec2 b = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::dot(b, b));
        // One test includes equality and the other does not, so a vertex level with p is not
        // counted for both of its edges.
        const bool up = p.y >= points[i].y;
        const bool below = p.y < points[j].y;
        const bool right = edge.x * w.y > edge.y * w.x;
        if ((up && below && right) || (!up && !below && !right))
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(nearest);
}

float SpriteShapes::HalfPlane(glm::vec2 p, glm::vec2 point, glm::vec2 normal)
{
    // Normalising lets the normal have any length except zero while the result stays a true
    // distance.
    return glm::dot(p - point, glm::normalize(normal));
}

void SpriteShapes::StarPoints(glm::vec2 c, float outer, float inner, int points, float degrees,
                              std::span<glm::vec2> out)
{
    // Tips and notches alternate, so five points give a step of 36 degrees and tips 72 degrees
    // apart; out must hold points * 2 entries.
    const float step = glm::radians(180.0f) / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i)
    {
        const float angle = glm::radians(degrees) + step * static_cast<float>(i);
        const float radius = i % 2 == 0 ? outer : inner;
        out[static_cast<std::size_t>(i)] = c + radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
}

float SpriteShapes::Band(float d, float w)
{
    // The band reaches w to both sides of the edge: with w 1, d = 0.5 gives -0.5 and d = -3 gives
    // 2.
    return std::abs(d) - w;
}

} // namespace rk
