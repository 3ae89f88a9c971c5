/*
 * Lays out and draws aligned lines of styled text. Draw asks Lines for the runs, measures each of
 * them, lets LineOrigins place a baseline start per line, then moves a pen along the line from run
 * to run. Lines is virtual, so a subclass that styles its text differently reuses the same
 * measuring, alignment and drawing. Positions have y pointing up from the bottom of the rectangle.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <numeric>

namespace rk
{

namespace
{
// Column of the alignment: 0 left, 1 centre, 2 right.
int Column(Text::Alignment alignment)
{
    // Relies on the enumerators running row by row, three to a row: value 5 is column 2, row 1,
    // lower down the list being lower on screen.
    return static_cast<int>(alignment) % 3;
}

// Row of the alignment: 0 upper, 1 middle, 2 lower.
int Row(Text::Alignment alignment)
{
    return static_cast<int>(alignment) / 3;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    // The views point into the caller's text, which must stay alive while they are used.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start))
    {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Runs even when nothing is left, so "a\n" gives "a" and an empty line, and empty text gives
    // one empty line.
    lines.push_back(text.substr(start));
    return lines;
}

float LineHeight(const TextLine& line, float fallback)
{
    float height = 0.0f;
    for (const TextRun& run : line)
        height = std::max(height, run.size);
    // A line without runs has no size of its own; the fallback keeps a blank line from collapsing
    // to zero height.
    return height > 0.0f ? height : fallback;
}
} // namespace

std::vector<TextLine> Text::Lines() const
{
    std::vector<TextLine> lines;
    for (std::string_view line : SplitLines(text))
        lines.push_back({TextRun{std::string(line), fontSize, color}});
    return lines;
}

std::vector<glm::vec2> Text::LineOrigins(glm::vec2 rectSize, const std::vector<float>& widths,
                                         const std::vector<float>& heights, float ascent, float descent) const
{
    // Each line takes the box from its descent to its ascent; the block of boxes is aligned as a whole.
    const float boxPerUnit = ascent - descent;
    // Descent is signed, negative below the baseline. With ascent 0.8, descent -0.2 and two lines
    // of size 20, the block is 40 high.
    const float blockHeight = std::accumulate(heights.begin(), heights.end(), 0.0f) * boxPerUnit;
    const float blockTop = Row(alignment) == 0   ? rectSize.y
                           : Row(alignment) == 1 ? (rectSize.y + blockHeight) * 0.5f
                                                 : blockHeight;
    std::vector<glm::vec2> origins;
    float top = blockTop;
    // Both vectors are indexed together, so heights needs an entry for each width.
    for (std::size_t i = 0; i < widths.size(); ++i)
    {
        const float x = Column(alignment) == 0   ? 0.0f
                        : Column(alignment) == 1 ? (rectSize.x - widths[i]) * 0.5f
                                                 : rectSize.x - widths[i];
        // Steps down from the box top to the baseline. Continuing the example, middle alignment in
        // a height of 100 puts the top at 70 and the baselines at 54 and 34.
        origins.push_back({x, top - heights[i] * ascent});
        top -= heights[i] * boxPerUnit;
    }
    return origins;
}

void Text::Draw(UiPainter& painter, const RectLayout& layout) const
{
    const std::vector<TextLine> lines = Lines();
    // Measuring walks the font's kerning pairs: once per run, reused for the pen.
    std::vector<std::vector<float>> runWidths(lines.size());
    std::vector<float> widths;
    std::vector<float> heights;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        float width = 0.0f;
        for (const TextRun& run : lines[i])
            width += runWidths[i].emplace_back(painter.MeasureText(run.text, run.size));
        widths.push_back(width);
        // The tallest run sets the line's height, and since its runs share one baseline, mixed
        // sizes line up at the foot.
        heights.push_back(LineHeight(lines[i], fontSize));
    }
    const std::vector<glm::vec2> origins =
        LineOrigins(layout.size, widths, heights, painter.Ascent(1.0f), painter.Descent(1.0f));
    // Only the outline's alpha follows the draw colour, so it fades along with the text but keeps
    // its own hue.
    const TextOutline outline{outlineColor * glm::vec4(1.0f, 1.0f, 1.0f, DrawColor().a), outlineWidth};
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        glm::vec2 pen = origins[i];
        for (std::size_t r = 0; r < lines[i].size(); ++r)
        {
            const TextRun& run = lines[i][r];
            // The run already carries its base colour from Lines, so only the tint is multiplied
            // in.
            painter.Text(layout, run.text, pen, run.size, run.color * Tint(), outline);
            pen.x += runWidths[i][r];
        }
    }
}

void Text::DescribeFields(Fields<Text>& fields)
{
    // The base class goes first, which puts its fields ahead of the text's own.
    Graphic::DescribeFields(fields);
    fields("text", &Text::text)("fontSize", &Text::fontSize)("alignment", &Text::alignment)(
        "outlineColor", &Text::outlineColor)("outlineWidth", &Text::outlineWidth);
}

} // namespace rk
