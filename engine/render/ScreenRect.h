#pragma once
// A rectangle on screen in pixels, from the bottom-left corner of the drawable, y up.

#include <glm/vec2.hpp>

namespace rk
{

// Screen-space rectangle, optionally rotated about its centre.
struct ScreenRect
{
    // Bottom-left corner before rotation, in pixels.
    glm::vec2 position{0.0f, 0.0f};
    // Width and height in pixels.
    glm::vec2 size{0.0f, 0.0f};
    // Counter-clockwise rotation about the centre, in degrees.
    float rotation = 0.0f;

    // Centre of the rectangle.
    glm::vec2 Center() const { return position + size * 0.5f; }
};

} // namespace rk
