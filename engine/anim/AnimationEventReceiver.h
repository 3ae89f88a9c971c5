#pragma once
// What a component implements to run the named operations of clip events on its object.

#include <string>

namespace rk
{

// Implemented by components on an animated model; the animator calls every enabled one per event.
class AnimationEventReceiver
{
public:
    virtual ~AnimationEventReceiver() = default;
    // A clip event named `name` was reached.
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

} // namespace rk
