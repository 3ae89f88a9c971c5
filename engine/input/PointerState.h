#pragma once
// What the primary pointer (mouse or first finger) did during one frame.

#include <glm/vec2.hpp>

namespace rk
{

// One frame's view of the primary pointer.
struct PointerState
{
    // Position in pixels from the bottom-left corner of the window.
    glm::vec2 position{0.0f, 0.0f};
    // The primary button or finger is down at the end of the frame.
    bool held = false;
    // It went down during this frame.
    bool pressed = false;
    // It went up during this frame.
    bool released = false;
};

} // namespace rk
