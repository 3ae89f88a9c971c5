#pragma once
// A simple line of text on top of the frame, placed on the screen or over a point of the world.

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Fields.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>

namespace rk
{

class RenderQueue;

// Drawn into the 2D layer every frame while enabled; the render system draws labels in the UI pass.
class TextLabel : public Component
{
public:
    // What the label's position is measured against.
    enum class Anchor
    {
        // `screenPosition`, in fractions of the screen from the bottom-left.
        Screen,
        // The object's world position plus `worldOffset`, projected through the main camera.
        World,
    };

    // Which part of the text sits on the anchor horizontally.
    enum class Alignment
    {
        Left,
        Center,
        Right,
    };

    // Which part of the text sits on the anchor vertically.
    enum class VerticalAlignment
    {
        Top,
        Middle,
        Baseline,
        Bottom,
    };

    // The text, UTF-8.
    std::string text;
    // Line height in pixels of the drawable.
    float fontSize = 48.0f;
    // Fill colour.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Colour of the rim around the glyphs.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Width of the rim in pixels (0: no rim).
    float outlineWidth = 0.0f;
    // How the position is given.
    Anchor anchor = Anchor::Screen;
    // Screen anchor: 0..1 across and up from the bottom-left corner.
    glm::vec2 screenPosition{0.5f, 0.5f};
    // World anchor: offset from the object's position, in world units.
    glm::vec3 worldOffset{0.0f, 0.0f, 0.0f};
    // Horizontal placement of the text on the anchor.
    Alignment alignment = Alignment::Center;
    // Vertical placement of the text on the anchor.
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;

    // Pixel (from the bottom-left) the anchor lands on in a `viewport` frame seen by `camera`; nothing
    // for a world label without a camera or behind it.
    std::optional<glm::vec2> AnchorPixel(const glm::vec2& viewport, const CameraView* camera) const;
    // Adds the text to the 2D layer of `queue` (nothing when the anchor is off the view).
    void Draw(RenderQueue& queue, const glm::vec2& viewport, const CameraView* camera) const;
    // Joins the world's render registry.
    void OnEnable() override;
    // Leaves the world's render registry.
    void OnDisable() override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<TextLabel>& fields);

private:
    // Start of the baseline that puts the aligned text on `anchorPixel`.
    glm::vec2 BaselineOrigin(const RenderQueue& queue, const glm::vec2& anchorPixel) const;
};

// Scene files name label anchors.
template <>
struct EnumNames<TextLabel::Anchor>
{
    // The names, in enumerator order.
    static constexpr EnumName<TextLabel::Anchor> entries[] = {{TextLabel::Anchor::Screen, "Screen"},
                                                              {TextLabel::Anchor::World, "World"}};
};

// Scene files name horizontal alignments.
template <>
struct EnumNames<TextLabel::Alignment>
{
    // The names, in enumerator order.
    static constexpr EnumName<TextLabel::Alignment> entries[] = {{TextLabel::Alignment::Left, "Left"},
                                                                 {TextLabel::Alignment::Center, "Center"},
                                                                 {TextLabel::Alignment::Right, "Right"}};
};

// Scene files name vertical alignments.
template <>
struct EnumNames<TextLabel::VerticalAlignment>
{
    // The names, in enumerator order.
    static constexpr EnumName<TextLabel::VerticalAlignment> entries[] = {
        {TextLabel::VerticalAlignment::Top, "Top"},
        {TextLabel::VerticalAlignment::Middle, "Middle"},
        {TextLabel::VerticalAlignment::Baseline, "Baseline"},
        {TextLabel::VerticalAlignment::Bottom, "Bottom"}};
};

} // namespace rk
