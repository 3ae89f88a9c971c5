#pragma once
// A track that interpolates a float or vector value between a captured start and an end value.

#include "engine/tween/TweenTrack.h"

#include <functional>
#include <utility>

namespace rk
{

// Interpolates any value type with + and - and scaling by float (float, glm vectors, colours).
template <class T>
class ValueTrack final : public TweenTrack
{
public:
    // A track that reads with `getter`, writes with `setter` and ends at `end`.
    ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
        : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(end)
    {
    }

    // Reads the start value; a relative end becomes start + end.
    void Capture(bool relative) override
    {
        m_Start = m_Getter();
        m_Change = relative ? m_End : m_End - m_Start;
    }

    // Writes start + change scaled by the progress, whole loops included.
    void Apply(float eased, int loopOffset) override
    {
        m_Setter(m_Start + m_Change * (static_cast<float>(loopOffset) + eased));
    }

private:
    // Reads the current value.
    std::function<T()> m_Getter;
    // Writes the tweened value.
    std::function<void(T)> m_Setter;
    // The end value, or the change when relative.
    T m_End;
    // Value when the tween started.
    T m_Start{};
    // End minus start, the amount one cycle moves.
    T m_Change{};
};

} // namespace rk
