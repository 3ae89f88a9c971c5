/*
 * Builds small canvases, runs a frame and reads back the vertices, batches and counts that the UI
 * pass queued, to pin down how images and text turn into quads. Tests place elements through the
 * fixture's helper, set their fields, call Frame, and only then look at the queue. A quad is six
 * vertices, so vertex index divided by six gives the quad in draw order. Placements are in canvas
 * units while vertex positions are in pixels; the two agree unless a test picks the 540x960
 * screen, where one unit is half a pixel.
 */
#include "UiWorld.h"

#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"

#include <glm/gtc/epsilon.hpp>

#include <algorithm>

namespace ui_test
{
namespace
{

class DrawTest : public UiWorld
{
protected:
    // The canvas exists before a test calls SetScreen, so tests that change the screen also rely
    // on the canvas following the new size.
    void SetUp() override { canvas = MakeCanvas(); }

    // Returns the component so that a test can set further fields on it; they have to be set
    // before the Frame that is meant to show them.
    rk::UiImage* Image(const std::string& name, rk::Component* parent, const RectPlacement& placement,
                       const std::string& sprite)
    {
        rk::RectTransform* rect = MakeRect(name, parent, placement);
        auto* image = rect->gameObject()->AddComponent<rk::UiImage>();
        image->sprite = sprite;
        return image;
    }

    // This is a reference into the render queue, not a copy, so call it again after each Frame
    // instead of holding the result.
    const std::vector<rk::RenderQueue::UiVertex>& Vertices() const { return render->Queue().UiVertices(); }

    // The smallest rectangle around the vertices from `first` to `first + count`, in pixels.
    glm::vec4 Bounds(std::size_t first, std::size_t count) const
    {
        // The limits start inside out, so the first vertex replaces both. A count of zero would
        // return them unchanged, with low above high.
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        for (std::size_t i = first; i < first + count; ++i)
        {
            low = glm::min(low, Vertices()[i].position);
            high = glm::max(high, Vertices()[i].position);
        }
        // Packed as x, y for the lower corner and z, w for the upper one, so a width is z - x and
        // a height is w - y.
        return {low, high};
    }

