#pragma once
// A polyline drawn as a flat ribbon that always faces the camera (trails, aim lines).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace rk
{

// Points in world space with a width and colour that run linearly from the first point to the last.
struct LineStrip
{
    // The polyline's points, in order.
    std::vector<glm::vec3> points;
    // Width in world units at the first point.
    float startWidth = 0.1f;
    // Width in world units at the last point.
    float endWidth = 0.1f;
    // Colour at the first point.
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Colour at the last point.
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace rk
