/*
 * Builds batches from short lists of mesh items seen by a default camera, then inspects the two
 * batch lists. Each batch is a range, `first` and `count`, into the one array returned by
 * Instances(), so the tests follow that range to reach colours and normal matrices. Opaque items
 * may be regrouped freely, while transparent ones must keep their depth order, which limits how
 * far they can be merged.
 */
#include "engine/render/MeshBatcher.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace rk
{
namespace
{

RenderQueue::MeshItem Item(MeshKind kind, const Material& material, const glm::vec3& at = {0, 0, 0})
{
    return {kind, material, glm::translate(glm::mat4(1.0f), at)};
}

// White with a chosen alpha. The alpha doubles as a tag: it reappears in the instance colour,
// which lets a test tell which item ended up where.
Material Transparent(float alpha)
{
    return {{1, 1, 1, alpha}, true, true, false};
}

TEST(MeshBatcher, OpaqueMeshesGroupByKindAndShadingWhateverTheirColour)
{
    // The red and green lit boxes share one batch, the unlit green box gets its own, and the two
    // spheres share the third. Colour travels with each instance, so it does not split a batch.
    const std::vector<RenderQueue::MeshItem> meshes{
        Item(MeshKind::Box, {{1, 0, 0, 1}}), Item(MeshKind::Sphere, {{1, 0, 0, 1}}),
        Item(MeshKind::Box, {{0, 1, 0, 1}}), Item(MeshKind::Box, {{0, 1, 0, 1}, false}),
        Item(MeshKind::Sphere, {{0, 0, 1, 1}})};
    MeshBatcher batcher;
    batcher.Build(meshes, CameraView());
    ASSERT_EQ(batcher.Opaque().size(), 3u) << "lit boxes, unlit boxes, spheres";
    std::uint32_t total = 0;
    for (const auto& batch : batcher.Opaque())
    {
        total += batch.count;
        for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i)
        {
            EXPECT_EQ(batcher.Instances()[i].color.a, 1.0f);
        }
    }
    // The counts must add up to the five submitted items, so grouping neither drops nor repeats
    // one.
    EXPECT_EQ(total, 5u);
    EXPECT_TRUE(batcher.Transparent().empty());
}

// Blending depends on what is already drawn, so the farthest item comes first. The items are
// submitted at distances 2, 5 and 9 and must come out as 9, 5, 2. Merging both boxes by kind would
// draw one of them on the wrong side of the sphere.
TEST(MeshBatcher, TransparentMeshesAreOrderedFarToNear)
{
    // The default camera looks down -Z from the origin.
    const std::vector<RenderQueue::MeshItem> meshes{Item(MeshKind::Box, Transparent(0.1f), {0, 0, -2}),
                                                    Item(MeshKind::Sphere, Transparent(0.2f), {0, 0, -5}),
                                                    Item(MeshKind::Box, Transparent(0.3f), {0, 0, -9})};
    MeshBatcher batcher;
    batcher.Build(meshes, CameraView());
    ASSERT_EQ(batcher.Transparent().size(), 3u) << "a sphere between two boxes keeps them apart";
    EXPECT_FLOAT_EQ(batcher.Instances()[batcher.Transparent()[0].first].color.a, 0.3f);
    EXPECT_EQ(batcher.Transparent()[1].mesh, MeshKind::Sphere);
    EXPECT_FLOAT_EQ(batcher.Instances()[batcher.Transparent()[2].first].color.a, 0.1f);
}

// Once sorted by depth, the two boxes are adjacent with the same mesh and shading, so one batch
// can hold both without disturbing the order.
TEST(MeshBatcher, NeighbouringTransparentMeshesStillShareABatch)
{
    const std::vector<RenderQueue::MeshItem> meshes{Item(MeshKind::Box, Transparent(0.5f), {0, 0, -2}),
                                                    Item(MeshKind::Box, Transparent(0.5f), {0, 0, -3})};
    MeshBatcher batcher;
    batcher.Build(meshes, CameraView());
    ASSERT_EQ(batcher.Transparent().size(), 1u);
    EXPECT_EQ(batcher.Transparent()[0].count, 2u);
}

TEST(MeshBatcher, NormalMatrixUndoesNonUniformScale)
{
    const std::vector<RenderQueue::MeshItem> meshes{
        {MeshKind::Sphere, {}, glm::scale(glm::mat4(1.0f), glm::vec3(4, 1, 1))}};
    MeshBatcher batcher;
    batcher.Build(meshes, CameraView());
    // The inverse transpose of scale (4, 1, 1) is (1/4, 1, 1), so (1, 1, 0) becomes (0.25, 1, 0).
    // Using the model matrix itself would give x = 4 and tilt normals the wrong way. The result is
    // not unit length.
    const glm::vec3 n = batcher.Instances()[0].normal * glm::vec3(1, 1, 0);
    EXPECT_NEAR(n.x, 0.25f, 1e-5f);
    EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

TEST(MeshBatcher, FlattenedObjectGetsFiniteNormals)
{
    // A zero scale on x makes the determinant zero, so a plain inverse would divide by zero and
    // fill the matrix with infinities or NaNs. All nine entries are checked.
    const std::vector<RenderQueue::MeshItem> meshes{
        {MeshKind::Box, {}, glm::scale(glm::mat4(1.0f), glm::vec3(0, 1, 1))}};
    MeshBatcher batcher;
    batcher.Build(meshes, CameraView());
    const glm::mat3& n = batcher.Instances()[0].normal;
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
        {
            EXPECT_TRUE(std::isfinite(n[c][r]));
        }
    }
}

} // namespace
} // namespace rk
