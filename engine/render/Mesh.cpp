/*
 * Builds indexed triangle meshes from formulas alone. Create picks the generator for a kind, and
 * each generator fills a local Mesh and returns it by value. Spheres, capsules and the cylinder's
 * side are an outline that AddLathe spins around Y, while box, plane and ring place their corners
 * directly. Vertices go in through AddVertex, and the index loops then rely on the exact order in
 * which they were appended, so a change to a vertex loop needs a matching change to the index loop
 * after it.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rk
{
namespace
{

// Angles run so that x = cos and z = -sin, which makes increasing angle plus "up" wind outwards.
glm::vec3 AroundY(float angle, float radial, float y)
{
    // Angle 0 lies on +X and a quarter turn on -Z. Directions can be turned the same way: AddLathe
    // passes a normal's radial and up parts as radius and height.
    return {radial * std::cos(angle), y, -radial * std::sin(angle)};
}

// Quarter circles of a sphere of radius `radius` around height `centreY`, from `fromAngle` to `toAngle`
// (radians of latitude), `steps` intervals.
template <class Profile>
void AppendArc(Profile& profile, float radius, float centreY, float fromAngle, float toAngle, int steps)
{
    // Both ends are included, so `steps` intervals give steps + 1 points; `steps` is a divisor and
    // must be at least 1.
    for (int i = 0; i <= steps; ++i)
    {
        const float latitude =
            fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        // On a circle the unit direction from the centre is also the outward normal, so one vector
        // gives both; at latitude 0 it is (1, 0), straight out from the axis.
        const glm::vec2 normal{std::cos(latitude), std::sin(latitude)};
        profile.push_back({radius * normal.x, centreY + radius * normal.y, normal});
    }
}

} // namespace

#ifdef __EMSCRIPTEN__
// A browser without a GPU draws WebGL on the processor, where every triangle costs: the page's round
// shapes (heads, ball, limbs) take two thirds of the slices, about half the triangles, which a phone's
// screen does not tell apart.
constexpr int kRoundSlices = 16;
constexpr int kSphereStacks = 12;
constexpr int kCapStacks = 6;
#else
constexpr int kRoundSlices = 24;
// A sphere here has 24 x 16 x 2 = 768 triangles, against 16 x 12 x 2 = 384 in the branch above.
constexpr int kSphereStacks = 16;
constexpr int kCapStacks = 8;
#endif

// Only sphere and capsule take the platform's counts; the other kinds, and direct calls without
// arguments, use the defaults declared in the header.
Mesh Mesh::Create(MeshKind kind)
{
    switch (kind)
    {
    case MeshKind::Box:
        return Box();
    case MeshKind::Sphere:
        return Sphere(kRoundSlices, kSphereStacks);
    case MeshKind::Capsule:
        return Capsule(kRoundSlices, kCapStacks);
    case MeshKind::Cylinder:
        return Cylinder();
    case MeshKind::Plane:
        return Plane();
    case MeshKind::Ring:
        return Ring();
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return Box();
}

std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal)
{
    // The normal may have any length but zero. Equal positions are not merged, so faces meeting at
    // an edge can keep separate normals.
    m_Vertices.push_back({position, glm::normalize(normal)});
    return static_cast<std::uint32_t>(m_Vertices.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    m_Indices.insert(m_Indices.end(), {a, b, c});
}

void Mesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    // Splits along the a-c diagonal; both halves keep the quad's winding.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

Mesh Mesh::Box()
{
    Mesh mesh;
    // Each face spans axes u and v with u x v = n, so the corner order below is counter-clockwise
    // seen from outside.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces)
    {
        // Halving all three puts the corners at 0.5 from the centre planes: corner a of the +X
        // face is (0.5, -0.5, 0.5).
        const glm::vec3 centre = face[0] * 0.5f;
        const glm::vec3 u = face[1] * 0.5f;
        const glm::vec3 v = face[2] * 0.5f;
        const std::uint32_t a = mesh.AddVertex(centre - u - v, face[0]);
        const std::uint32_t b = mesh.AddVertex(centre + u - v, face[0]);
        const std::uint32_t c = mesh.AddVertex(centre + u + v, face[0]);
        const std::uint32_t d = mesh.AddVertex(centre - u + v, face[0]);
        mesh.AddQuad(a, b, c, d);
    }
    return mesh;
}

// Turns a profile (listed bottom to top) around Y; neighbouring rings share vertices for smooth shading.
void Mesh::AddLathe(int slices, const std::vector<ProfilePoint>& profile)
{
    const auto first = static_cast<std::uint32_t>(m_Vertices.size());
    // One vertex more than `slices`: the last repeats the first position after a full turn, so j +
    // 1 below never has to wrap.
    const auto ringSize = static_cast<std::uint32_t>(slices + 1);
    for (const ProfilePoint& point : profile)
    {
        for (int j = 0; j <= slices; ++j)
        {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
            AddVertex(AroundY(angle, point.radius, point.y), AroundY(angle, point.normal.x, point.normal.y));
        }
    }
    // Adding to `ring` instead of subtracting from the unsigned size keeps an empty profile from
    // wrapping to a huge count.
    for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring)
    {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j)
        {
            // With 24 slices a ring holds 25 vertices, so d, directly above a, is a + 25. At a
            // sphere's pole the ring shrinks to practically a point, leaving one triangle of each
            // quad there with almost no area.
            const std::uint32_t a = first + ring * ringSize + j;
            const std::uint32_t d = a + ringSize;
            AddQuad(a, a + 1, d + 1, d);
        }
    }
}

void Mesh::AddDisc(int slices, float radius, float y, float facing)
{
    // The cap gets its own centre and rim even where a lathe ring has the same positions, because
    // its normal differs from the side's and the edge must stay hard.
    const std::uint32_t centre = AddVertex({0, y, 0}, {0, facing, 0});
    for (int j = 0; j <= slices; ++j)
    {
        const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
        AddVertex(AroundY(angle, radius, y), {0, facing, 0});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j)
    {
        const std::uint32_t a = centre + 1 + j;
        // Increasing angle runs counter-clockwise seen from above, so a disc facing down swaps two
        // corners.
        if (facing > 0)
        {
            AddTriangle(centre, a, a + 1);
        }
        else
        {
            AddTriangle(centre, a + 1, a);
        }
    }
}

Mesh Mesh::Sphere(int slices, int stacks)
{
    Mesh mesh;
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.5f, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), stacks);
    mesh.AddLathe(slices, profile);
    return mesh;
}

Mesh Mesh::Capsule(int slices, int capStacks)
{
    Mesh mesh;
    std::vector<ProfilePoint> profile;
    // Both arcs include latitude 0, at heights -0.5 and 0.5, and the band AddLathe makes between
    // those two rings is the straight side. With 8 cap stacks that is 18 rings and 17 bands.
    AppendArc(profile, 0.5f, -0.5f, -glm::half_pi<float>(), 0.0f, capStacks);
    AppendArc(profile, 0.5f, 0.5f, 0.0f, glm::half_pi<float>(), capStacks);
    mesh.AddLathe(slices, profile);
    return mesh;
}

Mesh Mesh::Cylinder(int slices)
{
    Mesh mesh;
    mesh.AddLathe(slices, {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}});
    mesh.AddDisc(slices, 0.5f, 1.0f, 1.0f);
    mesh.AddDisc(slices, 0.5f, -1.0f, -1.0f);
    return mesh;
}

Mesh Mesh::Plane(int cells)
{
    Mesh mesh;
    // The default 10 cells give a step of 1, 11 x 11 = 121 vertices and 200 triangles.
    const float step = 10.0f / static_cast<float>(cells);
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int iz = 0; iz <= cells; ++iz)
    {
        for (int ix = 0; ix <= cells; ++ix)
        {
            mesh.AddVertex({-5.0f + step * static_cast<float>(ix), 0, -5.0f + step * static_cast<float>(iz)},
                           {0, 1, 0});
        }
    }
    for (std::uint32_t iz = 0; iz < static_cast<std::uint32_t>(cells); ++iz)
    {
        for (std::uint32_t ix = 0; ix < static_cast<std::uint32_t>(cells); ++ix)
        {
            const std::uint32_t nearLeft = iz * row + ix;
            const std::uint32_t farLeft = nearLeft + row;
            // Walking +X then -Z turns counter-clockwise seen from above.
            mesh.AddQuad(farLeft, farLeft + 1, nearLeft + 1, nearLeft);
        }
    }
    return mesh;
}

Mesh Mesh::Ring(int segments, int tubeSegments)
{
    Mesh mesh;
    constexpr float kRadius = 0.5f;
    constexpr float kTube = 0.1f;
    // As in AddLathe, the closing vertex is repeated, here both around the hoop and around the
    // tube.
    const auto row = static_cast<std::uint32_t>(tubeSegments + 1);
    for (int i = 0; i <= segments; ++i)
    {
        const float around = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 radial{std::cos(around), std::sin(around), 0};
        for (int j = 0; j <= tubeSegments; ++j)
        {
            const float tube =
                glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(tubeSegments);
            const glm::vec3 normal = std::cos(tube) * radial + std::sin(tube) * glm::vec3{0, 0, 1};
            // The centre line plus the tube offset reaches 0.6 from the Z axis at the outside and
            // 0.4 at the inside of the hoop.
            mesh.AddVertex(radial * kRadius + normal * kTube, normal);
        }
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
    {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(tubeSegments); ++j)
        {
            const std::uint32_t a = i * row + j;
            const std::uint32_t next = a + row;
            mesh.AddQuad(a, next, next + 1, a + 1);
        }
    }
    return mesh;
}

glm::vec3 Mesh::BoundsMin() const
{
    // Starts at the largest float so that the first vertex replaces it; a mesh without vertices
    // returns this start value.
    glm::vec3 result(std::numeric_limits<float>::max());
    for (const Vertex& vertex : m_Vertices)
    {
        result = glm::min(result, vertex.position);
    }
    return result;
}

glm::vec3 Mesh::BoundsMax() const
{
    // Uses lowest() because min() is the smallest positive float and would hide negative
    // coordinates.
    glm::vec3 result(std::numeric_limits<float>::lowest());
    for (const Vertex& vertex : m_Vertices)
    {
        result = glm::max(result, vertex.position);
    }
    return result;
}

} // namespace rk
