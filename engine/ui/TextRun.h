#pragma once
// A piece of one line of UI text drawn in one size and colour.

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace rk
{

// Text of one style within a line.
struct TextRun
{
    // UTF-8 text without line breaks.
    std::string text;
    // Height in canvas units.
    float size = 0.0f;
    // Face colour (before the graphic's tint).
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

// The runs of one line, left to right.
using TextLine = std::vector<TextRun>;

} // namespace rk
