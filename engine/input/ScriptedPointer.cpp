/*
 * Queueing calls append one step per frame to a script; each SampleFrame pops the oldest step,
 * feeds it to the tracker and returns the tracker's sample.
 */
#include "engine/input/ScriptedPointer.h"

#include <algorithm>

namespace rk
{

ScriptedPointer& ScriptedPointer::PressAt(glm::vec2 position)
{
    return Queue(Action::Press, position);
}

ScriptedPointer& ScriptedPointer::MoveTo(glm::vec2 position, int frames)
{
    // Copied first because Queue moves m_ScriptEnd: from (0, 0) to (100, 0) in 4 frames queues x =
    // 25, 50, 75, 100.
    glm::vec2 from = m_ScriptEnd;
    int count = std::max(frames, 1);
    for (int i = 1; i <= count; ++i)
        Queue(Action::Move, from + (position - from) * (float(i) / float(count)));
    return *this;
}

ScriptedPointer& ScriptedPointer::ReleaseAt(glm::vec2 position)
{
    return Queue(Action::Release, position);
}

ScriptedPointer& ScriptedPointer::Wait(int frames)
{
    for (int i = 0; i < frames; ++i)
        Queue(Action::Wait, m_ScriptEnd);
    return *this;
}

void ScriptedPointer::ClearScript()
{
    m_Steps.clear();
    // The next move must start where the pointer actually is, not where the dropped steps would
    // have led.
    m_ScriptEnd = m_Played;
}

ScriptedPointer& ScriptedPointer::Queue(Action action, glm::vec2 position)
{
    m_Steps.push_back({action, position});
    m_ScriptEnd = position;
    return *this;
}

PointerState ScriptedPointer::SampleFrame()
{
    if (!m_Steps.empty())
    {
        Step step = m_Steps.front();
        m_Steps.pop_front();
        m_Played = step.position;
        switch (step.action)
        {
        case Action::Press:
            m_Tracker.Press(step.position);
            break;
        case Action::Move:
            m_Tracker.Move(step.position);
            break;
        case Action::Release:
            m_Tracker.Release(step.position);
            break;
        case Action::Wait:
            break;
        }
    }
    // With no step left, a held pointer stays held and both edges read false.
    return m_Tracker.Sample();
}

} // namespace rk
