#include "engine/render/ViewVolume.h"

#include "engine/render/CameraView.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace rk
{
namespace
{

// Camera at z = 5 looking at the origin, square viewport: the view is 2 * 5 * tan(30 degrees) = 5.77
// wide at the origin.
glm::mat4 PerspectiveViewProjection()
{
    const CameraView camera = CameraView::LookAt({0, 0, 5}, {0, 0, 0});
    return camera.Projection(1.0f) * camera.View();
}

// A sun's box: 20 wide and high around the origin, looking down -Y from y = 30, 60 deep.
glm::mat4 OrthographicViewProjection()
{
    return glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 60.0f) *
           glm::lookAt(glm::vec3(0, 30, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, -1));
}

glm::mat4 Place(const glm::vec3& at, const glm::vec3& scale = glm::vec3(1.0f), float turnDegrees = 0.0f)
{
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(turnDegrees), {0, 0, 1}),
                      scale);
}

struct PlacementCase
{
    std::string name;
    glm::mat4 viewProjection;
    MeshKind kind;
    glm::mat4 world;
    bool mayShow;
};

TEST(ViewVolumeTest, MeshesInsideOrReachingInAreKeptAndOnesWhollyOutsideAreNot)
{
    const glm::mat4 eye = PerspectiveViewProjection();
    const glm::mat4 sun = OrthographicViewProjection();
    const PlacementCase cases[] = {
        {"box in the middle", eye, MeshKind::Box, Place({0, 0, 0}), true},
        {"box well left of the view", eye, MeshKind::Box, Place({-8, 0, 0}), false},
        {"box well above the view", eye, MeshKind::Box, Place({0, 8, 0}), false},
        {"box behind the camera", eye, MeshKind::Box, Place({0, 0, 8}), false},
        {"box beyond the far plane", eye, MeshKind::Box, Place({0, 0, -1200}), false},
        // Its centre is outside, its near-left edge is not.
        {"box straddling the right edge", eye, MeshKind::Box, Place({3.3f, 0, 0}), true},
        {"wide floor whose centre is far off to the side", eye, MeshKind::Plane,
         Place({-12, -1, 0}, glm::vec3(2)), true},
        {"floor of standard size as far off", eye, MeshKind::Plane, Place({-12, -1, 0}), false},
        // Lying along X it reaches in to x = 2; stood up by the turn it stays right of the view.
        {"long bar lying towards the view", eye, MeshKind::Box, Place({9, 0, 0}, {14, 0.2f, 0.2f}), true},
        {"the same bar stood up", eye, MeshKind::Box, Place({9, 0, 0}, {14, 0.2f, 0.2f}, 90.0f), false},
        // A capsule is 2 high: standing 1.9 below the bottom edge its top still shows.
        {"tall capsule rising into the view", eye, MeshKind::Capsule, Place({0, -4.2f, 0}, {1, 1.5f, 1}),
         true},
        {"small sphere just past the edge", eye, MeshKind::Sphere, Place({3.6f, 0, 0}, glm::vec3(0.2f)),
         false},
        {"ring hanging into the view from above", eye, MeshKind::Ring, Place({0, 3.5f, 0}, glm::vec3(1.6f)),
         true},
        {"box inside the sun's box", sun, MeshKind::Box, Place({9, 0, 9}), true},
        {"box beside the sun's box", sun, MeshKind::Box, Place({11, 0, 0}), false},
        {"box below the sun's depth range", sun, MeshKind::Box, Place({0, -31, 0}), false},
        {"cylinder reaching up from below the depth range", sun, MeshKind::Cylinder,
         Place({0, -31, 0}, {1, 1.2f, 1}), true},
    };
    for (const PlacementCase& c : cases)
    {
        EXPECT_EQ(ViewVolume(c.viewProjection).MayContain(c.kind, c.world), c.mayShow) << c.name;
    }
}

struct ShadowCase
{
    std::string name;
    glm::mat4 world;
    glm::vec3 lightDirection;
    float margin;
    bool mayShadow;
};

