#pragma once
// Turns laid-out UI rectangles into 2D draws of the frame's render queue, all from the sprite atlas.

#include "engine/render/RenderQueue.h"
#include "engine/render/TextureId.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSprites.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string_view>

namespace rk
{

// Draw helpers for graphics; coordinates are in the rectangle's frame (origin at its bottom-left
// corner, canvas units before its scale) and come out as pixels.
class UiPainter
{
public:
    // Draws into `queue`, sampling `atlas` (the uploaded sprite atlas), `scaleFactor` pixels per canvas unit.
    UiPainter(RenderQueue& queue, const UiSprites& sprites, TextureId atlas, float scaleFactor);

    // Sets the pixels per canvas unit (each canvas has its own).
    void SetScaleFactor(float scaleFactor) { m_ScaleFactor = scaleFactor; }
    // The sprite atlas the painter samples.
    const UiSprites& Sprites() const { return m_Sprites; }
    // The frame's queue (for text measurement).
    const RenderQueue& Queue() const { return m_Queue; }
    // Pixel rectangle of the part `min`..`min + size` of `layout`'s frame (rotated as the layout).
    ScreenRect Place(const RectLayout& layout, glm::vec2 min, glm::vec2 size) const;
    // Pixel point of `point` in `layout`'s frame.
    glm::vec2 PixelOf(const RectLayout& layout, glm::vec2 point) const;
    // Pixels per frame unit of `layout` (vertical scale times the canvas scale).
    float PixelScale(const RectLayout& layout) const;

    // Draws sprite `sprite` into the part `min`..`min + size`, nine-sliced when it has a border.
    void Sprite(const RectLayout& layout, const UiSprites::Sprite& sprite, glm::vec2 min, glm::vec2 size,
                const glm::vec4& color);
    // Draws the whole of a texture outside the atlas (a video picture) into the part `min`..`min + size`.
    void Texture(const RectLayout& layout, TextureId texture, glm::vec2 min, glm::vec2 size,
                 const glm::vec4& color);
    // Fills the part `min`..`min + size` with corners rounded by `radius` frame units.
    void Rectangle(const RectLayout& layout, glm::vec2 min, glm::vec2 size, float radius,
                   const glm::vec4& color);
    // Fills the part `min`..`min + size` with `color` at its bottom edge shading evenly into `topColor`.
    void Gradient(const RectLayout& layout, glm::vec2 min, glm::vec2 size, const glm::vec4& color,
                  const glm::vec4& topColor);
    // Draws the part of `sprite` (or of a plain rectangle when null) swept by `fill`.
    void Radial(const RectLayout& layout, const UiSprites::Sprite* sprite, glm::vec2 min, glm::vec2 size,
                const RadialFill& fill, const glm::vec4& color);
    // Draws one run of text with its baseline starting at `origin` of the frame, `size` units high.
    void Text(const RectLayout& layout, std::string_view utf8, glm::vec2 origin, float size,
              const glm::vec4& color, const TextOutline& outline);
    // Width of `utf8` at `size` frame units (0 without a font).
    float MeasureText(std::string_view utf8, float size) const;
    // Height above the baseline of the tallest glyphs at `size` (0 without a font).
    float Ascent(float size) const;
    // Depth below the baseline of the lowest glyphs at `size`, negative (0 without a font).
    float Descent(float size) const;

private:
    // The frame's draw list.
    RenderQueue& m_Queue;
    // The atlas layout.
    const UiSprites& m_Sprites;
    // The renderer's id of the atlas texture.
    TextureId m_Atlas;
    // Pixels per canvas unit.
    float m_ScaleFactor;
};

} // namespace rk
