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
    // Which device holds the pointer down.
    enum class Owner
    {
        None,
        Mouse,
        Finger,
    };

    // Follows the left mouse button, unless a finger holds the pointer.
    void HandleMouse(const SDL_Event& event);
    // Follows the first finger down; later fingers are ignored.
    void HandleFinger(const SDL_Event& event);
    // Pixels from the bottom-left for a window position in screen coordinates.
    glm::vec2 FromWindow(int x, int y) const;
    // Pixels from the bottom-left for a normalised touch position.
    glm::vec2 FromTouch(float x, float y) const;

    // Turns the events into press and release edges.
    PointerTracker m_Tracker;
    // Window size in screen coordinates.
    glm::ivec2 m_WindowSize;
    // Drawable size in pixels.
    glm::ivec2 m_PixelSize;
    // Last pointer position in pixels.
    glm::vec2 m_Position{0.0f, 0.0f};
    // The device holding the pointer down, None while up.
    Owner m_Owner = Owner::None;
    // The finger that holds the pointer, while Owner is Finger.
    SDL_FingerID m_Finger = 0;
};

} // namespace rk
