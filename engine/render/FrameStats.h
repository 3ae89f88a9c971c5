#pragma once
// What one rendered frame cost: submissions by kind and the draw calls they turned into.

#include <cstdint>

namespace rk
{

// Per-frame counters of a renderer, reset at the start of every frame.
struct FrameStats
{
    // Meshes submitted.
    std::uint32_t meshes = 0;
    // Instanced groups the meshes were batched into (one mesh kind and material kind each).
    std::uint32_t meshBatches = 0;
    // Line strips submitted.
    std::uint32_t lines = 0;
    // Live particles submitted.
    std::uint32_t particles = 0;
    // 2D quads submitted (shapes, images and glyphs).
    std::uint32_t uiQuads = 0;
    // OpenGL draw calls issued (0 for the null renderer).
    std::uint32_t drawCalls = 0;
    // Triangles sent to the GPU.
    std::uint64_t triangles = 0;
};

} // namespace rk
