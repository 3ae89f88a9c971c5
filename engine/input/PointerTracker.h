#pragma once
// Turns a stream of press, move and release happenings into per-frame pointer states.

#include "engine/input/PointerState.h"

namespace rk
{

// Accumulates pointer happenings between two samples so that no press or release is lost.
class PointerTracker
{
public:
    // The pointer went down at `position`.
    void Press(glm::vec2 position);
    // The pointer moved to `position` (held or hovering).
    void Move(glm::vec2 position);
    // The pointer went up at `position`.
    void Release(glm::vec2 position);
    // The state since the previous Sample; press and release edges are cleared for the next one.
    PointerState Sample();

private:
    // Last known position.
    glm::vec2 m_Position{0.0f, 0.0f};
    // Whether the pointer is down.
    bool m_Held = false;
    // Whether it went down since the last sample.
    bool m_Pressed = false;
    // Whether it went up since the last sample.
    bool m_Released = false;
};

} // namespace rk
