/*
 * Rasterises signed-distance shapes into one square of an atlas image. Fill samples the distance
 * at each pixel centre, turns it into a coverage and passes it with the colour to Blend, which
 * composites over the pixel already there, so the order of the fills matters. The atlas is held by
 * reference and must outlive the cell.
 */
#include "engine/ui/SpriteCell.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace rk
{

SpriteCell::SpriteCell(Image& atlas, glm::ivec2 origin, int size)
    : m_Atlas(atlas), m_Origin(origin), m_Size(size)
{
}

void SpriteCell::Fill(const Distance& shape, glm::vec4 color)
{
    Fill(shape, [color](glm::vec2) { return color; });
}

void SpriteCell::Fill(const Distance& shape, const Shade& shade)
{
    for (int row = 0; row < m_Size; ++row)
    {
        for (int column = 0; column < m_Size; ++column)
        {
            // Pixel centres, with rows flipped to make y point up: in a 4-pixel cell the top-left
            // pixel is (-1.5, 1.5).
            const glm::vec2 p{static_cast<float>(column) + 0.5f - Half(),
                              Half() - static_cast<float>(row) - 0.5f};
            // An edge through the pixel centre gives 0.5; a distance of -0.25 gives 0.75, and from
            // 0.5 outwards nothing is painted.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage > 0.0f)
                Blend(m_Origin.x + column, m_Origin.y + row, shade(p), coverage);
        }
    }
}

void SpriteCell::FillOutlined(const Distance& shape, glm::vec4 color, float width, glm::vec4 rim)
{
    // Subtracting the width grows the shape outwards. The rim is painted under the whole face, so
    // it shows through a translucent colour.
    Fill([&shape, width](glm::vec2 p) { return shape(p) - width; }, rim);
    Fill(shape, color);
}

void SpriteCell::Blend(int x, int y, glm::vec4 color, float coverage)
{
    const glm::vec4 under = glm::vec4(m_Atlas.Pixel(x, y)) / 255.0f;
    const float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    const float outAlpha = alpha + under.a * (1.0f - alpha);
    glm::vec3 rgb(0.0f);
    // Dividing by the resulting alpha returns to straight alpha: white at half coverage over a
    // clear pixel stays white with alpha 0.5 instead of turning grey.
    if (outAlpha > 0.0f)
        rgb = (glm::vec3(color) * alpha + glm::vec3(under) * under.a * (1.0f - alpha)) / outAlpha;
    // The added 0.5 makes the truncating conversion to bytes round to nearest.
    const glm::vec4 result = glm::clamp(glm::vec4(rgb, outAlpha), 0.0f, 1.0f) * 255.0f + 0.5f;
    m_Atlas.SetPixel(x, y, glm::u8vec4(result));
}

} // namespace rk
