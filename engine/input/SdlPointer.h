#pragma once
// The primary pointer of a real window: the left mouse button, or the first finger on a touch screen.

#include "engine/input/PointerSource.h"
#include "engine/input/PointerTracker.h"

#include <SDL_events.h>
#include <glm/vec2.hpp>

namespace rk
{

// Follows whichever of mouse and first finger went down first, until it comes up again.
class SdlPointer : public PointerSource
{
public:
    // A pointer over a window of `windowSize` screen coordinates whose drawable has the same pixels.
    explicit SdlPointer(glm::ivec2 windowSize);
    // Updates the window size in screen coordinates and its drawable size in pixels (call on resize).
    void SetWindowSize(glm::ivec2 windowSize, glm::ivec2 pixelSize);
    // Takes one SDL event; returns true when it was a pointer event this source used or ignored on purpose.
    bool HandleEvent(const SDL_Event& event);
    // Ends a press whose release the window will never report (focus lost mid-drag).
    void CancelPress();
    // The state since the previous frame.
    PointerState SampleFrame() override { return m_Tracker.Sample(); }

private:
    enum class Owner
    {
        None,
        Mouse,
        Finger,
    };

    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;

    PointerTracker m_Tracker;
    glm::ivec2 m_WindowSize;
    glm::ivec2 m_PixelSize;
    glm::vec2 m_Position{0.0f, 0.0f};
    Owner m_Owner = Owner::None;
    SDL_FingerID m_Finger = 0;
};

} // namespace rk
