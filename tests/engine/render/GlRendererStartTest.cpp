// The renderer makes a 3D scene's programs, meshes and targets only when a frame first draws one, and a
// frame without one looks exactly as it would through the multisampled path.

#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace rk
{
namespace
{

constexpr glm::vec4 kStartRed{0.9f, 0.1f, 0.1f, 1.0f};

// One window for the suite; each test starts from a fresh renderer, since what it holds is the point.
class GlRendererStartTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_Window = Window::Create({}); }
    static void TearDownTestSuite() { s_Window.reset(); }

    void SetUp() override
    {
        m_Renderer = s_Window ? GlRenderer::Create(nullptr) : nullptr;
        if (!m_Renderer)
        {
            GTEST_SKIP() << "no OpenGL 3.3 core context can be created on this machine";
        }
        m_Viewport = s_Window->DrawableSize();
    }

    // The frame without a 3D scene: a camera and a sky, but no mesh or line. The camera stands at
    // (0, 4, 8) and looks towards -Z, so the tests place what must stay unseen at z = 20, behind
    // it.
    static RenderQueue SkyFrame()
    {
        RenderQueue frame;
        frame.SetCamera(CameraView::LookAt({0, 4, 8}, {0, 0.5f, 0}));
        frame.SetSky({{0.1f, 0.2f, 0.9f}, {0.9f, 0.8f, 0.7f}, {0.3f, 0.5f, 0.2f}});
        return frame;
    }

    // A failed read is reported with EXPECT, since ASSERT cannot be used in a function that
    // returns a value; the 1x1 picture lets the caller run on.
    Image Render(const RenderQueue& frame)
    {
        m_Renderer->Render(frame, m_Viewport);
        std::optional<Image> image = m_Renderer->ReadPixels();
        EXPECT_TRUE(image.has_value());
        return image.value_or(Image(1, 1));
    }

    static inline std::unique_ptr<Window> s_Window;
    std::unique_ptr<GlRenderer> m_Renderer;
    glm::ivec2 m_Viewport{0, 0};
};

// Replaces the frame's whole light with a default one apart from `shadows`, so a test that wants
// its own sun direction must set it after this call.
void AddRedBox(RenderQueue& frame, const glm::vec3& at, bool shadows)
{
    frame.SubmitMesh(MeshKind::Box, {kStartRed}, glm::translate(glm::mat4(1.0f), at));
    LightSetup light;
    light.shadows = shadows;
    frame.SetLight(light);
}

void AddRedLine(RenderQueue& frame, const glm::vec3& from, const glm::vec3& to)
{
    frame.SubmitLine({{from, to}, 0.3f, 0.3f, kStartRed, kStartRed});
}

// The largest difference of one channel between two pictures of the same size.
int LargestDifference(const Image& a, const Image& b)
{
    // A size mismatch fails here, and the loop then stops at the shorter picture so that it never
    // reads past its end.
    EXPECT_EQ(a.Bytes().size(), b.Bytes().size());
    int largest = 0;
    for (std::size_t i = 0; i < std::min(a.Bytes().size(), b.Bytes().size()); ++i)
    {
        largest =
            std::max(largest, std::abs(static_cast<int>(a.Bytes()[i]) - static_cast<int>(b.Bytes()[i])));
    }
    return largest;
}

// What to add to the bare sky, and what a fresh renderer must hold after drawing that frame once.
// `programs` counts for the whole frame, sky included.
struct ResidencyCase
{
    const char* what;
    std::function<void(RenderQueue&)> add;
    int programs;
    int meshes;
    bool shadowMap;
    bool multisampled;
};

