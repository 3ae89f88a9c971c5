#pragma once
// A pointer driven by a script of per-frame steps: for tests and for the autoplay bot.

#include "engine/input/PointerSource.h"
#include "engine/input/PointerTracker.h"

#include <cstddef>
#include <deque>

namespace rk
{

// Plays queued steps one per frame; with nothing queued the pointer stays where it is.
class ScriptedPointer : public PointerSource
{
public:
    // Queues a press at `position` (one frame).
    ScriptedPointer& PressAt(glm::vec2 position);
    // Queues a straight move to `position` spread evenly over `frames` frames (at least one).
    ScriptedPointer& MoveTo(glm::vec2 position, int frames = 1);
    // Queues a release at `position` (one frame).
    ScriptedPointer& ReleaseAt(glm::vec2 position);
    // Queues `frames` frames in which nothing happens.
    ScriptedPointer& Wait(int frames = 1);
    // Drops every step not played yet.
    void ClearScript();
    // Number of frames the queued steps still take.
    std::size_t PendingFrames() const { return m_Steps.size(); }
    // Applies the next queued step, then reports the frame.
    PointerState SampleFrame() override;

private:
    // What a scripted frame does.
    enum class Action
    {
        Press,
        Move,
        Release,
        Wait,
    };
    // One frame of the script.
    struct Step
    {
        // What happens.
        Action action;
        // Where it happens (unused for Wait).
        glm::vec2 position;
    };

    // Appends one frame and moves the script's end position.
    ScriptedPointer& Queue(Action action, glm::vec2 position);

    // Frames not played yet.
    std::deque<Step> m_Steps;
    // Turns the played steps into pointer states.
    PointerTracker m_Tracker;
    // Where the pointer will be once every queued step has played; moves interpolate from here.
    glm::vec2 m_ScriptEnd{0.0f, 0.0f};
    // Where the last played step left the pointer.
    glm::vec2 m_Played{0.0f, 0.0f};
};

} // namespace rk
