#pragma once
// Static reads of the current world's pointer, in the shape gameplay scripts expect.

#include <glm/vec3.hpp>

namespace rk
{

struct PointerState;

// The primary pointer of the current world's input system (up at the origin when it has none).
class Input
{
public:
    // Pointer position in pixels from the bottom-left corner (z is 0).
    static glm::vec3 mousePosition();
    // Whether `button` (0 = primary) is held; other buttons are never reported.
    static bool GetMouseButton(int button);
    // Whether `button` went down this frame.
    static bool GetMouseButtonDown(int button);
    // Whether `button` went up this frame.
    static bool GetMouseButtonUp(int button);
    // The whole pointer state of this frame.
    static const PointerState& Pointer();
};

} // namespace rk
