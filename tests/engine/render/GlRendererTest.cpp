/*
 * Draws small 3D scenes and 2D layers with a real OpenGL renderer and checks the pixels read back
 * and the frame's statistics. The window, font and renderer are shared by the suite, while SetUp
 * gives each test a new queue with the same camera. A test fills m_Frame, Render draws it and
 * returns the picture, and the pixel helpers find a world or screen point in it. The font is
 * loaded before the renderer that takes it, and the renderer is released before the window whose
 * context it draws in. Without a renderer the tests are skipped.
 */
#include "engine/render/GlRenderer.h"
#include "engine/platform/Window.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace rk
{
namespace
{

constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kFloor{0.8f, 0.8f, 0.8f, 1.0f};
constexpr glm::u8vec4 kBlack{0, 0, 0, 255};

int Brightness(glm::u8vec4 pixel)
{
    return pixel.r + pixel.g + pixel.b;
}

// One offscreen window and renderer for the whole suite: making a context is the slow part.
class GlRendererTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Window = Window::Create({});
        if (s_Window)
        {
            s_Font = Font::Load();
            s_Renderer = GlRenderer::Create(s_Font);
        }
    }

    static void TearDownTestSuite()
    {
        s_Renderer.reset();
        s_Window.reset();
    }

    void SetUp() override
    {
        if (!s_Renderer)
        {
            GTEST_SKIP() << "no OpenGL 3.3 core context can be created on this machine";
        }
        // A new queue drops the shapes, sky and light of the previous test, which the shared
        // renderer would otherwise draw again.
        m_Frame = RenderQueue(s_Font);
        m_Frame.SetCamera(CameraView::LookAt({0, 4, 8}, {0, 0.5f, 0}));
        m_Viewport = s_Window->DrawableSize();
    }

    Image Render()
    {
        s_Renderer->Render(m_Frame, m_Viewport);
        std::optional<Image> image = s_Renderer->ReadPixels();
        EXPECT_TRUE(image.has_value());
        return image.value_or(Image(1, 1));
    }

    // The pixel showing world point `world`, in the image's top-down rows.
    glm::u8vec4 PixelAt(const Image& image, const glm::vec3& world) const
    {
        // Projects with the camera m_Frame holds now, so the picture must have been drawn with
        // that same camera.
        const glm::vec3 screen = m_Frame.Camera().WorldToScreen(world, glm::vec2(m_Viewport));
        return ScreenPixel(image, glm::vec2(screen));
    }

    // The pixel at `screen` (from the bottom-left, as the 2D layer counts).
    static glm::u8vec4 ScreenPixel(const Image& image, const glm::vec2& screen)
    {
        // Flips the row and cuts off fractions: in a picture 720 rows high, y = 150.6 reads row
        // 569.
        return image.Pixel(static_cast<int>(screen.x), image.Height() - 1 - static_cast<int>(screen.y));
    }

    // The box spans heights 1 to 2 above the floor, so its shadow falls beside it and stays in
    // view. This sets the frame's light, so a test that changes the light must do so afterwards.
    void AddFloorAndFloatingBox()
    {
        m_Frame.SubmitMesh(MeshKind::Plane, {kFloor}, glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)));
        m_Frame.SubmitMesh(MeshKind::Box, {kRed}, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.5f, 0)));
        LightSetup light;
        light.direction = {1.0f, -1.0f, 0.0f};
        m_Frame.SetLight(light);
    }

    static std::unique_ptr<Window> s_Window;
    static std::shared_ptr<Font> s_Font;
    static std::unique_ptr<GlRenderer> s_Renderer;
    RenderQueue m_Frame;
    glm::ivec2 m_Viewport{0, 0};
};

std::unique_ptr<Window> GlRendererTest::s_Window;
std::shared_ptr<Font> GlRendererTest::s_Font;
std::unique_ptr<GlRenderer> GlRendererTest::s_Renderer;

TEST_F(GlRendererTest, BoxInTheMiddleIsRedOnEveryVisibleFace)
{
    AddFloorAndFloatingBox();
    const Image image = Render();
    // The top faces the sun, the front only gets ambient light: both stay clearly red.
    for (const glm::vec3& face : {glm::vec3(0, 2.0f, 0), glm::vec3(0, 1.5f, 0.5f)})
    {
        const glm::u8vec4 pixel = PixelAt(image, face);
        // The material's red is nine times its green and blue; a factor of 3 leaves room for the
        // lighting and still rules out the grey floor.
        EXPECT_GT(pixel.r, 80);
        EXPECT_GT(pixel.r, 3 * pixel.g);
        EXPECT_GT(pixel.r, 3 * pixel.b);
    }
    EXPECT_GT(PixelAt(image, {0, 2.0f, 0}).r, PixelAt(image, {0, 1.5f, 0.5f}).r) << "the lit top is brighter";
}