TEST_F(GlRendererStartTest, EachFrameMakesOnlyWhatItDraws)
{
    const std::vector<ResidencyCase> cases = {
        {"sky and a 2D rectangle",
         [](RenderQueue& f) {
             f.DrawRect({{10, 10}, {50, 50}}, kStartRed);
         },
         2, 0, false, false},
        {"an image and a rounded rectangle",
         [](RenderQueue& f)
         {
             f.DrawImage({{10, 10}, {50, 50}}, kWhiteTexture, kStartRed);
             f.DrawRoundedRect({{70, 10}, {50, 50}}, kStartRed, 8.0f);
         },
         3, 0, false, false},
        {"an unshadowed box",
         [](RenderQueue& f) {
             // Turning shadows off saves a program, 2 against 3 in the next case, but the shadow
             // map is expected all the same.
             AddRedBox(f, {0, 0.5f, 0}, false);
         },
         2, 1, true, true},
        {"a shadowed box",
         [](RenderQueue& f) {
             AddRedBox(f, {0, 0.5f, 0}, true);
         },
         3, 1, true, true},
        {"a line",
         [](RenderQueue& f) {
             AddRedLine(f, {-2, 1, 0}, {2, 1, 0});
         },
         2, 0, false, true},
    };
    for (const ResidencyCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // SetUp's renderer is replaced for every case, because one kept across cases could still
        // hold what earlier frames made it create.
        m_Renderer = GlRenderer::Create(nullptr);
        ASSERT_NE(m_Renderer, nullptr);
        RenderQueue frame = SkyFrame();
        c.add(frame);
        Render(frame);
        const GlRenderer::Residency resident = m_Renderer->Resident();
        EXPECT_EQ(resident.programs, c.programs);
        EXPECT_EQ(resident.meshes, c.meshes);
        EXPECT_EQ(resident.shadowMap, c.shadowMap);
        EXPECT_EQ(resident.multisampleStorage, c.multisampled && m_Renderer->SceneSamples() > 0);
    }
}

// The renderer draws sky alone twice, so the plane, the box and the shadow are needed for the
// first time in its third frame, which must already be complete.
TEST_F(GlRendererStartTest, AFirstSceneAfterFramesOfSkyAloneIsDrawnAndShadowed)
{
    RenderQueue sky = SkyFrame();
    Render(sky);
    Render(sky);
    RenderQueue scene = SkyFrame();
    scene.SubmitMesh(MeshKind::Plane, {{0.8f, 0.8f, 0.8f, 1.0f}},
                     glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)));
    AddRedBox(scene, {0, 1.5f, 0}, true);
    // Starts from the light AddRedBox set, so shadows stay on and only the direction changes.
    // Light along (1, -1, 0) through the box's centre at height 1.5 meets the floor at x = 1.5,
    // the point sampled as shadowed.
    LightSetup light = scene.Light();
    light.direction = {1.0f, -1.0f, 0.0f};
    scene.SetLight(light);
    const Image image = Render(scene);

    const auto pixelAt = [&](const glm::vec3& world)
    {
        const glm::vec3 screen = scene.Camera().WorldToScreen(world, glm::vec2(m_Viewport));
        // Screen y counts from the bottom and image rows from the top: in a picture 600 rows high,
        // y = 100 is row 499.
        return image.Pixel(static_cast<int>(screen.x), image.Height() - 1 - static_cast<int>(screen.y));
    };
    const glm::u8vec4 box = pixelAt({0, 2.0f, 0});
    EXPECT_GT(box.r, 80);
    EXPECT_GT(box.r, 3 * box.g);
    const glm::u8vec4 shadowed = pixelAt({1.5f, 0, 0});
    const glm::u8vec4 lit = pixelAt({-2.0f, 0, 0});
    EXPECT_LT(shadowed.r + shadowed.g + shadowed.b, (lit.r + lit.g + lit.b) * 0.85);
}

TEST_F(GlRendererStartTest, SkyAloneMatchesTheSkyOfTheMultisampledPathToOneLevel)
{
    RenderQueue sky = SkyFrame();
    sky.DrawRect({{40, 40}, {120, 60}}, kStartRed);
    const Image direct = Render(sky);
    // If this first frame had already used the multisampled path, both pictures would come from
    // the same path and their match would prove nothing.
    ASSERT_FALSE(m_Renderer->Resident().multisampleStorage);

    // Behind the camera: the frame takes the 3D path, yet nothing of it reaches the screen.
    const std::vector<std::pair<const char*, std::function<void(RenderQueue&)>>> unseen = {
        {"a box",
         [](RenderQueue& f) {
             AddRedBox(f, {0, 4, 20}, true);
         }},
        {"a line",
         [](RenderQueue& f) {
             AddRedLine(f, {-1, 4, 20}, {1, 4, 20});
         }},
    };
    for (const auto& [what, add] : unseen)
    {
        SCOPED_TRACE(what);
        RenderQueue frame = sky;
        add(frame);
        const Image through3d = Render(frame);
        EXPECT_LE(LargestDifference(direct, through3d), 1)
            << "the resolve may round a sample's shade differently";
    }
    // Confirms that the other path was really taken; with no scene samples there is no such
    // storage to look for.
    if (m_Renderer->SceneSamples() > 0)
    {
        EXPECT_TRUE(m_Renderer->Resident().multisampleStorage);
    }
}

