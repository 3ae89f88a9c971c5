#pragma once
// The dark rim drawn around UI text.

#include <glm/vec4.hpp>

namespace rk
{

// Outline of a text draw; a width of 0 draws none.
struct TextOutline
{
    // Colour of the rim.
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    // Width of the rim in pixels.
    float width = 0.0f;
};

} // namespace rk
