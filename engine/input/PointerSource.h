#pragma once
// Where the primary pointer comes from: the real mouse and touch screen, or a script.

#include "engine/input/PointerState.h"

namespace rk
{

// A producer of pointer states, sampled exactly once per frame.
class PointerSource
{
public:
    virtual ~PointerSource() = default;
    // The pointer's state for the frame that starts now; edges since the previous sample are reported once.
    virtual PointerState SampleFrame() = 0;
};

} // namespace rk
