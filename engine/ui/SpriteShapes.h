#pragma once
// Signed distances of the shapes the built-in sprites are drawn from: negative inside, in pixels.

#include <glm/vec2.hpp>

#include <span>

namespace rk
{

// Distance functions and their combinations, y up.
class SpriteShapes
{
public:
    // A disc of radius `r` about `c`.
    static float Circle(glm::vec2 p, glm::vec2 c, float r);
    // A box of half size `half` about `c` with corners rounded by `r`.
    static float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
    // A capsule from `a` to `b` of radius `r`.
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
    // A closed polygon (either winding).
    static float Polygon(glm::vec2 p, std::span<const glm::vec2> points);
    // The side of the line through `point` that `normal` points away from (positive beyond it).
    static float HalfPlane(glm::vec2 p, glm::vec2 point, glm::vec2 normal);
    // The points of a regular `points`-pointed star about `c`, the first tip at `degrees`.
    static void StarPoints(glm::vec2 c, float outer, float inner, int points, float degrees,
                           std::span<glm::vec2> out);
    // Inside either.
    static float Union(float a, float b) { return a < b ? a : b; }
    // Inside both.
    static float Intersect(float a, float b) { return a > b ? a : b; }
    // Inside `a` but not `b`.
    static float Subtract(float a, float b) { return Intersect(a, -b); }
    // A band of half width `w` along the edge of `d`.
    static float Band(float d, float w);
};

} // namespace rk
