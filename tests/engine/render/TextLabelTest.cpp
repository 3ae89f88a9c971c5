// Text labels: where they land on screen, how they align, and that the render system draws them.

#include "engine/render/TextLabel.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace rk
{
namespace
{

// Draws a label into a render queue and judges it by the vertices that arrive there, either by
// calling Draw directly or by running frames with a null renderer and reading its quad count. The
// fixture needs the UI font; where that is missing its tests are skipped. Pixel positions count
// from the bottom left with y upwards, which the expected edges depend on. The last test needs no
// font and checks only how the label's fields are read from JSON.
const glm::vec2 kLabelViewport{540.0f, 960.0f};

// Screen bounds of every 2D vertex a queue holds.
struct Bounds
{
    // Starts inverted, with min above max, so the first vertex sets both corners. For an empty
    // queue the bounds stay inverted and mean nothing.
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    glm::vec2 Center() const { return (min + max) * 0.5f; }
};

Bounds BoundsOf(const RenderQueue& queue)
{
    Bounds bounds;
    for (const RenderQueue::UiVertex& vertex : queue.UiVertices())
    {
        bounds.min = glm::min(bounds.min, vertex.position);
        bounds.max = glm::max(bounds.max, vertex.position);
    }
    return bounds;
}

class TextLabelTest : public testing::Test
{
protected:
    // The font is loaded once per suite, not per test. The suites derived from this fixture run it
    // as well and share the same static pointer, which is null if loading fails.
    static void SetUpTestSuite() { s_Font = Font::Load(); }

    void SetUp() override
    {
        if (!s_Font)
        {
            // Returns from SetUp and keeps the test body from running, so m_Object and m_Label
            // stay null in a skipped test.
            GTEST_SKIP() << "the UI font " << Font::kDefaultPath << " is not installed";
        }
        m_Object = m_World.CreateGameObject("Label");
        m_Label = m_Object->AddComponent<TextLabel>();
        m_Label->text = "Relay Kick";
        m_Label->fontSize = 40.0f;
        // The middle of the viewport, pixel (270, 480).
        m_Label->screenPosition = {0.5f, 0.5f};
    }

    Bounds DrawnBounds(const CameraView* camera = nullptr)
    {
        // A fresh queue for each call, so the bounds cover this label alone. It stays in m_Queue
        // afterwards for tests that inspect the vertices.
        m_Queue = RenderQueue(s_Font);
        m_Label->Draw(m_Queue, kLabelViewport, camera);
        EXPECT_FALSE(m_Queue.UiVertices().empty());
        return BoundsOf(m_Queue);
    }

    static inline std::shared_ptr<Font> s_Font;
    World m_World;
    GameObject* m_Object = nullptr;
    TextLabel* m_Label = nullptr;
    RenderQueue m_Queue;
};

TEST_F(TextLabelTest, ScreenAnchorIsAFractionOfTheViewportFromTheBottomLeft)
{
    m_Label->screenPosition = {0.25f, 0.9f};
    // 0.25 * 540 = 135 and 0.9 * 960 = 864. A screen anchor needs no camera, so null is fine here.
    EXPECT_EQ(m_Label->AnchorPixel(kLabelViewport, nullptr), glm::vec2(135.0f, 864.0f));
}

TEST_F(TextLabelTest, WorldAnchorFollowsTheObjectThroughTheCamera)
{
    const CameraView camera = CameraView::LookAt({0, 2, -10}, {0, 0, 0});
    m_Label->anchor = TextLabel::Anchor::World;
    m_Label->worldOffset = {0, 1, 0};
    m_Object->transform()->SetPosition({2, 0, 0});
    // The object at (2, 0, 0) plus the offset (0, 1, 0) gives the world point (2, 1, 0), which the
    // expected pixel below is projected from.
    const auto pixel = m_Label->AnchorPixel(kLabelViewport, &camera);
    ASSERT_TRUE(pixel.has_value());
    EXPECT_EQ(*pixel, glm::vec2(camera.WorldToScreen({2, 1, 0}, kLabelViewport)));

    // The eye is at z = -10 and looks towards +z, so z = -20 lies behind it. A projection could
    // still yield a pixel there, hence the optional result.
    m_Object->transform()->SetPosition({0, 0, -20});
    EXPECT_FALSE(m_Label->AnchorPixel(kLabelViewport, &camera).has_value()) << "behind the eye";
    EXPECT_FALSE(m_Label->AnchorPixel(kLabelViewport, nullptr).has_value()) << "no camera to project through";
    m_Queue = RenderQueue(s_Font);
    // With no anchor pixel, Draw must leave the queue untouched instead of placing the text
    // somewhere arbitrary.
    m_Label->Draw(m_Queue, kLabelViewport, nullptr);
    EXPECT_TRUE(m_Queue.UiVertices().empty());
}

struct AlignmentCase
{
    const char* name;
    TextLabel::Alignment horizontal;
    TextLabel::VerticalAlignment vertical;
};

class TextLabelAlignment : public TextLabelTest, public testing::WithParamInterface<AlignmentCase>
{
};

// Glyph quads carry a few pixels of distance-field margin, so edges are compared with a tolerance.
TEST_P(TextLabelAlignment, TheNamedSideOfTheTextSitsOnTheAnchor)
{
    const AlignmentCase& c = GetParam();
    m_Label->alignment = c.horizontal;
    m_Label->verticalAlignment = c.vertical;
    // The same point as the fixture's screenPosition of (0.5, 0.5), in pixels.
    const glm::vec2 anchor = kLabelViewport * 0.5f;
    const Bounds bounds = DrawnBounds();
    const float width = s_Font->Measure(m_Label->text, m_Label->fontSize);
    const float margin = 8.0f;
    switch (c.horizontal)
    {
    case TextLabel::Alignment::Left:
        EXPECT_NEAR(bounds.min.x, anchor.x, margin);
        break;
    case TextLabel::Alignment::Center:
        EXPECT_NEAR(bounds.Center().x, anchor.x, margin);
        break;
    case TextLabel::Alignment::Right:
        EXPECT_NEAR(bounds.max.x, anchor.x, margin);
        break;
    }
    // Guards the edge checks above: glyphs all stacked on the anchor would pass those but not
    // reach 80% of the measured width.
    EXPECT_GT(bounds.max.x - bounds.min.x, width * 0.8f);
    const float ascent = s_Font->Ascent(m_Label->fontSize);
    const float descent = s_Font->Descent(m_Label->fontSize);
    // The text's top edge is the reference, and ascent - descent is taken as the full height, with
    // descent negative below the baseline. With an ascent of 30 and a descent of -10, say, the
    // middle lies 20 below the top, the baseline 30 and the bottom 40.
    switch (c.vertical)
    {
    case TextLabel::VerticalAlignment::Top:
        EXPECT_NEAR(bounds.max.y, anchor.y, margin);
        break;
    case TextLabel::VerticalAlignment::Middle:
        EXPECT_NEAR(bounds.max.y - (ascent - descent) * 0.5f, anchor.y, margin);
        break;
    case TextLabel::VerticalAlignment::Baseline:
        EXPECT_NEAR(bounds.max.y - ascent, anchor.y, margin);
        break;
    case TextLabel::VerticalAlignment::Bottom:
        EXPECT_NEAR(bounds.max.y - ascent + descent, anchor.y, margin);
        break;
    }
}

// Four of the twelve combinations, chosen so that each horizontal and each vertical value occurs
// at least once.
INSTANTIATE_TEST_SUITE_P(
    Alignments, TextLabelAlignment,
    testing::Values(
        AlignmentCase{"LeftTop", TextLabel::Alignment::Left, TextLabel::VerticalAlignment::Top},
        AlignmentCase{"CenterMiddle", TextLabel::Alignment::Center, TextLabel::VerticalAlignment::Middle},
        AlignmentCase{"RightBaseline", TextLabel::Alignment::Right, TextLabel::VerticalAlignment::Baseline},
        AlignmentCase{"CenterBottom", TextLabel::Alignment::Center, TextLabel::VerticalAlignment::Bottom}),
    [](const testing::TestParamInfo<AlignmentCase>& info) { return info.param.name; });

TEST_F(TextLabelTest, GlyphsCarryTheLabelsColourAndOutline)
{
    m_Label->color = {1.0f, 0.8f, 0.2f, 1.0f};
    m_Label->outlineColor = {0.1f, 0.1f, 0.3f, 1.0f};
    m_Label->outlineWidth = 4.0f;
    // Called for its side effect of filling m_Queue; the bounds are not needed.
    DrawnBounds();
    for (const RenderQueue::UiVertex& vertex : m_Queue.UiVertices())
    {
        // The mode travels in the vertex as a float, hence the cast. The outline width is expected
        // in shape.y.
        ASSERT_EQ(vertex.mode, static_cast<float>(RenderQueue::UiMode::Text));
        EXPECT_EQ(vertex.color, m_Label->color);
        EXPECT_EQ(vertex.color2, m_Label->outlineColor);
        EXPECT_FLOAT_EQ(vertex.shape.y, 4.0f);
    }
}

TEST_F(TextLabelTest, EmptyTextDrawsNothing)
{
    m_Label->text.clear();
    // Draws by hand because DrawnBounds expects at least one vertex.
    m_Queue = RenderQueue(s_Font);
    m_Label->Draw(m_Queue, kLabelViewport, nullptr);
    EXPECT_TRUE(m_Queue.UiVertices().empty());
}

// A headless world whose render system has a font, so labels turn into quads in its frame.
class TextLabelFrameTest : public TextLabelTest
{
protected:
    void SetUp() override
    {
        TextLabelTest::SetUp();
        // The skip in the base SetUp only leaves that function, so without this check the setup
        // here would carry on with no font.
        if (IsSkipped())
        {
            return;
        }
        auto renderer = std::make_unique<NullRenderer>();
        // Taken before the move, since the render system owns the renderer from then on. It stays
        // usable as long as m_World keeps the system.
        m_Renderer = renderer.get();
        m_System = &m_World.AddSystem(std::make_unique<RenderSystem>(m_World, std::move(renderer), s_Font));
    }

    std::uint32_t QuadsOfNextFrame()
    {
        m_World.RunFrame(1.0f / 60.0f);
        return m_Renderer->LastFrameStats().uiQuads;
    }

    NullRenderer* m_Renderer = nullptr;
    RenderSystem* m_System = nullptr;
};

TEST_F(TextLabelFrameTest, EnabledLabelsOnActiveObjectsAreDrawnEveryFrame)
{
    // Spaces need no quad, so "Relay Kick" counts 9 glyphs. The comparison is >=, which leaves
    // room for more than one quad per glyph.
    const auto glyphs = static_cast<std::uint32_t>(
        std::count_if(m_Label->text.begin(), m_Label->text.end(), [](char c) { return c != ' '; }));
    EXPECT_GE(QuadsOfNextFrame(), glyphs);
    EXPECT_EQ(QuadsOfNextFrame(), QuadsOfNextFrame()) << "each frame draws the label once, afresh";
    m_Label->SetEnabled(false);
    EXPECT_EQ(QuadsOfNextFrame(), 0u);
    // The label is enabled again before its object is deactivated, so the second zero is due to
    // the object alone.
    m_Label->SetEnabled(true);
    m_Object->SetActive(false);
    EXPECT_EQ(QuadsOfNextFrame(), 0u);
}

TEST_F(TextLabelFrameTest, WorldLabelsUseTheMainCamera)
{
    GameObject* eye = m_World.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    m_Label->anchor = TextLabel::Anchor::World;
    EXPECT_GT(QuadsOfNextFrame(), 0u);
    // The camera keeps facing +z, so moving it from z = -10 to z = 10 leaves the label near the
    // origin behind it.
    eye->transform()->SetPosition({0, 0, 10});
    EXPECT_EQ(QuadsOfNextFrame(), 0u) << "the label is now behind the camera";
}

TEST(TextLabelFields, ReadFromASceneEntryWithNamedEnums)
{
    RegisterRenderTypes();
    World world;
    const ComponentType* type = TypeRegistry::Instance().FindComponent("TextLabel");
    ASSERT_NE(type, nullptr);
    auto* label = static_cast<TextLabel*>(
        world.CreateGameObject()->AddComponent(type->create(), type->name, type->executionOrder));
    FieldReadContext context("inline.json");
    type->read(nlohmann::json::parse(R"({"text": "Go!", "fontSize": 30, "color": "#FF8800",
        "outlineColor": [0, 0, 0, 0.5], "outlineWidth": 3, "anchor": "World", "worldOffset": [0, 2, 0],
        "screenPosition": [0.1, 0.2], "alignment": "Right", "verticalAlignment": "Top"})"),
               *label, context);
    EXPECT_EQ(label->text, "Go!");
    EXPECT_FLOAT_EQ(label->fontSize, 30.0f);
    // The hex digits 88 are 136, so green is 136/255. Without alpha digits the colour is opaque.
    EXPECT_EQ(label->color, glm::vec4(1.0f, 136.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(label->outlineColor, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(label->outlineWidth, 3.0f);
    EXPECT_EQ(label->anchor, TextLabel::Anchor::World);
    EXPECT_EQ(label->worldOffset, glm::vec3(0, 2, 0));
    EXPECT_EQ(label->screenPosition, glm::vec2(0.1f, 0.2f));
    EXPECT_EQ(label->alignment, TextLabel::Alignment::Right);
    EXPECT_EQ(label->verticalAlignment, TextLabel::VerticalAlignment::Top);

    // "Middle" is valid for verticalAlignment, so the error shows that each enum is matched
    // against its own names.
    FieldReadContext again("inline.json");
    EXPECT_THROW(type->read({{"alignment", "Middle"}}, *label, again), SceneError)
        << "Middle is a vertical alignment only";
}

} // namespace
} // namespace rk
