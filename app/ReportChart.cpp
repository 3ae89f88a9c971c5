/*
 * Turns a level report into a picture by writing pixels and sampling the font's atlas. Draw sizes
 * the image, picks a rounded scale, then lays down the axis, the bars with their labels, the title
 * and the legend; later strokes cover earlier ones. The axis and the bars share the same static
 * geometry helpers, so a bar's top and the grid line for the same count fall on one row. Without a
 * font the shapes are still drawn and the text is left out.
 */
#include "app/ReportChart.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr int kLeftMargin = 90;
constexpr int kRightMargin = 30;
constexpr int kTopMargin = 80;
constexpr int kBottomMargin = 90;
constexpr int kPlotHeight = 420;
constexpr int kBarWidth = 14;
constexpr int kBarGap = 2;
constexpr int kGroupGap = 14;
// Each level takes 60 pixels: three bars of 14, two gaps of 2, and 14 of space between groups.
constexpr int kGroupWidth = 3 * kBarWidth + 2 * kBarGap + kGroupGap;
constexpr int kMinWidth = 720;
constexpr int kTicks = 5;
constexpr glm::u8vec4 kInk{40, 40, 48, 255};
constexpr glm::u8vec4 kGrid{225, 225, 232, 255};
constexpr glm::u8vec4 kRateInk{40, 130, 60, 255};

// Moves each colour channel from `under` towards `over` by `alpha`, which must lie in 0 to 1. The
// bytes become int before the subtraction, so a darker `over` gives a negative step instead of
// wrapping: 255 towards 40 at 0.5 is 147.5, stored as 148.
glm::u8vec4 Blend(glm::u8vec4 under, glm::u8vec4 over, float alpha)
{
    const auto mix = [alpha](std::uint8_t a, std::uint8_t b)
    { return static_cast<std::uint8_t>(std::lround(a + (b - a) * alpha)); };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 255};
}

} // namespace

// Only a reference to the report is kept, so the report must outlive the chart.
ReportChart::ReportChart(const services::LevelReport& report, std::string title)
    : m_Report(report), m_Title(std::move(title)), m_Font(rk::Font::Load())
{
}

ReportChart::~ReportChart() = default;

// Half the group gap comes before the first bar, which centres the bars in their slot: level index
// 0 has bars at 97, 113 and 129, and index 1 starts at 157.
int ReportChart::BarLeft(int index, int outcome)
{
    return kLeftMargin + kGroupGap / 2 + index * kGroupWidth + outcome * (kBarWidth + kBarGap);
}

int ReportChart::BaseRow()
{
    return kTopMargin + kPlotHeight;
}

// A zero `top` gives height 0 rather than a division by zero. A count of 25 on a scale of 50 gives
// 210 of the 420 rows.
int ReportChart::BarHeight(std::uint64_t count, std::uint64_t top)
{
    return top ? static_cast<int>(std::lround(static_cast<double>(count) * kPlotHeight / top)) : 0;
}

// Tries 1, 2, 5, then 10, 20, 50 and so on, and returns the first step that is not below
// `largest`: 37 gives 50, 50 stays 50, and 0 gives 1.
std::uint64_t ReportChart::AxisTop(std::uint64_t largest)
{
    std::uint64_t power = 1;
    for (;;)
    {
        for (const std::uint64_t step : {1, 2, 5})
            if (largest <= step * power)
                return step * power;
        power *= 10;
    }
}

rk::Image ReportChart::Draw() const
{
    const auto& levels = m_Report.Levels();
    const int count = static_cast<int>(levels.size());
    // Ten levels just fit the minimum width (90 + 600 + 30 = 720); an eleventh widens the picture
    // to 780.
    const int width = std::max(kMinWidth, kLeftMargin + count * kGroupWidth + kRightMargin);
    rk::Image image(width, BaseRow() + kBottomMargin, kBackground);
    std::uint64_t largest = 0;
    for (const auto& [level, outcomes] : levels)
        largest = std::max({largest, outcomes.starts, outcomes.completions, outcomes.failures});
    const std::uint64_t top = AxisTop(std::max<std::uint64_t>(largest, 1));
    DrawAxis(image, top, width);
    int index = 0;
    for (const auto& [level, outcomes] : levels)
    {
        const std::array<std::uint64_t, 3> values{outcomes.starts, outcomes.completions, outcomes.failures};
        const std::array<glm::u8vec4, 3> colors{kStartColor, kCompletionColor, kFailureColor};
        for (int outcome = 0; outcome < 3; ++outcome)
        {
            const int height = BarHeight(values[outcome], top);
            FillRect(image, BarLeft(index, outcome), BaseRow() - height, kBarWidth, height, colors[outcome]);
        }
        // The middle of the centre bar is also the middle of the group, 120 for the first level.
        const float centre = static_cast<float>(BarLeft(index, 1) + kBarWidth / 2);
        DrawText(image, std::to_string(level), centre, static_cast<float>(BaseRow() + 24), 18.f, kInk,
                 Align::Centre);
        const int percent = static_cast<int>(std::lround(100.0 * outcomes.CompletionRate()));
        DrawText(image, std::to_string(percent) + "%", centre, static_cast<float>(BaseRow() + 44), 13.f,
                 kRateInk, Align::Centre);
        ++index;
    }
    DrawText(image, "level (completion rate below)", static_cast<float>(width) / 2.f,
             static_cast<float>(BaseRow() + 74), 18.f, kInk, Align::Centre);
    DrawText(image, m_Title, static_cast<float>(kLeftMargin), 36.f, 24.f, kInk);
    DrawLegend(image, width);
    return image;
}

