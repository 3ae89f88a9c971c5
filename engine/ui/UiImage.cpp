/*
 * Chooses one painter call for an image from its texture, type, sprite and corner settings, and
 * lists the fields that scene files hold. The area to cover is worked out first, then the cases
 * are tried in a fixed order. The tinted colour from the base graphic goes into whichever call is
 * made.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/UiPainter.h"

#include <glm/vec3.hpp>

#include <algorithm>

namespace rk
{

void UiImage::SetFillAmount(float amount)
{
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::Draw(UiPainter& painter, const RectLayout& layout) const
{
    // An unknown name draws the plain rectangle, so a misspelt sprite shows up instead of vanishing.
    const UiSprites::Sprite* found = sprite.empty() ? nullptr : painter.Sprites().Find(sprite);
    glm::vec2 min(0.0f);
    glm::vec2 size = layout.size;
    if (preserveAspect && found)
    {
        const float side = std::min(size.x, size.y);
        // Centres the square: a 200 x 100 rectangle gives side 100 and min (50, 0).
        min = (size - side) * 0.5f;
        size = glm::vec2(side);
    }
    const glm::vec4 drawn = DrawColor();
    // The order decides which setting wins: a texture beats a fill, a fill beats a plain sprite,
    // and the gradient applies only to a square rectangle without a found sprite.
    if (texture != kWhiteTexture)
        painter.Texture(layout, texture, min, size, drawn);
    else if (type == Type::Filled)
        painter.Radial(layout, found, min, size,
                       {std::clamp(fillAmount, 0.0f, 1.0f), fillOrigin, fillClockwise}, drawn);
    else if (found)
        painter.Sprite(layout, *found, min, size, drawn);
    else if (cornerRadius <= 0.0f && topAlpha != 1.0f)
        painter.Gradient(layout, min, size, drawn, {glm::vec3(drawn), drawn.a * topAlpha});
    else
        painter.Rectangle(layout, min, size, cornerRadius, drawn);
}

void UiImage::DescribeFields(Fields<UiImage>& fields)
{
    Graphic::DescribeFields(fields);
    fields("sprite", &UiImage::sprite)("cornerRadius", &UiImage::cornerRadius)("imageType", &UiImage::type)(
        "fillAmount", &UiImage::fillAmount)("fillClockwise", &UiImage::fillClockwise)(
        "fillOrigin", &UiImage::fillOrigin)("preserveAspect", &UiImage::preserveAspect);
    fields("topAlpha", &UiImage::topAlpha);
}

} // namespace rk
