#pragma once
// A sprite from the built-in atlas or a plain (optionally rounded) rectangle, with a radial fill.
// Called "Image" in scene files; rk::Image is the engine's RGBA picture, hence the class name.

#include "engine/render/TextureId.h"
#include "engine/scene/EnumNames.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace rk
{

// The UI image element.
class UiImage : public Graphic
{
public:
    // How the sprite covers the rectangle.
    enum class Type
    {
        // The whole sprite (nine-sliced when it has rounded corners).
        Simple,
        // A clock-style part of the sprite, `fillAmount` of a full turn.
        Filled,
    };

    // A built-in sprite name (UiSprites); "" draws a plain rectangle.
    std::string sprite;
    // Corner radius of a plain rectangle in canvas units (0: square).
    float cornerRadius = 0.0f;
    // Simple or radially filled; "imageType" in scene files, whose "type" names the component.
    Type type = Type::Simple;
    // Filled part, 0..1.
    float fillAmount = 1.0f;
    // Whether the fill grows clockwise.
    bool fillClockwise = true;
    // Where the fill starts, degrees counter-clockwise from +x (90 is the top).
    float fillOrigin = 90.0f;
    // Keeps the sprite's square shape, centred in the rectangle.
    bool preserveAspect = false;
    // A plain square rectangle's alpha at its top edge, as a share of its colour's: below 1 it fades
    // evenly upwards from its bottom edge (a glow in a few quads instead of many stacked bands).
    float topAlpha = 1.0f;
    // A renderer texture drawn instead of the sprite (a video picture); set at run time, not saved.
    TextureId texture = kWhiteTexture;

    // Sets the filled part, clamped to 0..1.
    void SetFillAmount(float amount);
    // The filled part.
    float FillAmount() const { return fillAmount; }

    // Draws the sprite, rectangle or fill.
    void Draw(UiPainter& painter, const RectLayout& layout) const override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<UiImage>& fields);
};

// Scene files name image types.
template <>
struct EnumNames<UiImage::Type>
{
    // The names, in enumerator order.
    static constexpr EnumName<UiImage::Type> entries[] = {{UiImage::Type::Simple, "Simple"},
                                                          {UiImage::Type::Filled, "Filled"}};
};

} // namespace rk
