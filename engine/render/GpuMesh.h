#pragma once
// A generated mesh uploaded to the GPU, drawn many times per call through per-instance attributes.

#include "engine/render/Mesh.h"

#include "engine/render/GlHeaders.h"

#include <cstddef>

namespace rk
{

// Vertex array, vertex buffer and index buffer of one mesh.
class GpuMesh
{
public:
    // Uploads `mesh` into a new vertex array (needs a current context).
    explicit GpuMesh(const Mesh& mesh);
    // Frees the GPU objects.
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the vertex array and points its instance attributes at `buffer`, starting `firstInstance`
    // instances in.
    void BindInstances(GLuint buffer, std::size_t firstInstance) const;
    // Draws `count` instances of the bound mesh.
    void DrawInstanced(GLsizei count) const;
    // Triangles per instance.
    std::size_t TriangleCount() const { return static_cast<std::size_t>(m_IndexCount) / 3; }

private:
    // The vertex array object.
    GLuint m_VertexArray = 0;
    // Buffer of vertices.
    GLuint m_Vertices = 0;
    // Buffer of triangle indices.
    GLuint m_Indices = 0;
    // Number of indices drawn per instance.
    GLsizei m_IndexCount = 0;
};

} // namespace rk
