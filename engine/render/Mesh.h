#pragma once
// Triangle meshes generated in code, with per-vertex normals, in the sizes a scene expects.

#include "engine/render/MeshKind.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace rk
{

// An indexed triangle list with positions and unit normals; counter-clockwise faces point outwards.
class Mesh
{
public:
    // One corner of a triangle.
    struct Vertex
    {
        // Position in the mesh's own space.
        glm::vec3 position;
        // Unit surface normal.
        glm::vec3 normal;
    };

    // The generated mesh of `kind` at its standard size (see the generators below).
    static Mesh Create(MeshKind kind);
    // A unit cube centred on the origin (side 1), flat-shaded faces.
    static Mesh Box();
    // A sphere of diameter 1 centred on the origin.
    static Mesh Sphere(int slices = 24, int stacks = 16);
    // A capsule along Y, total height 2 and diameter 1, centred on the origin.
    static Mesh Capsule(int slices = 24, int capStacks = 8);
    // A capped cylinder along Y, height 2 and diameter 1, centred on the origin.
    static Mesh Cylinder(int slices = 24);
    // A 10 x 10 floor square in the XZ plane facing +Y, split into `cells` x `cells` quads.
    static Mesh Plane(int cells = 10);
    // An upright hoop in the XY plane (the ball passes through it along Z): centre-line radius 0.5,
    // tube radius 0.1.
    static Mesh Ring(int segments = 32, int tubeSegments = 12);

    // The vertices.
    const std::vector<Vertex>& Vertices() const { return m_Vertices; }
    // Three indices per triangle.
    const std::vector<std::uint32_t>& Indices() const { return m_Indices; }
    // Corner of the axis-aligned bounds with the smallest coordinates.
    glm::vec3 BoundsMin() const;
    // Corner of the axis-aligned bounds with the largest coordinates.
    glm::vec3 BoundsMax() const;

private:
    // Appends a vertex; returns its index.
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal);
    // Appends a triangle of three vertex indices.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Appends a quad as two triangles, corners in winding order.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // One point of a profile turned around the Y axis: distance from the axis, height, and the
    // profile's outward normal as (radial, up).
    struct ProfilePoint
    {
        // Distance from the Y axis.
        float radius;
        // Height.
        float y;
        // Outward normal as (radial, up).
        glm::vec2 normal;
    };
    // Turns `profile` (bottom to top) around Y in `slices` steps.
    void AddLathe(int slices, const std::vector<ProfilePoint>& profile);
    // Adds a flat disc at height `y`, its normal up for `facing` 1 and down for -1.
    void AddDisc(int slices, float radius, float y, float facing);

    // The vertices.
    std::vector<Vertex> m_Vertices;
    // Three indices per triangle.
    std::vector<std::uint32_t> m_Indices;
};

} // namespace rk