TEST(ViewVolumeTest, CasterOutsideIsKeptOnlyWhileItsShadowMayReachTheView)
{
    const ViewVolume volume(PerspectiveViewProjection());
    const glm::vec3 towardsLeft(-1, -1, 0);
    const glm::vec3 towardsRight(1, -1, 0);
    const ShadowCase cases[] = {
        {"in view, whatever the light", Place({0, 0, 0}), towardsLeft, 0.0f, true},
        {"left of the view, shadow thrown further left", Place({-8, 0, 0}), towardsLeft, 0.0f, false},
        {"left of the view, shadow thrown into it", Place({-8, 0, 0}), towardsRight, 0.0f, true},
        {"behind the camera, light from the front", Place({0, 0, 9}), glm::vec3(0, -1, 1), 0.0f, false},
        {"behind the camera, light low from behind", Place({0, 0, 9}), glm::vec3(0, -0.2f, -1), 0.0f, true},
        // The back of the box's right face is about 0.3 left of the view's left side here.
        {"just left of the view, within the margin", Place({-4.0f, 0, 0}), towardsLeft, 0.5f, true},
        {"just left of the view, no margin", Place({-4.0f, 0, 0}), towardsLeft, 0.0f, false},
    };
    for (const ShadowCase& c : cases)
    {
        EXPECT_EQ(volume.MayShadow(MeshKind::Box, c.world, c.lightDirection, c.margin), c.mayShadow)
            << c.name;
    }
}

// Clip-space facts about a placed mesh, found without the planes the volume derives.
struct ClipFacts
{
    // Some vertex of the real mesh lies strictly inside the clip cube.
    bool vertexInside = false;
    // Every corner of the mesh's bounds lies beyond one and the same face of the cube.
    bool boundsBeyondOneFace = false;
};

ClipFacts FactsOf(const Mesh& mesh, const glm::mat4& clipFromLocal)
{
    ClipFacts facts;
    for (const Mesh::Vertex& vertex : mesh.Vertices())
    {
        const glm::vec4 p = clipFromLocal * glm::vec4(vertex.position, 1.0f);
        facts.vertexInside =
            facts.vertexInside || (std::abs(p.x) < p.w && std::abs(p.y) < p.w && std::abs(p.z) < p.w);
    }
    const glm::vec3 low = mesh.BoundsMin();
    const glm::vec3 high = mesh.BoundsMax();
    for (int axis = 0; axis < 3; ++axis)
    {
        for (const float side : {-1.0f, 1.0f})
        {
            bool allBeyond = true;
            for (int corner = 0; corner < 8; ++corner)
            {
                const glm::vec3 local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                                      (corner & 4) ? high.z : low.z);
                const glm::vec4 p = clipFromLocal * glm::vec4(local, 1.0f);
                allBeyond = allBeyond && side * p[axis] > p.w;
            }
            facts.boundsBeyondOneFace = facts.boundsBeyondOneFace || allBeyond;
        }
    }
    return facts;
}

// Random placements, turned, stretched and sheared (a stretch between two turns), in both kinds of
// projection: a mesh with a vertex in view is always kept, one whose bounds sit wholly beyond a face of
// the view never is.
TEST(ViewVolumeTest, AgreesWithTheClipCubeForRandomSkewedPlacements)
{
    std::mt19937 random(20261225u);
    std::uniform_real_distribution<float> position(-14.0f, 14.0f);
    std::uniform_real_distribution<float> stretch(0.1f, 4.0f);
    std::uniform_real_distribution<float> angle(-3.14f, 3.14f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto randomAxis = [&]
    {
        const glm::vec3 axis(unit(random), unit(random), unit(random));
        return glm::length(axis) > 0.01f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    };
    int kept = 0;
    int dropped = 0;
    for (const glm::mat4& viewProjection : {PerspectiveViewProjection(), OrthographicViewProjection()})
    {
        const ViewVolume volume(viewProjection);
        for (int trial = 0; trial < 3000; ++trial)
        {
            const auto kind = static_cast<MeshKind>(trial % kMeshKindCount);
            glm::mat4 world =
                glm::translate(glm::mat4(1.0f), {position(random), position(random), position(random)});
            world = glm::rotate(world, angle(random), randomAxis());
            world = glm::scale(world, {stretch(random), stretch(random), stretch(random)});
            world = glm::rotate(world, angle(random), randomAxis());
            const ClipFacts facts = FactsOf(Mesh::Create(kind), viewProjection * world);
            const bool mayShow = volume.MayContain(kind, world);
            if (facts.vertexInside)
            {
                EXPECT_TRUE(mayShow) << "trial " << trial << " kind " << MeshKindName(kind);
                ++kept;
            }
            if (facts.boundsBeyondOneFace)
            {
                EXPECT_FALSE(mayShow) << "trial " << trial << " kind " << MeshKindName(kind);
                ++dropped;
            }
        }
    }
    // Both rules were really exercised.
    EXPECT_GT(kept, 500);
    EXPECT_GT(dropped, 500);
}

} // namespace
} // namespace rk
