/*
 * Copies a mesh into static GPU buffers once, then draws many copies of it from a range of an
 * instance buffer the caller passes in. The constructor records the index buffer, the per-vertex
 * attributes and the per-instance stepping in a vertex array, but gives the instance attributes no
 * source yet. BindInstances supplies that source and leaves the vertex array bound, so it must run
 * before DrawInstanced, which binds nothing itself.
 */
#include "engine/render/GpuMesh.h"

#include "engine/render/MeshBatcher.h"
#include "engine/render/VertexAttributes.h"

#include <cstdint>

namespace rk
{
namespace
{

// Attribute slots shared with the mesh shaders.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kWorldColumn0 = 2;
// A matrix takes one slot per column, so the world matrix fills slots 2 to 5 and the normal matrix
// slots 7 to 9.
constexpr GLuint kColor = 6;
constexpr GLuint kNormalColumn0 = 7;

} // namespace

GpuMesh::GpuMesh(const Mesh& mesh) : m_IndexCount(static_cast<GLsizei>(mesh.Indices().size()))
{
    glGenVertexArrays(1, &m_VertexArray);
    glGenBuffers(1, &m_Vertices);
    glGenBuffers(1, &m_Indices);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Mesh::Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, so this has to come after
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    EnableFloatAttribute(kPosition, 3, sizeof(Mesh::Vertex), offsetof(Mesh::Vertex, position));
    EnableFloatAttribute(kNormal, 3, sizeof(Mesh::Vertex), offsetof(Mesh::Vertex, normal));
    for (GLuint slot = kWorldColumn0; slot <= kNormalColumn0 + 2; ++slot)
    {
        glEnableVertexAttribArray(slot);
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(slot, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh()
{
    glDeleteBuffers(1, &m_Indices);
    glDeleteBuffers(1, &m_Vertices);
    glDeleteVertexArrays(1, &m_VertexArray);
}

// OpenGL 3.3 has no base-instance draw, so each batch re-points the instance attributes at its range.
void GpuMesh::BindInstances(GLuint buffer, std::size_t firstInstance) const
{
    using Instance = MeshBatcher::Instance;
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // This byte offset goes into every instance pointer, so the draw's instance 0 reads element
    // firstInstance of the buffer.
    const std::size_t base = firstInstance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
    {
        PointFloatAttribute(kWorldColumn0 + column, 4, sizeof(Instance),
                            base + offsetof(Instance, world) + column * sizeof(glm::vec4));
    }
    PointFloatAttribute(kColor, 4, sizeof(Instance), base + offsetof(Instance, color));
    for (GLuint column = 0; column < 3; ++column)
    {
        PointFloatAttribute(kNormalColumn0 + column, 3, sizeof(Instance),
                            base + offsetof(Instance, normal) + column * sizeof(glm::vec3));
    }
}

void GpuMesh::DrawInstanced(GLsizei count) const
{
    glDrawElementsInstanced(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_INT, nullptr, count);
}

} // namespace rk
