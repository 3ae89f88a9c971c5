/*
 * Checks rendering maths on plain values, with no window opened here: projecting points to the
 * screen and back to rays, fitting the shadow light's matrix to the camera, and turning lines and
 * particles into triangles. A camera built with LookAt feeds all three, and results are compared
 * with positions or properties that can be worked out by hand.
 */
#include "engine/render/CameraView.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/ShadowMap.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace rk
{
namespace
{

// Centre (270, 480), aspect 540 / 960 = 0.5625.
const glm::vec2 kViewport{540.0f, 960.0f};

TEST(CameraView, PointLookedAtLandsInTheScreenCentre)
{
    const CameraView camera = CameraView::LookAt({0, 5, 10}, {1, 0, -2});
    const glm::vec3 screen = camera.WorldToScreen({1, 0, -2}, kViewport);
    EXPECT_NEAR(screen.x, 270.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 480.0f, 1e-2f);
    // Depth is in world units and not a 0 to 1 buffer value: here sqrt(1 + 25 + 144) = 13.04.
    EXPECT_NEAR(screen.z, glm::distance(glm::vec3(0, 5, 10), glm::vec3(1, 0, -2)), 1e-3f);
    EXPECT_NEAR(glm::distance(camera.Position(), glm::vec3(0, 5, 10)), 0.0f, 1e-4f);
}

TEST(CameraView, HigherPointsAppearHigherOnScreenAndPointsBehindHaveNegativeDepth)
{
    const CameraView camera = CameraView::LookAt({0, 0, 10}, {0, 0, 0});
    // Screen Y grows upwards, the reverse of window coordinates that start at the top.
    EXPECT_GT(camera.WorldToScreen({0, 1, 0}, kViewport).y, 480.0f);
    EXPECT_GT(camera.WorldToScreen({1, 0, 0}, kViewport).x, 270.0f);
    EXPECT_LT(camera.WorldToScreen({0, 0, 20}, kViewport).z, 0.0f);
}

TEST(CameraView, ScreenRayPassesThroughTheProjectedPoint)
{
    const CameraView camera = CameraView::LookAt({2, 6, 9}, {0, 0, 0});
    const glm::vec3 world{1.5f, 0.5f, -3.0f};
    const glm::vec3 screen = camera.WorldToScreen(world, kViewport);
    const CameraView::Ray ray = camera.ScreenPointToRay(glm::vec2(screen), kViewport);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const glm::vec3 toPoint = world - ray.origin;
    // Nearest point to the original along the ray. The dot product is a distance along it only
    // because direction has length 1, which is checked first.
    const glm::vec3 closest = ray.origin + ray.direction * glm::dot(toPoint, ray.direction);
    EXPECT_LT(glm::distance(closest, world), 1e-2f);
}

TEST(ShadowMap, FittedLightCoversWhatTheCameraSeesNearby)
{
    const CameraView camera = CameraView::LookAt({0, 6, 10}, {0, 0, -10});
    LightSetup light;
    const glm::mat4 lightMatrix = ShadowMap::FitLight(camera, 540.0f / 960.0f, light, 2048);
    for (const glm::vec3& point : {glm::vec3(0, 0, -10), glm::vec3(-3, 0, 0), glm::vec3(4, 2, -30)})
    {
        const glm::vec4 clip = lightMatrix * glm::vec4(point, 1.0f);
        // Inside the map means between -1 and 1 on each axis after the divide by w, depth
        // included.
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        EXPECT_LT(glm::abs(ndc.x), 1.0f);
        EXPECT_LT(glm::abs(ndc.y), 1.0f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // Something far beyond the shadow distance falls outside, so it cannot waste texels.
    const glm::vec4 far = lightMatrix * glm::vec4(0, 0, -400, 1);
    EXPECT_GT(glm::abs(far.x / far.w) + glm::abs(far.y / far.w), 1.0f);
}

TEST(ShadowMap, SmallCameraMovesKeepTexelAlignment)
{
    LightSetup light;
    // Clip space is 2 wide and the map 2048 texels, so this is one texel in clip units.
    const float texel = 2.0f / 2048.0f;
    for (float shift : {0.013f, 0.37f, 1.9f})
    {
        const glm::mat4 a =
            ShadowMap::FitLight(CameraView::LookAt({0, 6, 10}, {0, 0, -10}), 0.5625f, light, 2048);
        const glm::mat4 b =
            ShadowMap::FitLight(CameraView::LookAt({shift, 6, 10}, {shift, 0, -10}), 0.5625f, light, 2048);
        // A fixed world point moves across the map only by whole texels.
        const glm::vec4 pa = a * glm::vec4(3, 0, -5, 1);
        const glm::vec4 pb = b * glm::vec4(3, 0, -5, 1);
        // Both cameras look the same way and differ only by a sideways shift, so the point should
        // move by a whole number of texels. A fraction would make shadow edges shimmer as the
        // camera moves.
        const float moved = (pb.x - pa.x) / texel;
        EXPECT_NEAR(moved, std::round(moved), 0.02f) << "shift " << shift;
    }
}

TEST(EffectGeometry, RibbonHasTheRequestedWidthAcrossTheViewRay)
{
    const CameraView camera = CameraView::LookAt({0, 0, 10}, {0, 0, 0});
    LineStrip line{{{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}, 0.4f, 0.2f, {1, 1, 1, 1}, {1, 1, 1, 0}};
    EffectGeometry geometry;
    geometry.Build({line}, {}, camera);
    const auto& v = geometry.Vertices();
    ASSERT_EQ(v.size(), 12u) << "two segments, two triangles each";
    // Seen from +Z, a line along X widens along Y: first point 0.4 wide, last 0.2 wide.
    EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 0.4f, 1e-4f);
    // The distance alone would accept widening in any direction; this ties it to Y.
    EXPECT_NEAR(std::abs(v[0].position.y - v[1].position.y), 0.4f, 1e-4f);
    // Vertices 6 to 11 form the second segment. Both 8 and 11 sit at its far end, where the width
    // has shrunk to 0.2 and alpha to 0.
    EXPECT_NEAR(glm::distance(v[8].position, v[11].position), 0.2f, 1e-4f)
        << "corners c and d of the last quad";
    EXPECT_FLOAT_EQ(v[8].color.a, 0.0f);
    EXPECT_FLOAT_EQ(v[0].disc, 0.0f);
}

TEST(EffectGeometry, LinePointingAtTheCameraStaysFinite)
{
    const CameraView camera = CameraView::LookAt({0, 0, 10}, {0, 0, 0});
    EffectGeometry geometry;
    // The line runs along the view ray, so their cross product is zero and gives no sideways
    // direction; normalising it would produce NaN positions.
    geometry.Build({LineStrip{{{0, 0, 0}, {0, 0, 1}}}}, {}, camera);
    for (const auto& vertex : geometry.Vertices())
    {
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    }
}

TEST(EffectGeometry, ParticleQuadsFaceTheCamera)
{
    const CameraView camera = CameraView::LookAt({10, 0, 0}, {0, 0, 0});
    EffectGeometry geometry;
    geometry.Build({}, {{{0, 0, 0}, 2.0f, {1, 1, 1, 1}}}, camera);
    for (const auto& vertex : geometry.Vertices())
    {
        EXPECT_NEAR(vertex.position.x, 0.0f, 1e-5f) << "seen from +X the quad lies in the YZ plane";
        // Particles carry 1 here where ribbon vertices carry 0, which keeps the two kinds apart in
        // one vertex format.
        EXPECT_FLOAT_EQ(vertex.disc, 1.0f);
    }
}

} // namespace
} // namespace rk
