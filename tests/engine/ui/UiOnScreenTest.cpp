/*
 * Draws UI elements with the real OpenGL renderer, reads the frame back and checks the colour of
 * chosen pixels. The window and font are made once for the suite; each test gets a world with its
 * own renderer and canvas. A test places elements with Add, draws through Frame, and looks pixels
 * up with At, which takes canvas coordinates. Where no window or renderer can be made, the tests
 * are skipped.
 */
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace ui_test
{
namespace
{

// The UI drawn by the OpenGL renderer into an offscreen window: the atlas, its orientation and the text.
class UiOnScreenTest : public ::testing::Test
{
protected:
    // Without a window the font is not loaded either, and SetUp then skips each test.
    static void SetUpTestSuite()
    {
        s_Window = rk::Window::Create({});
        if (s_Window)
            s_Font = rk::Font::Load();
    }

    static void TearDownTestSuite()
    {
        // Each test's world, with the renderer in it, is already gone here, so the window outlives
        // the renderers that drew into it.
        s_Window.reset();
        s_Font.reset();
    }

    void SetUp() override
    {
        std::unique_ptr<rk::GlRenderer> renderer = s_Window ? rk::GlRenderer::Create(s_Font) : nullptr;
        // The skip leaves SetUp at once and the test body does not run, so the null canvas is
        // never used.
        if (!renderer)
            GTEST_SKIP() << "no OpenGL 3.3 core context can be created on this machine";
        // Kept for ReadPixels; the world's render system takes ownership below.
        m_Renderer = renderer.get();
        const glm::ivec2 size = s_Window->DrawableSize();
        // Gives the world the size of the real drawing surface, so that the canvas converts its
        // points into pixels of the frame that is read back.
        m_World.screen().width = size.x;
        m_World.screen().height = size.y;
        m_World.AddSystem(std::make_unique<rk::RenderSystem>(m_World, std::move(renderer), s_Font));
        rk::GameObject* root = m_World.CreateGameObject("Canvas");
        root->AddComponent<rk::RectTransform>();
        m_Canvas = root->AddComponent<rk::Canvas>();
    }

    template <class G>
    G* Add(const std::string& name, glm::vec2 centre, glm::vec2 size)
    {
        rk::GameObject* object = m_World.CreateGameObject(name, m_Canvas->gameObject());
        auto* rect = object->AddComponent<rk::RectTransform>();
        // With both anchors in the lower left corner, the position is a plain canvas coordinate
        // and sizeDelta is the element's full size.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        return object->AddComponent<G>();
    }

    rk::Image Frame()
    {
        m_World.RunFrame(1.0f / 60.0f);
        // A failed read gives a single-pixel image in place of a frame.
        return m_Renderer->ReadPixels().value_or(rk::Image(1, 1));
    }

    // The pixel at canvas point `point`.
    glm::u8vec4 At(const rk::Image& image, glm::vec2 point) const
    {
        const glm::vec2 pixel = m_Canvas->CanvasToScreen(point);
        // Canvas y runs upwards and image rows run downwards: in an image 100 high, y = 0 is row
        // 99.
        return image.Pixel(static_cast<int>(pixel.x), image.Height() - 1 - static_cast<int>(pixel.y));
    }

    static std::unique_ptr<rk::Window> s_Window;
    static std::shared_ptr<rk::Font> s_Font;
    rk::World m_World;
    rk::GlRenderer* m_Renderer = nullptr;
    rk::Canvas* m_Canvas = nullptr;
};

std::unique_ptr<rk::Window> UiOnScreenTest::s_Window;
std::shared_ptr<rk::Font> UiOnScreenTest::s_Font;

TEST_F(UiOnScreenTest, SpritesAreTintedUprightAndCutOutOfTheAtlas)
{
    // A red star: its top tip is filled, the cell corners beside it are not.
    auto* star = Add<rk::UiImage>("Star", {300, 1500}, {400, 400});
    star->sprite = "Star";
    star->color = {1, 0, 0, 1};
    // A plain green rectangle and a gold coin.
    Add<rk::UiImage>("Plain", {800, 1500}, {200, 200})->color = {0, 1, 0, 1};
    Add<rk::UiImage>("Coin", {800, 1000}, {300, 300})->sprite = "Coin";
    const rk::Image image = Frame();
    // The star's cell spans 100 to 500 across and 1300 to 1700 upwards. The points below lie 40
    // under its top edge, 60 above its bottom edge and 20 in from its upper left corner. Drawn
    // upside down, the star would have its gap where the top tip is expected.
    EXPECT_EQ(At(image, {300, 1500}), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(image, {300, 1660}), glm::u8vec4(255, 0, 0, 255)) << "the top tip points up";
    EXPECT_NE(At(image, {300, 1360}), glm::u8vec4(255, 0, 0, 255)) << "between the lower tips";
    EXPECT_NE(At(image, {120, 1680}), glm::u8vec4(255, 0, 0, 255)) << "a corner of the cell";
    EXPECT_EQ(At(image, {800, 1500}), glm::u8vec4(0, 255, 0, 255));
    // The coin spans 650 to 950 across, so this point is 50 in from its left edge. The limits are
    // loose because the coin is shaded and not one flat colour.
    const glm::u8vec4 coin = At(image, {700, 1000});
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 120);
    EXPECT_LT(coin.b, 100);
}

TEST_F(UiOnScreenTest, TextIsDrawnInItsColourWithItsOutline)
{
    auto* text = Add<rk::Text>("Label", {540, 960}, {1000, 300});
    text->text = "IIIII";
    text->fontSize = 200;
    // Yellow on a blue outline: a face pixel needs blue below 60 and a rim pixel blue above 200,
    // so none can count as both.
    text->color = {1, 1, 0, 1};
    text->outlineWidth = 12;
    text->outlineColor = {0, 0, 1, 1};
    const rk::Image image = Frame();
    int face = 0;
    int rim = 0;
    for (int y = 0; y < image.Height(); ++y)
    {
        for (int x = 0; x < image.Width(); ++x)
        {
            const glm::u8vec4 p = image.Pixel(x, y);
            // Each comparison adds 1 or 0. Pixels blended at the edges of the strokes fall between
            // the limits and count for neither.
            face += p.r > 200 && p.g > 200 && p.b < 60;
            rim += p.b > 200 && p.r < 60 && p.g < 60;
        }
    }
    // Lower bounds only, as the exact counts depend on the font and on the size of the window.
    EXPECT_GT(face, 200);
    EXPECT_GT(rim, 100);
}

} // namespace
} // namespace ui_test