TEST_F(GlRendererTest, EmptySkyShowsTheGradientFromHorizonToTop)
{
    SkyGradient sky;
    sky.top = {0.1f, 0.2f, 0.9f};
    sky.horizon = {0.9f, 0.9f, 1.0f};
    m_Frame.SetSky(sky);
    // Looking 31 degrees up with a 60 degree lens: the bottom row just above the horizon, the top row
    // 61 degrees up.
    m_Frame.SetCamera(CameraView::LookAt({0, 1, 0}, {0, 7, -10}));
    const Image image = Render();
    const glm::u8vec4 top = image.Pixel(image.Width() / 2, 0);
    const glm::u8vec4 low = image.Pixel(image.Width() / 2, image.Height() - 1);
    // Red tells the two ends apart: 0.9 at the horizon is about 230, 0.1 at the top about 26. The
    // top row looks 61 degrees up, short of straight overhead, so its limit of 110 leaves room for
    // a mix.
    EXPECT_LT(top.r, 110);
    EXPECT_GT(top.b, 200);
    EXPECT_GT(low.r, 180);
    EXPECT_GT(low.r, top.r + 60);
}

TEST_F(GlRendererTest, ShadowOfTheBoxIsDarkerThanLitFloor)
{
    AddFloorAndFloatingBox();
    const Image image = Render();
    // With the sun travelling along (1, -1, 0), the box at height 1.5 shades the floor around x = 1.5.
    const glm::u8vec4 shadowed = PixelAt(image, {1.5f, 0, 0});
    const glm::u8vec4 lit = PixelAt(image, {-2.0f, 0, 0});
    EXPECT_LT(Brightness(shadowed), Brightness(lit) * 0.85)
        << "shadow " << Brightness(shadowed) << " lit " << Brightness(lit);
}

TEST_F(GlRendererTest, TurningShadowsOffLightsTheFloorUnderTheBox)
{
    AddFloorAndFloatingBox();
    LightSetup light = m_Frame.Light();
    light.shadows = false;
    m_Frame.SetLight(light);
    const Image image = Render();
    // Both points lie on the same flat floor under the same sun, so without a shadow they match.
    // The tolerance of 12 is on the sum of three channels, about 4 levels in each.
    EXPECT_NEAR(Brightness(PixelAt(image, {1.5f, 0, 0})), Brightness(PixelAt(image, {-2.0f, 0, 0})), 12);
}

TEST_F(GlRendererTest, TwoThousandBoxesOfOneMaterialTakeFewDrawCalls)
{
    for (int i = 0; i < 2000; ++i)
    {
        // Fills 40 rows of 50: box 0 stands at x = -25, z = 0 and box 1999 at x = 24, z = -39.
        const glm::vec3 at(static_cast<float>(i % 50) - 25.0f, 0.5f, -static_cast<float>(i / 50));
        m_Frame.SubmitMesh(MeshKind::Box, {kRed}, glm::translate(glm::mat4(1.0f), at));
    }
    Render();
    const FrameStats& stats = s_Renderer->LastFrameStats();
    EXPECT_EQ(stats.meshes, 2000u);
    EXPECT_EQ(stats.meshBatches, 1u);
    EXPECT_LE(stats.drawCalls, 10u);
    // A box has 12 triangles, two for each face, so the total is 48001. Boxes outside the view
    // must be counted as well.
    EXPECT_EQ(stats.triangles, 2000u * 12u * 2u + 1u) << "shadow and colour pass of every box, plus the sky";
}

