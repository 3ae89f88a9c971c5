#pragma once
// The per-level outcome chart of `relaykick report`: levels along the bottom, one bar per outcome.

#include "services/analytics/LevelReport.h"

#include "engine/render/Font.h"
#include "engine/render/Image.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

// Draws a LevelReport as a grouped bar chart on the CPU, labelled with the game's font.
class ReportChart
{
public:
    // Colour of the start bars.
    static constexpr glm::u8vec4 kStartColor{90, 140, 230, 255};
    // Colour of the completion bars.
    static constexpr glm::u8vec4 kCompletionColor{70, 185, 95, 255};
    // Colour of the failure bars.
    static constexpr glm::u8vec4 kFailureColor{225, 80, 70, 255};
    // Background colour.
    static constexpr glm::u8vec4 kBackground{255, 255, 255, 255};

    // A chart of `report` titled `title`.
    ReportChart(const services::LevelReport& report, std::string title);
    ~ReportChart();

    // The picture; its width grows with the number of levels.
    rk::Image Draw() const;

    // Left edge of the bar of `outcome` (0 starts, 1 completions, 2 failures) in the group of the
    // `index`-th level, in pixels.
    static int BarLeft(int index, int outcome);
    // Row of the chart's base line (the bars stand on it).
    static int BaseRow();
    // Height in pixels of a bar of `count` on a scale topped by `top`.
    static int BarHeight(std::uint64_t count, std::uint64_t top);
    // The axis maximum: `largest` rounded up to a round number (1, 2 or 5 times a power of ten).
    static std::uint64_t AxisTop(std::uint64_t largest);

private:
    // Fills a rectangle, clipped to the image.
    static void FillRect(rk::Image& image, int left, int top, int width, int height, glm::u8vec4 color);
    // Where a text stands against the x it is drawn at.
    enum class Align
    {
        Left,
        Centre,
        Right,
    };
    // Writes `text` with its baseline at `baseline`, placed against `x` as `align` says.
    void DrawText(rk::Image& image, const std::string& text, float x, float baseline, float size,
                  glm::u8vec4 color, Align align = Align::Left) const;
    // Blends one glyph of the font's distance-field atlas into the image at `left`, `baseline`.
    void StampGlyph(rk::Image& image, const rk::Font::Glyph& glyph, float left, float baseline, float scale,
                    glm::u8vec4 color) const;
    // The axis, its ticks and their numbers.
    void DrawAxis(rk::Image& image, std::uint64_t top, int width) const;
    // The legend in the top right corner.
    void DrawLegend(rk::Image& image, int width) const;

    const services::LevelReport& m_Report;
    std::string m_Title;
    std::shared_ptr<rk::Font> m_Font;
};