void ReportChart::DrawAxis(rk::Image& image, std::uint64_t top, int width) const
{
    for (int tick = 0; tick <= kTicks; ++tick)
    {
        const std::uint64_t value = top * tick / kTicks;
        // The row comes from the truncated number that is printed, so line and label agree.
        const int row = BaseRow() - BarHeight(value, top);
        FillRect(image, kLeftMargin, row, width - kLeftMargin - kRightMargin, 1, tick ? kGrid : kInk);
        DrawText(image, std::to_string(value), static_cast<float>(kLeftMargin - 10), row + 6.f, 16.f, kInk,
                 Align::Right);
    }
    FillRect(image, kLeftMargin, kTopMargin, 1, kPlotHeight, kInk);
}

void ReportChart::DrawLegend(rk::Image& image, int width) const
{
    const std::array<std::pair<const char*, glm::u8vec4>, 3> entries{
        {{"starts", kStartColor}, {"completions", kCompletionColor}, {"failures", kFailureColor}}};
    constexpr float kSize = 17.f;
    constexpr int kSwatch = 16;
    constexpr int kSpacing = 28;
    int total = 0;
    for (const auto& entry : entries)
        total +=
            kSwatch + 6 + static_cast<int>(m_Font ? m_Font->Measure(entry.first, kSize) : 0.f) + kSpacing;
    // `total` also counts the spacing after the last label; adding it back ends that label at the
    // right margin. Both loops must advance by the same amounts for this to hold.
    int left = width - kRightMargin - total + kSpacing;
    for (const auto& [label, color] : entries)
    {
        FillRect(image, left, 50, kSwatch, kSwatch, color);
        left += kSwatch + 6;
        DrawText(image, label, static_cast<float>(left), 64.f, kSize, kInk);
        left += static_cast<int>(m_Font ? m_Font->Measure(label, kSize) : 0.f) + kSpacing;
    }
}

void ReportChart::FillRect(rk::Image& image, int left, int top, int width, int height, glm::u8vec4 color)
{
    const int right = std::min(left + width, image.Width());
    const int bottom = std::min(top + height, image.Height());
    for (int y = std::max(top, 0); y < bottom; ++y)
        for (int x = std::max(left, 0); x < right; ++x)
            image.SetPixel(x, y, color);
}

void ReportChart::DrawText(rk::Image& image, const std::string& text, float x, float baseline, float size,
                           glm::u8vec4 color, Align align) const
{
    if (!m_Font)
        return;
    const float width = m_Font->Measure(text, size);
    const float left = align == Align::Left ? x : align == Align::Centre ? x - width / 2.f : x - width;
    m_Font->Layout(text, size,
                   [&](const rk::Font::Glyph& glyph, float pen, float scale)
                   { StampGlyph(image, glyph, left + pen, baseline, scale, color); });
}

void ReportChart::StampGlyph(rk::Image& image, const rk::Font::Glyph& glyph, float left, float baseline,
                             float scale, glm::u8vec4 color) const
{
    const rk::Font& font = *m_Font;
    const float x0 = left + glyph.offset.x * scale;
    // Glyph offsets grow upwards from the baseline while image rows grow downwards, hence the
    // subtraction.
    const float y0 = baseline - (glyph.offset.y + glyph.size.y) * scale;
    const float w = glyph.size.x * scale;
    const float h = glyph.size.y * scale;
    const int atlasWidth = font.AtlasWidth();
    const int atlasHeight = font.AtlasHeight();
    const int firstX = std::max(0, static_cast<int>(std::floor(x0)));
    const int firstY = std::max(0, static_cast<int>(std::floor(y0)));
    const int endX = std::min(image.Width(), static_cast<int>(std::ceil(x0 + w)));
    const int endY = std::min(image.Height(), static_cast<int>(std::ceil(y0 + h)));
    for (int y = firstY; y < endY; ++y)
        for (int x = firstX; x < endX; ++x)
        {
            // The distance field at the pixel's centre, turned into coverage at the output size.
            const float u = glyph.uvMin.x + (x + 0.5f - x0) / w * (glyph.uvMax.x - glyph.uvMin.x);
            const float v = glyph.uvMin.y + (y + 0.5f - y0) / h * (glyph.uvMax.y - glyph.uvMin.y);
            // The pixel box is rounded outwards, so a border pixel's centre can lie outside the
            // glyph; clamping keeps the index inside the atlas.
            const int ax = std::clamp(static_cast<int>(u * atlasWidth), 0, atlasWidth - 1);
            const int ay = std::clamp(static_cast<int>(v * atlasHeight), 0, atlasHeight - 1);
            // Byte 128 marks the outline. Dividing by the font's distance scale and multiplying by
            // `scale` gives output pixels, so the outline itself gets coverage 0.5 and half a
            // pixel further in gets 1.
            const float distance =
                (font.Atlas()[ay * atlasWidth + ax] - 128.f) / font.DistanceScale() * scale;
            const float alpha = std::clamp(0.5f + distance, 0.f, 1.f);
            if (alpha > 0.f)
                image.SetPixel(x, y, Blend(image.Pixel(x, y), color, alpha));
        }
}
