#include "engine/input/PointerTracker.h"

namespace rk
{

void PointerTracker::Press(glm::vec2 position)
{
    m_Position = position;
    if (m_Held)
        return;
    m_Held = true;
    m_Pressed = true;
}

void PointerTracker::Move(glm::vec2 position)
{
    m_Position = position;
}

void PointerTracker::Release(glm::vec2 position)
{
    m_Position = position;
    if (!m_Held)
        return;
    m_Held = false;
    m_Released = true;
}

PointerState PointerTracker::Sample()
{
    // A tap that went down and up between two frames reports both edges, so it still counts.
    PointerState state{m_Position, m_Held, m_Pressed, m_Released};
    m_Pressed = false;
    m_Released = false;
    return state;
}

} // namespace rk
