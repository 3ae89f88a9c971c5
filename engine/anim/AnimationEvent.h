#pragma once
// A named moment of a clip; the animator sends its name to the model's event receivers.

#include <string>

namespace rk
{

// An event of a clip.
struct AnimationEvent
{
    // Seconds from the start of the clip (0..duration).
    float time = 0.f;
    // The operation the receivers are asked to run.
    std::string name;
};

} // namespace rk