// A 2D layer over the sky, and whether the sky must still be drawn. A hidden sky cannot be told
// from the picture, so the test reads it from the triangle count, to which the sky adds one.
struct CoverCase
{
    const char* what;
    std::function<void(RenderQueue&, glm::vec2 screen)> add;
    bool skyDrawn;
    // Triangles of the 3D scene.
    std::uint32_t sceneTriangles = 0;
};

TEST_F(GlRendererStartTest, AnOpaquePanelOverTheWholeScreenSparesTheSky)
{
    const glm::vec4 opaque{0.2f, 0.4f, 0.6f, 1.0f};
    const std::vector<CoverCase> cases = {
        {"opaque, the whole screen",
         [&](RenderQueue& f, glm::vec2 s) {
             f.DrawRect({{0, 0}, s}, opaque);
         },
         false},
        {"opaque, beyond the screen",
         [&](RenderQueue& f, glm::vec2 s) {
             f.DrawRect({{-9, -9}, s + 20.0f}, opaque);
         },
         false},
        {"see-through",
         [&](RenderQueue& f, glm::vec2 s) {
             f.DrawRect({{0, 0}, s}, {0.2f, 0.4f, 0.6f, 0.5f});
         },
         true},
        {"a pixel short",
         [&](RenderQueue& f, glm::vec2 s) {
             f.DrawRect({{1, 0}, s}, opaque);
         },
         true},
        {"turned",
         [&](RenderQueue& f, glm::vec2 s) {
             f.DrawRect({{0, 0}, s * 1.5f, 30.0f}, opaque);
         },
         true},
        {"a textured image",
         [&](RenderQueue& f, glm::vec2 s) {
             f.DrawImage({{0, 0}, s}, kWhiteTexture, opaque);
         },
         true},
        {"under a later panel only",
         [&](RenderQueue& f, glm::vec2 s)
         {
             // The full panel comes second here, and the sky is then still expected although it
             // ends up hidden.
             f.DrawRect({{0, 0}, {10, 10}}, opaque);
             f.DrawRect({{0, 0}, s}, opaque);
         },
         true},
        {"with a scene behind the camera",
         [&](RenderQueue& f, glm::vec2 s)
         {
             // The line is out of sight but still counts its 2 triangles, and with a scene in the
             // frame the sky is drawn despite the panel.
             AddRedLine(f, {-1, 4, 20}, {1, 4, 20});
             f.DrawRect({{0, 0}, s}, opaque);
         },
         true, 2},
    };
    for (const CoverCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        RenderQueue frame = SkyFrame();
        c.add(frame, glm::vec2(m_Viewport));
        const Image image = Render(frame);
        const std::uint32_t uiTriangles = static_cast<std::uint32_t>(frame.UiVertices().size() / 3);
        EXPECT_EQ(m_Renderer->LastFrameStats().triangles,
                  uiTriangles + c.sceneTriangles + (c.skyDrawn ? 1u : 0u));
        if (!c.skyDrawn)
        {
            // Adding 0.5 before the cast rounds to the nearest level: 0.2, 0.4 and 0.6 become 51,
            // 102 and 153.
            EXPECT_EQ(image.Pixel(0, 0), glm::u8vec4(glm::vec4(opaque) * 255.0f + 0.5f));
            EXPECT_EQ(image.Pixel(image.Width() - 1, image.Height() - 1), image.Pixel(0, 0));
        }
    }
}

} // namespace
} // namespace rk
