/*
 * Checks how text is split into lines and styled runs and where those lines are placed, using
 * numbers alone and no drawn pixels. The alignment cases hand LineOrigins made-up widths and
 * heights, so no font is involved. The markup cases give the same string to StripTags and to
 * Parse, which must agree on what is a tag. The last test follows size and colour through nested
 * tags.
 */
#include "UiWorld.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <vector>

namespace ui_test
{
namespace
{

using Alignment = rk::Text::Alignment;

// Ascent and descent per unit of size used by the layout cases (a font's usual proportions).
constexpr float kAscent = 0.8f;
constexpr float kDescent = -0.2f;

// One alignment and the baseline starts it must give, measured from the rectangle's lower left
// corner with y upwards. The second line needs just its x, since its y follows from the first.
struct AlignCase
{
    Alignment alignment;
    glm::vec2 firstOrigin;
    float secondX;
};

class TextAlignment : public ::testing::TestWithParam<AlignCase>
{
};

TEST_P(TextAlignment, TwoLinesSitAsABlockInTheRectangle)
{
    // A 400x300 rectangle, lines 100 and 60 wide, 50 and 30 high: the block is 80 high.
    rk::Text text;
    text.alignment = GetParam().alignment;
    const std::vector<glm::vec2> origins =
        text.LineOrigins({400, 300}, {100, 60}, {50, 30}, kAscent, kDescent);
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_FLOAT_EQ(origins[0].x, GetParam().firstOrigin.x);
    EXPECT_FLOAT_EQ(origins[0].y, GetParam().firstOrigin.y);
    // The first baseline is 40 below the block's top; the second one 50 + 24 below it, on its own width.
    EXPECT_FLOAT_EQ(origins[1].y, origins[0].y + 40 - 74);
    EXPECT_FLOAT_EQ(origins[1].x, GetParam().secondX);
}

// The y values are the block's top minus the first ascent of 40. The top is at 300 for upper, (300
// + 80) / 2 = 190 for middle and 80 for lower. Centred lines start at (400 - 100) / 2 = 150 and
// (400 - 60) / 2 = 170, right-aligned ones at 300 and 340.
INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignment,
    ::testing::Values(AlignCase{Alignment::UpperLeft, {0, 300 - 40}, 0},
                      AlignCase{Alignment::UpperCenter, {150, 300 - 40}, 170},
                      AlignCase{Alignment::UpperRight, {300, 300 - 40}, 340},
                      AlignCase{Alignment::MiddleLeft, {0, 190 - 40}, 0},
                      AlignCase{Alignment::MiddleCenter, {150, 190 - 40}, 170},
                      AlignCase{Alignment::MiddleRight, {300, 190 - 40}, 340},
                      AlignCase{Alignment::LowerLeft, {0, 80 - 40}, 0},
                      AlignCase{Alignment::LowerCenter, {150, 80 - 40}, 170},
                      AlignCase{Alignment::LowerRight, {300, 80 - 40}, 340}),
    [](const auto& info)
    { return std::string(rk::EnumNames<Alignment>::entries[static_cast<int>(info.param.alignment)].name); });

TEST(TextLines, PlainTextBreaksOnNewlinesAndKeepsTagsAsWritten)
{
    rk::Text text;
    text.text = "LEVEL <size=10>5</size>\nGO";
    text.fontSize = 40;
    const std::vector<rk::TextLine> lines = text.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The whole line is a single run, and the newline belongs to neither line.
    EXPECT_EQ(lines[0][0].text, "LEVEL <size=10>5</size>");
    EXPECT_EQ(lines[1][0].text, "GO");
    EXPECT_FLOAT_EQ(lines[1][0].size, 40);
}

// `plain` is the text left after the known tags are taken out, and `runs` the number of styled
// pieces on the first line. `name` becomes part of the test's name, where GoogleTest takes
// letters, digits and underscores but no spaces.
struct MarkupCase
{
    const char* name;
    const char* markup;
    const char* plain;
    std::size_t runs;
};

class RichTextMarkup : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(RichTextMarkup, KnownTagsVanishAndBrokenOnesStayAsText)
{
    const MarkupCase& c = GetParam();
    EXPECT_EQ(rk::RichText::StripTags(c.markup), c.plain) << c.markup;
    // No case holds a newline, so the first line is the whole text.
    const auto lines = rk::RichText::Parse(c.markup, 50, glm::vec4(1));
    EXPECT_EQ(lines[0].size(), c.runs) << c.markup;
}

// A tag around the whole text still gives one run, so no empty runs are kept before or after it.
// When an opening tag is rejected, its closing tag stays as text too, and the string remains one
// run.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextMarkup,
    ::testing::Values(MarkupCase{"Plain", "plain", "plain", 1},
                      MarkupCase{"Colour", "x<color=#FF0000>2</color>", "x2", 2},
                      MarkupCase{"PercentSize", "<size=150%>BIG</size> small", "BIG small", 2},
                      MarkupCase{"ColourWithAlpha", "<color=#12345678>a</color>", "a", 1},
                      MarkupCase{"NamedColour", "<color=red>a</color>", "<color=red>a</color>", 1},
                      MarkupCase{"StrayClose", "a </color> b", "a </color> b", 1},
                      MarkupCase{"Comparison", "3 < 4 > 2", "3 < 4 > 2", 1},
                      MarkupCase{"Unterminated", "open <size=20", "open <size=20", 1},
                      MarkupCase{"NegativeSize", "<size=-3>neg</size>", "<size=-3>neg</size>", 1},
                      MarkupCase{"BadHex", "<color=#GG0000>x</color>", "<color=#GG0000>x</color>", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextStyles, TagsNestAndRestoreTheOuterStyle)
{
    const glm::vec4 white(1.0f);
    const auto lines =
        rk::RichText::Parse("a<color=#00FF0080>b<size=20>c</size>d</color>e\n<size=50%>f</size>", 60, white);
    ASSERT_EQ(lines.size(), 2u);
    const rk::TextLine& first = lines[0];
    // One run for each change of style: a, b, c, d and e.
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0].text, "a");
    EXPECT_EQ(first[0].color, white);
    EXPECT_EQ(first[1].text, "b");
    EXPECT_NEAR(first[1].color.g, 1.0f, 1e-6f);
    EXPECT_NEAR(first[1].color.r, 0.0f, 1e-6f);
    // The last two hex digits are the alpha: 80 in hex is 128.
    EXPECT_NEAR(first[1].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(first[2].size, 20);
    // A size tag changes the size alone and keeps the colour of the tag around it.
    EXPECT_EQ(first[2].color, first[1].color);
    // Closing the inner tag brings back the size given to Parse, while the colour tag is still
    // open.
    EXPECT_FLOAT_EQ(first[3].size, 60);
    EXPECT_EQ(first[4].color, white);
    ASSERT_EQ(lines[1].size(), 1u);
    // A percentage is taken of the size given to Parse: half of 60.
    EXPECT_FLOAT_EQ(lines[1][0].size, 30);
}

} // namespace
} // namespace ui_test
