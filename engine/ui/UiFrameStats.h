#pragma once
// What the last UI pass did.

#include <cstdint>

namespace rk
{

// Counters of one UI pass.
struct UiFrameStats
{
    // Root canvases drawn.
    std::uint32_t canvases = 0;
    // Graphics drawn.
    std::uint32_t elements = 0;
    // 2D quads those graphics added.
    std::uint32_t quads = 0;
    // Texture runs (draw calls) of the frame's 2D layer after the UI drew.
    std::uint32_t batches = 0;
};

} // namespace rk
