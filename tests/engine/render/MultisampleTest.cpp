// Antialiased mesh edges: the scene is drawn multisampled and resolved before the 2D layer.

#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace rk
{
namespace
{

TEST(Multisample, MeshEdgesBlendIntoTheBackground)
{
    const std::unique_ptr<Window> window = Window::Create({});
    std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(nullptr) : nullptr;
    if (!renderer)
    {
        GTEST_SKIP() << "no OpenGL 3.3 core context can be created on this machine";
    }
    if (renderer->SceneSamples() == 0)
    {
        GTEST_SKIP() << "this driver cannot multisample";
    }
    // A flat white square tilted on a black sky: without antialiasing every pixel is either colour.
    RenderQueue frame;
    frame.SetCamera(CameraView::LookAt({0, 0, 6}, {0, 0, 0}));
    frame.SetSky({glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)});
    Material white{{1.0f, 1.0f, 1.0f, 1.0f}};
    white.lit = false;
    frame.SubmitMesh(MeshKind::Box, white,
                     glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), glm::vec3(0, 0, 1)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)));
    renderer->Render(frame, window->DrawableSize());
    const std::optional<Image> image = renderer->ReadPixels();
    ASSERT_TRUE(image.has_value());
    int blended = 0;
    int inside = 0;
    for (int y = 0; y < image->Height(); ++y)
    {
        for (int x = 0; x < image->Width(); ++x)
        {
            const int red = image->Pixel(x, y).r;
            blended += red > 20 && red < 235 ? 1 : 0;
            inside += red >= 235 ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 10000) << "the square is drawn";
    EXPECT_GT(blended, 300) << "its edges carry partly covered pixels";
}

} // namespace
} // namespace rk
