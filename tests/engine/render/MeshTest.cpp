/*
 * Checks the geometry generated for the built-in shapes. A parameterised suite applies the same
 * four rules to every listed kind: size, valid indices, unit normals and winding. Separate tests
 * then pin down vertex and index counts for given resolutions, the direction of plane and sphere
 * normals, and the conversion between kinds and their names.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace rk
{
namespace
{

// One shape with the corners of its expected bounding box. The plane has the same y in both
// corners, as it has no thickness.
struct MeshCase
{
    MeshKind kind;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

class MeshShapes : public testing::TestWithParam<MeshCase>
{
};

// The sizes scenes rely on: unit box, diameter-1 sphere, 2-high capsule and cylinder, 10x10 plane,
// upright ring of outer radius 0.6.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, MeshShapes,
    testing::Values(MeshCase{MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    MeshCase{MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    MeshCase{MeshKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                    MeshCase{MeshKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                    MeshCase{MeshKind::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
                    MeshCase{MeshKind::Ring, {-0.6f, -0.6f, -0.1f}, {0.6f, 0.6f, 0.1f}}),
    [](const auto& info) { return std::string(MeshKindName(info.param.kind)); });

TEST_P(MeshShapes, BoundsMatchTheStandardSize)
{
    const Mesh mesh = Mesh::Create(GetParam().kind);
    const glm::vec3 low = mesh.BoundsMin();
    const glm::vec3 high = mesh.BoundsMax();
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(low[axis], GetParam().boundsMin[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(high[axis], GetParam().boundsMax[axis], 1e-3f) << "axis " << axis;
    }
}

TEST_P(MeshShapes, IndicesFormTrianglesWithinTheVertexList)
{
    const Mesh mesh = Mesh::Create(GetParam().kind);
    // An empty list would pass both the divisibility check and the loop below, so it is ruled out
    // first.
    ASSERT_FALSE(mesh.Indices().empty());
    EXPECT_EQ(mesh.Indices().size() % 3, 0u);
    for (std::uint32_t index : mesh.Indices())
    {
        ASSERT_LT(index, mesh.Vertices().size());
    }
}

TEST_P(MeshShapes, NormalsAreUnitLength)
{
    const Mesh mesh = Mesh::Create(GetParam().kind);
    for (const Mesh::Vertex& vertex : mesh.Vertices())
    {
        ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
}

// Back-face culling drops triangles wound the wrong way: every real triangle's winding must agree
// with the normals of its corners.
TEST_P(MeshShapes, TrianglesWindTowardsTheirNormals)
{
    const Mesh mesh = Mesh::Create(GetParam().kind);
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    int checked = 0;
    for (std::size_t i = 0; i < idx.size(); i += 3)
    {
        // The cross product points to the side from which the corners run counter-clockwise:
        // (0,0,0), (1,0,0), (0,1,0) gives +Z. Its length is twice the triangle's area.
        const glm::vec3 face = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                          v[idx[i + 2]].position - v[idx[i]].position);
        // A triangle without area has no direction, and its dot product of zero would fail the
        // strict comparison below.
        if (glm::length(face) < 1e-7f)
        {
            continue; // degenerate triangles at the poles of a lathe
        }
        // The sum is left undivided because only the sign of the dot product matters.
        const glm::vec3 average = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
        ASSERT_GT(glm::dot(face, average), 0.0f) << "triangle " << i / 3;
        ++checked;
    }
    // Fails if every triangle was skipped as degenerate, in which case the loop would have proved
    // nothing.
    EXPECT_GT(checked, 0);
}

// Corners are not shared between faces, since each face needs its own normal: 6 x 4 = 24 vertices
// and 6 x 2 x 3 = 36 indices.
TEST(Mesh, BoxHasFourVerticesAndTwoTrianglesPerFace)
{
    const Mesh box = Mesh::Box();
    EXPECT_EQ(box.Vertices().size(), 24u);
    EXPECT_EQ(box.Indices().size(), 36u);
}

// A grid of 12 by 8 cells has 13 by 9 vertices, 117 in all, because the seam column is stored
// twice. Each cell takes two triangles even at the poles, giving 576 indices; this is where the
// degenerate triangles skipped by the winding test come from.
TEST(Mesh, SphereVertexCountFollowsItsResolution)
{
    const Mesh sphere = Mesh::Sphere(12, 8);
    EXPECT_EQ(sphere.Vertices().size(), 13u * 9u);
    EXPECT_EQ(sphere.Indices().size(), 12u * 8u * 6u);
}

// Four cells per side need five vertices per side, hence 25 vertices, and 16 cells of two
// triangles make 96 indices.
TEST(Mesh, PlaneIsAGridOfCells)
{
    const Mesh plane = Mesh::Plane(4);
    EXPECT_EQ(plane.Vertices().size(), 25u);
    EXPECT_EQ(plane.Indices().size(), 4u * 4u * 6u);
    for (const Mesh::Vertex& vertex : plane.Vertices())
    {
        EXPECT_EQ(vertex.normal, glm::vec3(0, 1, 0));
    }
}

TEST(Mesh, SphereNormalsPointAwayFromTheCentre)
{
    const Mesh sphere = Mesh::Sphere();
    for (const Mesh::Vertex& vertex : sphere.Vertices())
    {
        // The sphere is centred on the origin, so the normalised position is the expected normal.
        // The dot product of two unit vectors is 1 only when they point the same way.
        ASSERT_NEAR(glm::dot(vertex.normal, glm::normalize(vertex.position)), 1.0f, 1e-4f);
    }
}

TEST(MeshKind, NamesRoundTripAndUnknownNamesAreRejected)
{
    // Casting the counter relies on the kinds being numbered from 0 without gaps up to
    // `kMeshKindCount`.
    for (int i = 0; i < kMeshKindCount; ++i)
    {
        const auto kind = static_cast<MeshKind>(i);
        EXPECT_EQ(ParseMeshKind(MeshKindName(kind)), kind);
    }
    EXPECT_FALSE(ParseMeshKind("Teapot").has_value());
    // There is no lower-case fallback: this is refused just like a shape that does not exist.
    EXPECT_FALSE(ParseMeshKind("box").has_value());
}

} // namespace
} // namespace rk
