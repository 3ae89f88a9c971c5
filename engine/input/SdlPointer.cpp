#include "engine/input/SdlPointer.h"

#include <algorithm>

namespace rk
{

SdlPointer::SdlPointer(glm::ivec2 windowSize) : m_WindowSize(windowSize), m_PixelSize(windowSize) {}

void SdlPointer::SetWindowSize(glm::ivec2 windowSize, glm::ivec2 pixelSize)
{
    m_WindowSize = windowSize;
    m_PixelSize = pixelSize;
}

bool SdlPointer::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouse(event);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event);
        return true;
    default:
        return false;
    }
}

void SdlPointer::CancelPress()
{
    m_Tracker.Release(m_Position);
    m_Owner = Owner::None;
}

void SdlPointer::HandleMouse(const SDL_Event& event)
{
    // SDL also reports touches as mouse events; the finger events already cover them.
    Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID || m_Owner == Owner::Finger)
        return;
    if (event.type == SDL_MOUSEMOTION)
    {
        m_Position = FromWindow(event.motion.x, event.motion.y);
        m_Tracker.Move(m_Position);
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT)
        return;
    m_Position = FromWindow(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN)
    {
        m_Owner = Owner::Mouse;
        m_Tracker.Press(m_Position);
    }
    else
    {
        m_Owner = Owner::None;
        m_Tracker.Release(m_Position);
    }
}

void SdlPointer::HandleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Touches SDL makes up from the mouse are handled as mouse events.
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return;
    if (event.type == SDL_FINGERDOWN && m_Owner == Owner::None)
    {
        m_Owner = Owner::Finger;
        m_Finger = finger.fingerId;
        m_Position = FromTouch(finger.x, finger.y);
        m_Tracker.Press(m_Position);
        return;
    }
    // Only the finger that went down first is the pointer; later fingers are ignored.
    if (m_Owner != Owner::Finger || finger.fingerId != m_Finger)
        return;
    m_Position = FromTouch(finger.x, finger.y);
    if (event.type == SDL_FINGERUP)
    {
        m_Owner = Owner::None;
        m_Tracker.Release(m_Position);
    }
    else
        m_Tracker.Move(m_Position);
}

glm::vec2 SdlPointer::FromWindow(int x, int y) const
{
    // Screen coordinates grow downwards from the top-left; the game counts pixels up from the bottom-left.
    glm::vec2 scale =
        glm::vec2(m_PixelSize) / glm::vec2(std::max(m_WindowSize.x, 1), std::max(m_WindowSize.y, 1));
    return {float(x) * scale.x, float(m_WindowSize.y - 1 - y) * scale.y};
}

glm::vec2 SdlPointer::FromTouch(float x, float y) const
{
    return {x * float(m_PixelSize.x - 1), (1.0f - y) * float(m_PixelSize.y - 1)};
}

} // namespace rk
