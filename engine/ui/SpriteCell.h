#pragma once
// One square cell of the sprite atlas, painted with anti-aliased shapes.

#include "engine/render/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>

namespace rk
{

// Paints shapes into a cell of an image; points are pixels from the cell's centre, y up.
class SpriteCell
{
public:
    // Signed distance of a point to a shape, in pixels, negative inside.
    using Distance = std::function<float(glm::vec2)>;
    // Colour of a shape at a point (straight alpha).
    using Shade = std::function<glm::vec4(glm::vec2)>;

    // The `size`-pixel cell of `atlas` whose top-left pixel is `origin`.
    SpriteCell(Image& atlas, glm::ivec2 origin, int size);

    // Paints `shape` in `color` over what is there, anti-aliased over one pixel.
    void Fill(const Distance& shape, glm::vec4 color);
    // Paints `shape` coloured point by point.
    void Fill(const Distance& shape, const Shade& shade);
    // Paints `shape` with a rim of `width` pixels in `rim` around its `color` face.
    void FillOutlined(const Distance& shape, glm::vec4 color, float width, glm::vec4 rim);
    // Half the cell's side in pixels.
    float Half() const { return static_cast<float>(m_Size) * 0.5f; }

private:
    // Puts `color` with `coverage` over the pixel at column x, row y of the atlas.
    void Blend(int x, int y, glm::vec4 color, float coverage);

    // The picture painted.
    Image& m_Atlas;
    // Top-left pixel of the cell.
    glm::ivec2 m_Origin;
    // Side of the cell in pixels.
    int m_Size;
};

} // namespace rk
