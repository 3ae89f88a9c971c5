#pragma once
// Pointing float vertex attributes at interleaved structs in the bound array buffer.

#include "engine/render/GlHeaders.h"

#include <cstddef>
#include <cstdint>

namespace rk
{

// A byte offset into the bound buffer in the pointer form the attribute calls take.
inline const void* BufferOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// Points float attribute `slot` at `offset` bytes into elements of size `stride` in the bound buffer.
inline void PointFloatAttribute(GLuint slot, GLint components, GLsizei stride, std::size_t offset)
{
    glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride, BufferOffset(offset));
}

// Enables float attribute `slot` and points it as PointFloatAttribute does.
inline void EnableFloatAttribute(GLuint slot, GLint components, GLsizei stride, std::size_t offset)
{
    glEnableVertexAttribArray(slot);
    PointFloatAttribute(slot, components, stride, offset);
}

} // namespace rk
