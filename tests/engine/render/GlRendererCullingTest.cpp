#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace rk
{
namespace
{

constexpr glm::vec4 kGrey{0.8f, 0.8f, 0.8f, 1.0f};
constexpr glm::vec4 kBlue{0.1f, 0.2f, 0.9f, 1.0f};

glm::mat4 BoxAt(const glm::vec3& at, const glm::vec3& size = glm::vec3(1.0f))
{
    return glm::scale(glm::translate(glm::mat4(1.0f), at), size);
}

// The same frames drawn by a renderer that culls and by one that does not, in one offscreen context.
class GlRendererCullingTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Window = Window::Create({});
        if (s_Window)
        {
            RenderOptions culling;
            culling.cullOutsideView = true;
            s_Culling = GlRenderer::Create(nullptr, culling);
            s_Full = GlRenderer::Create(nullptr, RenderOptions());
        }
    }

    static void TearDownTestSuite()
    {
        s_Culling.reset();
        s_Full.reset();
        s_Window.reset();
    }

    void SetUp() override
    {
        if (!s_Culling || !s_Full)
        {
            GTEST_SKIP() << "no OpenGL 3.3 core context can be created on this machine";
        }
        // Looking down the street from its start: the floor runs far ahead, the camera's sides are at
        // about x = +-4.6 beside it.
        m_Frame.SetCamera(CameraView::LookAt({0, 3, 6}, {0, 0, -2}));
        LightSetup light;
        // The sun comes in low from the right, so whatever stands right of the view shades the floor in it.
        light.direction = {-1.0f, -0.6f, 0.0f};
        m_Frame.SetLight(light);
        m_Frame.SubmitMesh(MeshKind::Plane, {kGrey},
                           glm::scale(glm::mat4(1.0f), glm::vec3(4.0f, 1.0f, 4.0f)));
        m_Frame.SubmitMesh(MeshKind::Box, {kBlue}, BoxAt({0, 0.5f, 0}));
    }

    Image Draw(GlRenderer& renderer, FrameStats& stats)
    {
        renderer.Render(m_Frame, s_Window->DrawableSize());
        stats = renderer.LastFrameStats();
        return renderer.ReadPixels().value_or(Image(1, 1));
    }

    // Draws the frame both ways: the pictures must match pixel for pixel.
    void ExpectSamePicture(FrameStats& culled, FrameStats& full)
    {
        const Image withCulling = Draw(*s_Culling, culled);
        const Image without = Draw(*s_Full, full);
        ASSERT_EQ(withCulling.Width(), without.Width());
        ASSERT_EQ(withCulling.Height(), without.Height());
        EXPECT_TRUE(withCulling.Bytes() == without.Bytes()) << "culling changed the picture";
    }

    static std::unique_ptr<Window> s_Window;
    static std::unique_ptr<GlRenderer> s_Culling;
    static std::unique_ptr<GlRenderer> s_Full;
    RenderQueue m_Frame;
};

std::unique_ptr<Window> GlRendererCullingTest::s_Window;
std::unique_ptr<GlRenderer> GlRendererCullingTest::s_Culling;
std::unique_ptr<GlRenderer> GlRendererCullingTest::s_Full;

TEST_F(GlRendererCullingTest, MeshesBehindTheCameraAndFarOffAreNotDrawn)
{
    for (int i = 0; i < 20; ++i)
    {
        // A row behind the camera, and one far to the left where the sun's shadow falls away from the view.
        m_Frame.SubmitMesh(MeshKind::Sphere, {kBlue}, BoxAt({static_cast<float>(i) - 10.0f, 1.0f, 20.0f}));
        m_Frame.SubmitMesh(MeshKind::Sphere, {kBlue}, BoxAt({-90.0f, 1.0f, -static_cast<float>(i)}));
    }
    FrameStats culled;
    FrameStats full;
    ExpectSamePicture(culled, full);
    EXPECT_EQ(culled.meshes, full.meshes) << "every submission is still counted";
    EXPECT_LT(culled.triangles, full.triangles / 4) << "the spheres are left out of both passes";
}

TEST_F(GlRendererCullingTest, CasterOutsideTheViewStillShadowsTheFloorInIt)
{
    // Right of the camera's view and tall: the low sun throws its shadow across the visible floor.
    m_Frame.SubmitMesh(MeshKind::Box, {kBlue}, BoxAt({7.0f, 2.0f, -1.0f}, {1.0f, 4.0f, 1.0f}));
    FrameStats culled;
    FrameStats full;
    ExpectSamePicture(culled, full);

    // The shadow is really in the picture: the same frame without that caster is brighter.
    m_Frame = RenderQueue();
    SetUp();
    FrameStats unused;
    const Image withoutCaster = Draw(*s_Culling, unused);
    m_Frame.SubmitMesh(MeshKind::Box, {kBlue}, BoxAt({7.0f, 2.0f, -1.0f}, {1.0f, 4.0f, 1.0f}));
    const Image withCaster = Draw(*s_Culling, unused);
    EXPECT_FALSE(withCaster.Bytes() == withoutCaster.Bytes()) << "the off-screen caster's shadow is drawn";
}

TEST_F(GlRendererCullingTest, TransparentMeshesInViewKeepTheirOrderAndShadows)
{
    Material glass{{0.9f, 0.3f, 0.3f, 0.5f}};
    glass.transparent = true;
    for (int i = 0; i < 6; ++i)
    {
        m_Frame.SubmitMesh(MeshKind::Box, glass, BoxAt({static_cast<float>(i) - 3.0f, 0.5f, 1.5f}));
        m_Frame.SubmitMesh(MeshKind::Box, glass, BoxAt({static_cast<float>(i) - 3.0f, 0.5f, 30.0f}));
    }
    FrameStats culled;
    FrameStats full;
    ExpectSamePicture(culled, full);
    EXPECT_LT(culled.triangles, full.triangles);
}

} // namespace
} // namespace rk