    // Belongs to the world; a test that destroys it must assign a new one before placing more
    // images.
    rk::Canvas* canvas = nullptr;
};

TEST_F(DrawTest, AWholeScreenOfImagesShapesFillsAndTextIsOneTextureRun)
{
    SetScreen(540, 960);
    Image("Backdrop", canvas, {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, "");
    Image("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1000}}, "Panel")->color = {1, 1, 1, 1};
    Image("Rounded", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {600, 150}}, "")->cornerRadius = 40;
    rk::UiImage* timer =
        Image("Timer", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {200, 200}}, "Circle");
    timer->type = rk::UiImage::Type::Filled;
    timer->fillAmount = 0.3f;
    rk::RectTransform* labelRect = MakeRect("Label", canvas, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    auto* label = labelRect->gameObject()->AddComponent<rk::RichText>();
    label->text = "TAP <color=#FFCC00>TO</color> START";
    label->fontSize = 84;
    label->outlineWidth = 6;
    Image("Coin", canvas, {{1, 1}, {1, 1}, {-100, -100}, {120, 120}}, "Coin");
    Frame();

    const auto& batches = render->Queue().UiBatches();
    // Sprites, plain shapes, the radial fill and glyphs can share one batch only if they all
    // sample the same texture, so a single element with a texture of its own would split the run.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_NE(batches[0].texture, rk::kWhiteTexture);
    const rk::UiFrameStats stats = rk::UiSystem::Current()->LastStats();
    // Backdrop, Panel, Rounded, Timer, Label and Coin; the canvas object itself is not counted.
    EXPECT_EQ(stats.elements, 6u);
    EXPECT_EQ(stats.batches, 1u);
    EXPECT_EQ(stats.canvases, 1u);
    // Backdrop 1, nine-sliced panel 9, rounded rect 1, fill 1, coin 1, and a quad per visible glyph.
    EXPECT_EQ(stats.quads, 13u + static_cast<std::uint32_t>(std::string("TAPTOSTART").size()));
    EXPECT_EQ(renderer->LastFrameStats().uiQuads, stats.quads);
}

TEST_F(DrawTest, AnImageFillsItsRectangleInPixels)
{
    SetScreen(540, 960);
    Image("Box", canvas, {{0, 0}, {0, 0}, {200, 300}, {100, 60}}, "Star");
    Frame();
    ASSERT_EQ(Vertices().size(), 6u);
    const glm::vec4 bounds = Bounds(0, 6);
    // At half scale the centre (200, 300) lands on pixel (100, 150) and the size 100x60 becomes
    // 50x30, hence 75 to 125 across and 135 to 165 up.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(bounds, glm::vec4(75, 135, 125, 165), 1e-3f)));
    const rk::UiSprites::Sprite* star = rk::UiSprites::Instance().Find("Star");
    // Pins which corner of the sprite the first vertex samples; a flipped image would still pass
    // the bounds check above.
    EXPECT_EQ(Vertices()[0].uv, glm::vec2(star->uv.x, star->uv.w));
}

TEST_F(DrawTest, PreserveAspectCentresASquareInTheRectangle)
{
    rk::UiImage* image = Image("Wide", canvas, {{0, 0}, {0, 0}, {500, 500}, {400, 100}}, "Coin");
    image->preserveAspect = true;
    Frame();
    // The largest square in 400x100 has a side of 100, so around (500, 500) it reaches from 450 to
    // 550 on both axes.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(Bounds(0, 6), glm::vec4(450, 450, 550, 550), 1e-3f)));
}

TEST_F(DrawTest, NineSlicedCornersKeepTheirSizeWhileTheMiddleStretches)
{
    const rk::UiSprites::Sprite* panel = rk::UiSprites::Instance().Find("Panel");
    Image("Panel", canvas, {{0, 0}, {0, 0}, {500, 500}, {800, 400}}, "Panel");
    Frame();
    // Three columns by three rows of quads, six vertices each.
    ASSERT_EQ(Vertices().size(), 9u * 6u);
    // The first quad is the bottom-left corner.
    const glm::vec4 corner = Bounds(0, 6);
    EXPECT_NEAR(corner.z - corner.x, panel->borderUnits, 1e-3f);
    EXPECT_NEAR(corner.w - corner.y, panel->borderUnits, 1e-3f);
    // The middle quad stretches over the rest.
    const glm::vec4 middle = Bounds(4 * 6, 6);
    EXPECT_NEAR(middle.z - middle.x, 800 - 2 * panel->borderUnits, 1e-3f);

    // A rectangle smaller than two borders shrinks its corners to fit.
    world.DestroyImmediate(canvas->gameObject());
    canvas = MakeCanvas();
    Image("Small", canvas, {{0, 0}, {0, 0}, {500, 500}, {60, 60}}, "Panel");
    Frame();
    // Corners that kept their full size would overlap and stick out past the 60 units, which would
    // widen these bounds.
    const glm::vec4 small = Bounds(0, Vertices().size());
    EXPECT_NEAR(small.z - small.x, 60, 1e-3f);
}

TEST_F(DrawTest, RadialFillsCarryTheirAmountStartAndDirection)
{
    rk::UiImage* image = Image("Timer", canvas, {{0, 0}, {0, 0}, {500, 500}, {200, 200}}, "Ring");
    image->type = rk::UiImage::Type::Filled;
    // The setter clamps: 1.7 is stored as 1.
    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(0.4f);
    image->fillClockwise = false;
    image->fillOrigin = 0;
    Frame();
    ASSERT_EQ(Vertices().size(), 6u);
    EXPECT_EQ(Vertices()[0].mode, static_cast<float>(rk::RenderQueue::UiMode::Radial));
    // The shape carries the fill to the vertex: x is the amount, y the origin, and z is 1 when the
    // fill runs counter-clockwise.
    EXPECT_FLOAT_EQ(Vertices()[0].shape.x, 0.4f);
    EXPECT_FLOAT_EQ(Vertices()[0].shape.y, 0.0f);
    EXPECT_FLOAT_EQ(Vertices()[0].shape.z, 1.0f);
    image->SetFillAmount(0.0f);
    Frame();
    // An empty fill queues no quad at all, rather than one that draws nothing.
    EXPECT_TRUE(Vertices().empty());
}

TEST_F(DrawTest, TheButtonTintAndAFadeReachTheVertexColour)
{
    rk::UiImage* image = Image("Box", canvas, {{0, 0}, {0, 0}, {500, 500}, {100, 100}}, "");
    image->color = {1.0f, 0.5f, 0.0f, 1.0f};
    image->SetTint({0.5f, 0.5f, 0.5f, 1.0f});
    image->SetAlpha(0.25f);
    Frame();
    // Colour and tint multiply per channel, 0.5 * 0.5 = 0.25 for green, and the alpha scales only
    // the last channel: 1 * 1 * 0.25.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(Vertices()[0].color, glm::vec4(0.5f, 0.25f, 0.0f, 0.25f), 1e-6f)));
}

// Which images a top alpha fades: only plain square rectangles; the fade follows the tint and the alpha.
TEST_F(DrawTest, ATopAlphaFadesOnlyAPlainSquareRectangleUpwards)
{
    const struct
    {
        const char* name;
        const char* sprite;
        float cornerRadius;
        float topAlpha;
        // The alpha at the top edge: the image alpha 0.4 times topAlpha where the fade applies
        // (0.4 * 0.25 = 0.1), plain 0.4 where it is ignored.
        float expectedTopAlpha;
    } cases[] = {
        {"Square", "", 0.0f, 0.25f, 0.4f * 0.25f},
        {"Even", "", 0.0f, 1.0f, 0.4f},
        {"Rounded", "", 20.0f, 0.25f, 0.4f},
        {"Sprite", "Star", 0.0f, 0.25f, 0.4f},
    };
    float x = 100.0f;
    for (const auto& c : cases)
    {
        rk::UiImage* image =
            Image(c.name, canvas, {{0, 0}, {0, 0}, {x += 150.0f, 500}, {100, 100}}, c.sprite);
        image->cornerRadius = c.cornerRadius;
        image->topAlpha = c.topAlpha;
        image->color = {1.0f, 0.5f, 0.0f, 1.0f};
        image->SetTint({0.5f, 0.5f, 0.5f, 1.0f});
        image->SetAlpha(0.4f);
    }
    Frame();
    ASSERT_EQ(Vertices().size(), 6u * std::size(cases));
    for (std::size_t i = 0; i < Vertices().size(); ++i)
    {
        const auto& c = cases[i / 6];
        const rk::RenderQueue::UiVertex& vertex = Vertices()[i];
        // A negative local y marks a bottom vertex, which keeps the full 0.4 in every case; only
        // the top ones may differ.
        const float alpha = vertex.local.y < 0.0f ? 0.4f : c.expectedTopAlpha;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(vertex.color, glm::vec4(0.5f, 0.25f, 0.0f, alpha), 1e-6f)))
            << c.name << " at local y " << vertex.local.y;
    }
}

TEST_F(DrawTest, ChildrenDrawAfterParentsAndLaterCanvasesOnTop)
{
    rk::Canvas* top = MakeCanvas("Top", 3);
    // Created before the images of the lower canvas, so its last place in the queue can only come
    // from the sorting order.
    Image("OnTop", top, {{0, 0}, {0, 0}, {100, 100}, {10, 10}}, "")->color = {0, 0, 1, 1};
    rk::UiImage* parent = Image("Parent", canvas, {{0, 0}, {0, 0}, {100, 100}, {10, 10}}, "");
    parent->color = {1, 0, 0, 1};
    Image("Child", parent, {{0, 0}, {0, 0}, {0, 0}, {10, 10}}, "")->color = {0, 1, 0, 1};
    Frame();
    ASSERT_EQ(Vertices().size(), 18u);
    EXPECT_EQ(Vertices()[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Vertices()[6].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(Vertices()[12].color, glm::vec4(0, 0, 1, 1));
}

TEST_F(DrawTest, ASubtreeScaledToNothingIsNotDrawnAndAnInactiveOneIsSkipped)
{
    rk::UiImage* parent = Image("Parent", canvas, {{0, 0}, {0, 0}, {100, 100}, {10, 10}}, "");
    Image("Child", parent, {}, "");
    parent->transform()->SetLocalScale({0, 1, 1});
    Frame();
    EXPECT_TRUE(Vertices().empty());
    // The scale is restored first, so the next empty frame can only be due to the inactive parent.
    parent->transform()->SetLocalScale({1, 1, 1});
    parent->gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(Vertices().empty());
    parent->gameObject()->SetActive(true);
    Frame();
    // Parent and child both return, six vertices each: neither state leaves anything behind.
    EXPECT_EQ(Vertices().size(), 12u);
}

TEST_F(DrawTest, TextScalesWithTheCanvasAndItsOutlineFadesWithIt)
{
    SetScreen(540, 960);
    rk::RectTransform* rect = MakeRect("Label", canvas, {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    auto* text = rect->gameObject()->AddComponent<rk::Text>();
    text->SetText("I");
    text->fontSize = 100;
    text->outlineWidth = 8;
    text->SetAlpha(0.5f);
    Frame();
    ASSERT_EQ(Vertices().size(), 6u);
    // Outline width is in canvas units: half as many pixels at half scale.
    EXPECT_FLOAT_EQ(Vertices()[0].shape.y, 4.0f);
    // The second colour is the outline's; it has to fade together with the glyph's own colour.
    EXPECT_FLOAT_EQ(Vertices()[0].color2.a, 0.5f);
    EXPECT_FLOAT_EQ(Vertices()[0].color.a, 0.5f);
}

} // namespace
} // namespace ui_test
