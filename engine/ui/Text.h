#pragma once
// A UI label: UTF-8 text in the UI font, aligned in its rectangle, with an optional outline.

#include "engine/scene/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace rk
{

// Text drawn line by line ("\n" breaks lines); the face colour is `color`.
class Text : public Graphic
{
public:
    // Where the block of lines sits in the rectangle.
    enum class Alignment
    {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    // The text, UTF-8.
    std::string text;
    // Line height in canvas units.
    float fontSize = 56.0f;
    // Placement of the lines in the rectangle.
    Alignment alignment = Alignment::MiddleCenter;
    // Colour of the rim around the glyphs.
    glm::vec4 outlineColor{0.09f, 0.11f, 0.24f, 1.0f};
    // Width of the rim in canvas units (0: none).
    float outlineWidth = 0.0f;

    // Sets the text.
    void SetText(std::string value) { text = std::move(value); }
    // The text.
    const std::string& GetText() const { return text; }
    // Sets the outline colour.
    void SetOutlineColor(glm::vec4 value) { outlineColor = value; }
    // The outline colour.
    glm::vec4 OutlineColor() const { return outlineColor; }

    // The text split into lines of styled runs (plain text: one run per line).
    virtual std::vector<TextLine> Lines() const;
    // Baseline origin of each line in the rectangle's frame for lines of `widths` and `heights`, given
    // the font's `ascent` and `descent` per unit of size.
    std::vector<glm::vec2> LineOrigins(glm::vec2 rectSize, const std::vector<float>& widths,
                                       const std::vector<float>& heights, float ascent, float descent) const;
    // Draws every line aligned in the rectangle.
    void Draw(UiPainter& painter, const RectLayout& layout) const override;
    // Serialised fields, in file order.
    static void DescribeFields(Fields<Text>& fields);
};

// Scene files name text alignments.
template <>
struct EnumNames<Text::Alignment>
{
    // The names, in enumerator order.
    static constexpr EnumName<Text::Alignment> entries[] = {
        {Text::Alignment::UpperLeft, "UpperLeft"},       {Text::Alignment::UpperCenter, "UpperCenter"},
        {Text::Alignment::UpperRight, "UpperRight"},     {Text::Alignment::MiddleLeft, "MiddleLeft"},
        {Text::Alignment::MiddleCenter, "MiddleCenter"}, {Text::Alignment::MiddleRight, "MiddleRight"},
        {Text::Alignment::LowerLeft, "LowerLeft"},       {Text::Alignment::LowerCenter, "LowerCenter"},
        {Text::Alignment::LowerRight, "LowerRight"}};
};

} // namespace rk
