/*
 * Checks how drawing calls become CPU-side lists that can be inspected without a GPU. Interface
 * shapes, images and glyphs each turn into quads of six vertices, grouped into consecutive runs by
 * texture, while meshes and lines are kept in lists of their own. Most tests draw into the
 * fixture's queue, which shares one loaded font; others build a queue without a font. The rest
 * cover the null renderer's counting and the null result of loading a font from a bad path.
 */
#include "engine/render/RenderQueue.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rk
{
namespace
{

class RenderQueueTest : public testing::Test
{
protected:
    // Must run before the fixture is constructed, because m_Queue takes s_Font in its member
    // initializer. Loading in SetUp would be too late: the queue would already have been built
    // from a null pointer. It also means the font is loaded once for the suite, while every test
    // gets a fresh queue.
    static void SetUpTestSuite() { s_Font = Font::Load(); }

    // A fatal failure here makes GoogleTest skip the test body, so no test goes on without a font.
    void SetUp() override { ASSERT_NE(s_Font, nullptr) << "fonts-dejavu-core is a build dependency"; }

    static std::shared_ptr<Font> s_Font;
    RenderQueue m_Queue{s_Font};
};

std::shared_ptr<Font> RenderQueueTest::s_Font;

// Rectangle, two glyphs and circle are four quads, 24 vertices, in one run: text does not split
// it. The two images with texture 7 share the second run of 12, and the last rectangle opens a
// third because the texture changes back. Draw order is kept, so it may not rejoin the first run.
TEST_F(RenderQueueTest, ShapesAndTextShareOneBatchUntilAnImageTextureChanges)
{
    m_Queue.DrawRoundedRect({{0, 0}, {100, 50}}, {1, 0, 0, 1}, 10.0f);
    m_Queue.DrawText("Hi", {10, 10}, 32.0f, {1, 1, 1, 1});
    m_Queue.DrawCircle({50, 50}, 20.0f, {0, 1, 0, 1});
    m_Queue.DrawImage({{0, 0}, {10, 10}}, 7, {1, 1, 1, 1});
    m_Queue.DrawImage({{0, 0}, {10, 10}}, 7, {1, 1, 1, 1});
    m_Queue.DrawRect({{0, 0}, {10, 10}}, {1, 1, 1, 1});
    ASSERT_EQ(m_Queue.UiBatches().size(), 3u);
    EXPECT_EQ(m_Queue.UiBatches()[0].texture, kWhiteTexture);
    EXPECT_EQ(m_Queue.UiBatches()[0].count, 6u * 4u) << "rect, two glyphs, circle";
    EXPECT_EQ(m_Queue.UiBatches()[1].texture, 7u);
    EXPECT_EQ(m_Queue.UiBatches()[1].count, 12u);
    EXPECT_EQ(m_Queue.UiBatches()[2].first, m_Queue.UiBatches()[1].first + 12u);
}

// The centre is (120, 110). The bottom-left corner sits at (-20, -10) from it, and a
// counter-clockwise quarter turn makes that (10, -20), which gives (130, 90).
TEST_F(RenderQueueTest, RotatedRectKeepsItsCentreAndTurnsItsCorners)
{
    m_Queue.DrawRect({{100, 100}, {40, 20}, 90.0f}, {1, 1, 1, 1});
    const auto& v = m_Queue.UiVertices();
    ASSERT_EQ(v.size(), 6u);
    // The first corner is the bottom-left one before rotation; a quarter turn puts it at bottom-right.
    EXPECT_NEAR(v[0].position.x, 130.0f, 1e-3f);
    EXPECT_NEAR(v[0].position.y, 90.0f, 1e-3f);
    glm::vec2 sum(0.0f);
    // The two triangles repeat two corners among their six vertices; these four indices pick each
    // corner once, so their average is the centre.
    for (int corner : {0, 1, 2, 5})
    {
        sum += v[static_cast<std::size_t>(corner)].position;
    }
    EXPECT_NEAR(sum.x / 4.0f, 120.0f, 1e-3f);
    EXPECT_NEAR(sum.y / 4.0f, 110.0f, 1e-3f);
}

// A gradient keeps its bottom colour on the rectangle's own bottom edge whichever way the rectangle is
// turned.
TEST_F(RenderQueueTest, AGradientRectShadesFromItsOwnBottomEdgeToItsTopEdge)
{
    const glm::vec4 bottom{1, 0, 0, 1};
    const glm::vec4 top{0, 0, 1, 0.25f};
    for (const float rotation : {0.0f, 90.0f, 180.0f, 33.0f})
    {
        // A new queue for each angle keeps the vertex list down to this one rectangle.
        RenderQueue queue;
        queue.DrawGradientRect({{100, 100}, {40, 20}, rotation}, bottom, top, 5);
        const auto& v = queue.UiVertices();
        ASSERT_EQ(v.size(), 6u);
        ASSERT_EQ(queue.UiBatches().back().texture, 5u) << "joins the run it names";
        for (const RenderQueue::UiVertex& vertex : v)
        {
            EXPECT_EQ(vertex.mode, static_cast<float>(RenderQueue::UiMode::Solid));
            // The local coordinate is taken before rotation, so a negative y still means the
            // rectangle's own lower half when it is turned by 180 degrees.
            EXPECT_EQ(vertex.color, vertex.local.y < 0.0f ? bottom : top) << "turned " << rotation;
        }
    }
    m_Queue.DrawRect({{0, 0}, {10, 10}}, top);
    for (const RenderQueue::UiVertex& vertex : m_Queue.UiVertices())
        EXPECT_EQ(vertex.color, top) << "a plain rectangle is one colour";
}

TEST_F(RenderQueueTest, RoundedRadiusIsClampedToHalfTheShortSide)
{
    m_Queue.DrawRoundedRect({{0, 0}, {100, 30}}, {1, 1, 1, 1}, 80.0f);
    // The radius travels in shape.z. Half of the short side of 30 is 15, so the requested 80 is
    // cut down to that.
    EXPECT_FLOAT_EQ(m_Queue.UiVertices()[0].shape.z, 15.0f);
}

// A fill of zero must add no vertices at all, rather than an invisible quad.
TEST_F(RenderQueueTest, EmptyRadialFillDrawsNothing)
{
    m_Queue.DrawRadialFill({{0, 0}, {10, 10}}, {1, 1, 1, 1}, {0.0f});
    EXPECT_TRUE(m_Queue.UiVertices().empty());
}

TEST_F(RenderQueueTest, MeasureGrowsWithTextAndScalesWithSize)
{
    const float one = m_Queue.MeasureText("Level 1", 40.0f);
    EXPECT_GT(one, 0.0f);
    EXPECT_GT(m_Queue.MeasureText("Level 100", 40.0f), one);
    // Width is proportional to size, so going from 40 to 80 doubles it.
    EXPECT_NEAR(m_Queue.MeasureText("Level 1", 80.0f), one * 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(m_Queue.MeasureText("", 40.0f), 0.0f);
}

TEST_F(RenderQueueTest, TextQuadsStartAtTheOriginAndSpanTheMeasuredWidth)
{
    m_Queue.DrawText("WW", {100, 200}, 48.0f, {1, 1, 1, 1});
    const auto& v = m_Queue.UiVertices();
    ASSERT_EQ(v.size(), 12u);
    // Seeded beyond any real position so that the first vertex replaces both bounds.
    float left = 1e9f;
    float right = -1e9f;
    for (const auto& vertex : v)
    {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        EXPECT_EQ(vertex.mode, static_cast<float>(RenderQueue::UiMode::Text));
    }
    // Glyph quads carry the distance-field margin, so they reach a little past the pen positions.
    const float width = m_Queue.MeasureText("WW", 48.0f);
    EXPECT_NEAR(left, 100.0f, 10.0f);
    EXPECT_NEAR(right, 100.0f + width, 12.0f);
}

TEST_F(RenderQueueTest, UnknownCharactersAndBrokenUtf8FallBackInsteadOfVanishing)
{
    const float question = m_Queue.MeasureText("?", 40.0f);
    // The first two bytes of a three-byte sequence must measure as one question mark, not one per
    // byte.
    EXPECT_FLOAT_EQ(m_Queue.MeasureText("\xE2\x82", 40.0f), question) << "truncated sequence";
    EXPECT_FLOAT_EQ(m_Queue.MeasureText("\xE4\xB8\xAD", 40.0f), question)
        << "a glyph the font is not baked with";
    EXPECT_GT(m_Queue.MeasureText("\xC3\xA9", 40.0f), 0.0f) << "Latin-1 is baked";
}

TEST(RenderQueue, TextWithoutAFontIsSkipped)
{
    RenderQueue queue;
    queue.DrawText("Hello", {0, 0}, 20.0f, {1, 1, 1, 1});
    EXPECT_TRUE(queue.UiVertices().empty());
    // Measuring without a font gives 0, so callers need no check of their own.
    EXPECT_FLOAT_EQ(queue.MeasureText("Hello", 20.0f), 0.0f);
}

// The one-point line is dropped on submission and the two-point line is kept. Clear then empties
// the lists but leaves the view, so a camera set once stays valid for later frames.
TEST(RenderQueue, LinesNeedTwoPointsAndClearKeepsTheCamera)
{
    RenderQueue queue;
    queue.SetCamera(CameraView::LookAt({1, 2, 3}, {0, 0, 0}));
    queue.SubmitLine({{{0, 0, 0}}});
    queue.SubmitLine({{{0, 0, 0}, {1, 0, 0}}});
    queue.SubmitMesh(MeshKind::Box, {}, glm::mat4(1.0f));
    EXPECT_EQ(queue.Lines().size(), 1u);
    queue.Clear();
    EXPECT_TRUE(queue.Lines().empty());
    EXPECT_TRUE(queue.Meshes().empty());
    EXPECT_NEAR(queue.Camera().Position().z, 3.0f, 1e-4f);
}

TEST(NullRenderer, CountsSubmissionsAndHasNoPixels)
{
    RenderQueue queue;
    for (int i = 0; i < 3; ++i)
    {
        queue.SubmitMesh(MeshKind::Sphere, {}, glm::mat4(1.0f));
    }
    queue.SubmitLine({{{0, 0, 0}, {1, 0, 0}}});
    queue.DrawRect({{0, 0}, {1, 1}}, {1, 1, 1, 1});
    NullRenderer renderer;
    renderer.Render(queue, {540, 960});
    EXPECT_EQ(renderer.LastFrameStats().meshes, 3u);
    EXPECT_EQ(renderer.LastFrameStats().lines, 1u);
    EXPECT_EQ(renderer.LastFrameStats().uiQuads, 1u);
    // Submissions are counted although nothing is drawn, so the draw call count stays at 0.
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 0u);
    EXPECT_EQ(renderer.FrameCount(), 1u);
    EXPECT_FALSE(renderer.ReadPixels().has_value());
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent/never.png"));
    // Texture ids must still be distinct, and above kFontTexture, so that they cannot be mistaken
    // for it and batching by texture works without a GPU.
    const TextureId a = renderer.CreateTexture(Image(1, 1));
    EXPECT_NE(a, renderer.CreateTexture(Image(1, 1)));
    EXPECT_GT(a, kFontTexture);
}

TEST(Font, MissingFileIsReportedAsNull)
{
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}

// Whatever the path holds instead of a whole font (a folder, nothing, text, the first 4 KB of a font), the
// load says so with a null font instead of reading past the end of what it read.
TEST(Font, APathThatHoldsNoFontIsReportedAsNull)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rk-font-test";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // opens it.
    std::ofstream(folder / "empty.ttf", std::ios::trunc);
    std::ofstream(folder / "text.ttf", std::ios::trunc) << "not a TrueType font";
    std::ifstream font(Font::kDefaultPath, std::ios::binary);
    std::string head(4096, '\0');
    font.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(folder / "cut.ttf", std::ios::binary | std::ios::trunc) << head;
    // Joining an empty name yields the folder itself, which covers the directory case. EXPECT
    // rather than ASSERT lets the loop finish and the cleanup below run after a failure.
    for (const char* name : {"", "empty.ttf", "text.ttf", "cut.ttf"})
        EXPECT_EQ(Font::Load((folder / name).string(), 48.0f, {}), nullptr) << "'" << name << "'";
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace rk
