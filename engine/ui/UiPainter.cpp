/*
 * Converts rectangles given in a layout's own frame into pixel rectangles and queues them as 2D
 * draws. Positions pass through the layout's pivot and transform and then the canvas scale factor,
 * while radii, text sizes and outline widths are multiplied by one vertical pixel scale. Sprites
 * with a border are split into up to nine draws. The scale factor is shared state, so it has to
 * match the canvas of the layout being drawn.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>

namespace rk
{

namespace
{
// One span of a nine-slice along an axis: frame start and length, and the texture coordinates it takes.
struct SliceSpan
{
    float start;
    float length;
    float uvStart;
    float uvEnd;
};

// The three spans of `length` frame units with `corner`-unit ends; texture from `uv0` to `uv1` with
// `uvCorner` taken by each end.
std::array<SliceSpan, 3> Spans(float start, float length, float corner, float uv0, float uv1, float uvCorner)
{
    // The texture range may run backwards, as it does for rows, so the corner share is added or
    // subtracted according to its direction.
    const float direction = uv1 >= uv0 ? 1.0f : -1.0f;
    const float uvIn0 = uv0 + direction * uvCorner;
    const float uvIn1 = uv1 - direction * uvCorner;
    // With start 0, length 200 and corner 60 the spans cover 0 to 60, 60 to 140 and 140 to 200;
    // only the middle one depends on the length.
    return {SliceSpan{start, corner, uv0, uvIn0},
            SliceSpan{start + corner, length - 2.0f * corner, uvIn0, uvIn1},
            SliceSpan{start + length - corner, corner, uvIn1, uv1}};
}
} // namespace

UiPainter::UiPainter(RenderQueue& queue, const UiSprites& sprites, TextureId atlas, float scaleFactor)
    : m_Queue(queue), m_Sprites(sprites), m_Atlas(atlas), m_ScaleFactor(scaleFactor)
{
}

ScreenRect UiPainter::Place(const RectLayout& layout, glm::vec2 min, glm::vec2 size) const
{
    // The centre is mapped instead of a corner because the angle is passed on separately: the
    // unrotated pixel rectangle is rebuilt around this point.
    const glm::vec2 centre = PixelOf(layout, min + size * 0.5f);
    const glm::vec2 pixels = size * layout.Scale() * m_ScaleFactor;
    return {centre - pixels * 0.5f, pixels, layout.RotationDegrees()};
}

glm::vec2 UiPainter::PixelOf(const RectLayout& layout, glm::vec2 point) const
{
    // The layout expects points relative to its pivot: for a 200 x 100 rectangle with pivot (0.5,
    // 0.5), the frame's corner (0, 0) becomes (-100, -50).
    return layout.ToCanvas(point - layout.pivot * layout.size) * m_ScaleFactor;
}

float UiPainter::PixelScale(const RectLayout& layout) const
{
    return layout.Scale().y * m_ScaleFactor;
}

void UiPainter::Texture(const RectLayout& layout, TextureId texture, glm::vec2 min, glm::vec2 size,
                        const glm::vec4& color)
{
    m_Queue.DrawImage(Place(layout, min, size), texture, color);
}

void UiPainter::Sprite(const RectLayout& layout, const UiSprites::Sprite& sprite, glm::vec2 min,
                       glm::vec2 size, const glm::vec4& color)
{
    if (sprite.border <= 0.0f)
    {
        m_Queue.DrawImage(Place(layout, min, size), m_Atlas, color, sprite.uv);
        return;
    }
    // Corners keep their drawn size; only the middle row and column stretch.
    const float corner = std::min({sprite.borderUnits, size.x * 0.5f, size.y * 0.5f});
    // The corner's texture share stays fixed even when its drawn size was limited above, so a
    // small rectangle shows squeezed corners, not cropped ones. An 80-unit width with 60-unit
    // borders gets two 40-unit ends.
    const float uvCornerU = (sprite.uv.z - sprite.uv.x) * sprite.border;
    const float uvCornerV = (sprite.uv.w - sprite.uv.y) * sprite.border;
    // Frame y grows upwards while v grows downwards: the bottom row takes the texture's last rows.
    const auto columns = Spans(min.x, size.x, corner, sprite.uv.x, sprite.uv.z, uvCornerU);
    // The v range is passed from w to y, which makes the spans run against the texture's
    // direction.
    const auto rows = Spans(min.y, size.y, corner, sprite.uv.w, sprite.uv.y, uvCornerV);
    for (const SliceSpan& row : rows)
    {
        for (const SliceSpan& column : columns)
        {
            // The middle span has no length when the two corners fill the axis.
            if (row.length <= 0.0f || column.length <= 0.0f)
                continue;
            // The row's end comes before its start here to undo the reversed v range, giving the
            // same smaller-to-larger order as the sprite's own uv.
            m_Queue.DrawImage(Place(layout, {column.start, row.start}, {column.length, row.length}), m_Atlas,
                              color, {column.uvStart, row.uvEnd, column.uvEnd, row.uvStart});
        }
    }
}

void UiPainter::Rectangle(const RectLayout& layout, glm::vec2 min, glm::vec2 size, float radius,
                          const glm::vec4& color)
{
    const ScreenRect rect = Place(layout, min, size);
    if (radius <= 0.0f)
        m_Queue.DrawRect(rect, color, m_Atlas);
    else
        m_Queue.DrawRoundedRect(rect, color, radius * PixelScale(layout), m_Atlas, m_Sprites.WhiteUv());
}

void UiPainter::Gradient(const RectLayout& layout, glm::vec2 min, glm::vec2 size, const glm::vec4& color,
                         const glm::vec4& topColor)
{
    m_Queue.DrawGradientRect(Place(layout, min, size), color, topColor, m_Atlas);
}

void UiPainter::Radial(const RectLayout& layout, const UiSprites::Sprite* sprite, glm::vec2 min,
                       glm::vec2 size, const RadialFill& fill, const glm::vec4& color)
{
    m_Queue.DrawRadialFill(Place(layout, min, size), color, fill, m_Atlas,
                           sprite ? sprite->uv : m_Sprites.WhiteUv());
}

void UiPainter::Text(const RectLayout& layout, std::string_view utf8, glm::vec2 origin, float size,
                     const glm::vec4& color, const TextOutline& outline)
{
    const float scale = PixelScale(layout);
    // The outline is scaled together with the glyphs, so its proportion to the text holds at any
    // canvas scale.
    m_Queue.DrawText(utf8, PixelOf(layout, origin), size * scale, color,
                     {outline.color, outline.width * scale});
}

float UiPainter::MeasureText(std::string_view utf8, float size) const
{
    // Measured without the pixel scale, so the width stays in the units of the given size and can
    // be used for alignment in the frame.
    return m_Queue.MeasureText(utf8, size);
}

float UiPainter::Ascent(float size) const
{
    return m_Queue.TextFont() ? m_Queue.TextFont()->Ascent(size) : 0.0f;
}

float UiPainter::Descent(float size) const
{
    return m_Queue.TextFont() ? m_Queue.TextFont()->Descent(size) : 0.0f;
}

} // namespace rk
