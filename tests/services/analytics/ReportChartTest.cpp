/*
 * Checks the report chart at three levels: the rounding of its axis, the pixels of its bars, and
 * its growth with the number of levels. The drawing tests fill a LevelReport, draw it to an image
 * and sample pixels at places computed from the chart's own layout functions, so a changed margin
 * or bar width does not break them. Level and outcome indexes passed to those functions count from
 * zero, while the levels in the report count from one.
 */
#include "app/ReportChart.h"

#include <gtest/gtest.h>

namespace
{

struct AxisCase
{
    std::uint64_t largest;
    std::uint64_t top;
};

class ReportChartAxisTest : public ::testing::TestWithParam<AxisCase>
{
};

TEST_P(ReportChartAxisTest, TopsTheScaleWithTheNextRoundNumber)
{
    EXPECT_EQ(ReportChart::AxisTop(GetParam().largest), GetParam().top);
}

// The expected tops are 1, 2 or 5 times a power of ten: 3 goes up to 5, 11 to 20 and 386 to 500. A
// count already on such a number keeps it, so 1000 stays while 1001 jumps to 2000.
INSTANTIATE_TEST_SUITE_P(Largest, ReportChartAxisTest,
                         ::testing::Values(AxisCase{1, 1}, AxisCase{2, 2}, AxisCase{3, 5}, AxisCase{7, 10},
                                           AxisCase{10, 10}, AxisCase{11, 20}, AxisCase{386, 500},
                                           AxisCase{1000, 1000}, AxisCase{1001, 2000}));

bool Same(glm::u8vec4 a, glm::u8vec4 b)
{
    return a == b;
}

TEST(ReportChartTest, EachLevelHasThreeBarsAsTallAsItsCountsOnTheBaseLine)
{
    services::LevelReport report;
    report.Add(1, "start", 10);
    report.Add(1, "win", 5);
    report.Add(1, "lose", 5);
    report.Add(2, "start", 4);
    report.Add(2, "win", 4);
    const rk::Image image = ReportChart(report, "chart").Draw();
    ASSERT_FALSE(image.Empty());
    const int base = ReportChart::BaseRow();
    const std::uint64_t top = ReportChart::AxisTop(10);
    // Five pixels in from the bar's left edge, so the sample falls inside the bar and not on its
    // border.
    const auto column = [](int level, int outcome) { return ReportChart::BarLeft(level, outcome) + 5; };

    // Level 1's start bar reaches the top of the scale, its completion bar half-way.
    const int full = ReportChart::BarHeight(10, top);
    // Rows grow downwards, so base - 1 is the lowest row of a bar and base - full + 1 lies just
    // under its top.
    EXPECT_TRUE(Same(image.Pixel(column(0, 0), base - 1), ReportChart::kStartColor));
    EXPECT_TRUE(Same(image.Pixel(column(0, 0), base - full + 1), ReportChart::kStartColor));
    const int half = ReportChart::BarHeight(5, top);
    // Exact only while the full height is an even number of pixels.
    EXPECT_EQ(half * 2, full);
    EXPECT_TRUE(Same(image.Pixel(column(0, 1), base - half + 1), ReportChart::kCompletionColor));
    EXPECT_FALSE(Same(image.Pixel(column(0, 1), base - half - 3), ReportChart::kCompletionColor));
    EXPECT_TRUE(Same(image.Pixel(column(0, 2), base - 1), ReportChart::kFailureColor));
    // Level 2 has no failures: no failure bar at all.
    EXPECT_TRUE(Same(image.Pixel(column(1, 1), base - 1), ReportChart::kCompletionColor));
    EXPECT_FALSE(Same(image.Pixel(column(1, 2), base - 1), ReportChart::kFailureColor));
}

TEST(ReportChartTest, GrowsWithTheLevelsSoTwentyFourStayReadable)
{
    services::LevelReport few;
    few.Add(1, "start");
    services::LevelReport many;
    for (int level = 1; level <= 24; ++level)
        many.Add(level, "start", level);
    const rk::Image small = ReportChart(few, "few").Draw();
    const rk::Image wide = ReportChart(many, "many").Draw();
    EXPECT_GT(wide.Width(), small.Width());
    // The last group's failure bar lies inside the picture.
    EXPECT_LT(ReportChart::BarLeft(23, 2) + 14, wide.Width());
    // Its labels are drawn: the strip under the base line holds ink beside the background.
    int ink = 0;
    // Counts the pixels in 25 rows below the base line that differ from the background; the test
    // asks for more than 240, ten for each of the 24 levels.
    for (int x = 0; x < wide.Width(); ++x)
        for (int y = ReportChart::BaseRow() + 5; y < ReportChart::BaseRow() + 30; ++y)
            ink += !Same(wide.Pixel(x, y), ReportChart::kBackground);
    EXPECT_GT(ink, 24 * 10);
}

} // namespace