TEST_F(GlRendererTest, TextDrawsGlyphPixelsAndItsOutline)
{
    ASSERT_NE(s_Font, nullptr);
    m_Frame.SetSky({glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)});
    m_Frame.DrawText("Level 12", {40.0f, 400.0f}, 64.0f, {1, 1, 1, 1}, {{1, 0, 0, 1}, 4.0f});
    const Image image = Render();
    int white = 0;
    int outline = 0;
    // These rows are screen heights 380 to 479, around the text placed at y = 400. The black sky
    // behind it adds to neither count.
    for (int y = image.Height() - 480; y < image.Height() - 380; ++y)
    {
        for (int x = 30; x < 400; ++x)
        {
            const glm::u8vec4 p = image.Pixel(x, y);
            white += (p.r > 240 && p.g > 240 && p.b > 240) ? 1 : 0;
            // Low green keeps the white letters out of the outline's count, though their red is
            // just as high.
            outline += (p.r > 200 && p.g < 40) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(outline, 300);
    EXPECT_EQ(image.Pixel(600 > image.Width() ? image.Width() - 1 : 600, 10), kBlack);
}

TEST_F(GlRendererTest, RoundedRectCircleAndRadialFillCoverTheirShapes)
{
    m_Frame.SetSky({glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)});
    m_Frame.DrawRoundedRect({{20, 20}, {200, 100}}, {0, 1, 0, 1}, 40.0f);
    m_Frame.DrawCircle({400, 100}, 60.0f, {0, 0, 1, 1});
    m_Frame.DrawRadialFill({{200, 300}, {200, 200}}, {1, 1, 0, 1}, {0.5f, 90.0f, true});
    const Image image = Render();
    EXPECT_EQ(ScreenPixel(image, {120, 70}), glm::u8vec4(0, 255, 0, 255));
    // The corner's arc is centred at (60, 60) with radius 40; this pixel is about 54 away from
    // that centre.
    EXPECT_EQ(ScreenPixel(image, {22, 22}), kBlack) << "rounded corner";
    EXPECT_EQ(ScreenPixel(image, {400, 100}), glm::u8vec4(0, 0, 255, 255));
    // It lies 55 left of and 55 below the centre, about 78 away against a radius of 60.
    EXPECT_EQ(ScreenPixel(image, {345, 45}), kBlack) << "outside the circle, inside its square";
    // Half a turn clockwise from the top fills the right half of the disc.
    EXPECT_EQ(ScreenPixel(image, {350, 400}), glm::u8vec4(255, 255, 0, 255));
    // As far left of the centre at (300, 400) as the yellow pixel is right of it, so the two
    // differ only in the side that is filled.
    EXPECT_EQ(ScreenPixel(image, {250, 400}), kBlack);
}

TEST_F(GlRendererTest, TwoDShapesOfEveryKindKeepTheirDrawingOrder)
{
    ASSERT_NE(s_Font, nullptr);
    m_Frame.SetSky({glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)});
    // Each shape covers the middle of the one before, so a drawing order changed by kind shows there.
    m_Frame.DrawRect({{100, 100}, {300, 300}}, {1, 0, 0, 1});
    m_Frame.DrawImage({{120, 120}, {260, 260}}, kWhiteTexture, {0, 1, 0, 1});
    m_Frame.DrawRoundedRect({{140, 140}, {220, 220}}, {0, 0, 1, 1}, 10.0f);
    m_Frame.DrawText("M", {200, 200}, 160.0f, {1, 1, 0, 1});
    m_Frame.DrawRect({{240, 240}, {20, 20}}, {1, 1, 1, 1});
    const Image image = Render();
    // Each sample lies where one shape is the topmost. Here x = 110 is inside the red square,
    // which starts at 100, but short of the green one, which starts at 120.
    EXPECT_EQ(ScreenPixel(image, {110, 250}), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(ScreenPixel(image, {130, 250}), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(ScreenPixel(image, {200, 150}), glm::u8vec4(0, 0, 255, 255));
    // The letter is yellow, without any blue, while the rectangle beneath it is fully blue, so
    // this one channel shows which is on top.
    EXPECT_EQ(ScreenPixel(image, {215, 260}).b, 0) << "the letter covers the rounded rectangle";
    EXPECT_EQ(ScreenPixel(image, {250, 250}), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(GlRendererTest, AGradientRectShadesEvenlyFromItsBottomColourToItsTopColour)
{
    m_Frame.SetSky({glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)});
    m_Frame.DrawGradientRect({{100, 100}, {200, 400}}, {1, 0, 0, 1}, {0, 0, 1, 1});
    // Half transparent at the top: what shows there is half the blue over the black sky.
    m_Frame.DrawGradientRect({{320, 100}, {100, 400}}, {0, 1, 0, 1}, {0, 1, 0, 0});
    const Image image = Render();
    // The samples sit near the bottom, the middle and the top of each rectangle, which run from y
    // = 100 to 500. The pixel at y = 101 has its centre 1.5 of 400 up, so 255 has dropped to about
    // 254.
    const struct
    {
        glm::vec2 pixel;
        glm::u8vec4 expected;
    } samples[] = {
        {{200, 101}, {254, 0, 0, 255}}, {{200, 300}, {128, 0, 128, 255}}, {{200, 499}, {0, 0, 254, 255}},
        {{370, 101}, {0, 254, 0, 255}}, {{370, 300}, {0, 128, 0, 255}},   {{370, 499}, {0, 0, 0, 255}},
    };
    for (const auto& sample : samples)
    {
        // Signed ints keep a negative difference intact until abs; in unsigned bytes 127 - 128
        // would wrap to 255.
        const glm::ivec4 shown(ScreenPixel(image, sample.pixel));
        const glm::ivec4 off = glm::abs(shown - glm::ivec4(sample.expected));
        EXPECT_LE(std::max({off.r, off.g, off.b}), 2) << sample.pixel.x << "," << sample.pixel.y << " shows "
                                                      << shown.r << " " << shown.g << " " << shown.b;
    }
}

TEST_F(GlRendererTest, TexturedQuadShowsTheImage)
{
    Image checker(2, 1);
    checker.SetPixel(0, 0, {255, 0, 0, 255});
    checker.SetPixel(1, 0, {0, 0, 255, 255});
    const TextureId texture = s_Renderer->CreateTexture(checker);
    EXPECT_GT(texture, kFontTexture);
    m_Frame.DrawImage({{100, 100}, {200, 100}}, texture, {1, 1, 1, 1});
    const Image image = Render();
    // Each texel is drawn 100 pixels wide. Sampling 10 pixels in from the outer edges keeps clear
    // of the middle, where filtering may blend the two colours.
    const glm::u8vec4 left = ScreenPixel(image, {110, 150});
    const glm::u8vec4 right = ScreenPixel(image, {290, 150});
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
    // The renderer outlives this test, so the texture has to be given back here.
    s_Renderer->DestroyTexture(texture);
}

TEST_F(GlRendererTest, ImageDrawnSmallShowsTheMeanOfItsPixels)
{
    // Single-pixel stripes of red and blue: only the smaller mipmap levels hold their purple mean.
    Image stripes(64, 64);
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            stripes.SetPixel(x, y, x % 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255));
        }
    }
    const TextureId texture = s_Renderer->CreateTexture(stripes);
    m_Frame.DrawImage({{100, 100}, {8, 8}}, texture, {1, 1, 1, 1});
    // Shrinking 64 texels to 8 pixels makes each pixel stand for four red and four blue columns, a
    // mean of 127.5 in both channels.
    const glm::u8vec4 centre = ScreenPixel(Render(), {104, 104});
    EXPECT_NEAR(centre.r, 128, 8);
    EXPECT_NEAR(centre.b, 128, 8);
    EXPECT_LT(centre.g, 8);
    s_Renderer->DestroyTexture(texture);
}

TEST_F(GlRendererTest, LineRibbonFacesTheCamera)
{
    m_Frame.SubmitLine({{{-3, 1, 0}, {3, 1, 0}}, 0.3f, 0.3f, {1, 0, 1, 1}, {1, 0, 1, 1}});
    const glm::u8vec4 pixel = PixelAt(Render(), {0, 1, 0});
    // The exact match means the line's colour reaches the picture without any shading from the
    // light.
    EXPECT_EQ(pixel, glm::u8vec4(255, 0, 255, 255));
}

TEST_F(GlRendererTest, ParticlesDrawAsSoftDiscs)
{
    ParticleSettings settings;
    settings.bursts = {{0.0f, 1}};
    settings.speed = {0.0f, 0.0f};
    settings.size = {1.0f, 1.0f};
    // With both start colours equal, no speed and a single particle in the burst, the result is
    // fixed: one green disc that stays at the emitter's position.
    settings.startColor = settings.startColorB = {0, 1, 0, 1};
    ParticleEmitter emitter(settings);
    emitter.SetTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)));
    emitter.Simulate(0.01f, true);
    m_Frame.SubmitParticles(emitter);
    const Image image = Render();
    const glm::u8vec4 centre = PixelAt(image, {0, 1, 0});
    EXPECT_GT(centre.g, 240);
    EXPECT_LT(centre.r, 20);
    EXPECT_EQ(s_Renderer->LastFrameStats().particles, 1u);
}

TEST_F(GlRendererTest, ScreenshotPngHoldsTheRenderedPixels)
{
    AddFloorAndFloatingBox();
    const Image rendered = Render();
    const std::string path = (std::filesystem::temp_directory_path() / "rk_render_test.png").string();
    ASSERT_TRUE(s_Renderer->SaveScreenshot(path));
    const std::optional<Image> saved = Image::Load(path);
    // Removed before the checks that follow, since a failing ASSERT leaves the test at once and
    // would leave the file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->Width(), rendered.Width());
    ASSERT_EQ(saved->Height(), rendered.Height());
    // PNG is lossless, so the bytes must match exactly.
    EXPECT_EQ(saved->Bytes(), rendered.Bytes());
}

} // namespace
} // namespace rk
