/*
 * Passes reads and writes through one helper to the TimeState of whichever World is current. The
 * running clocks are doubles there and are narrowed to float only on return, so rounding does not
 * build up in the stored values.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

#include <algorithm>

namespace rk
{

namespace
{
TimeState& State()
{
    return World::Current().time();
}
} // namespace

float Time::deltaTime()
{
    return State().deltaTime;
}

float Time::unscaledDeltaTime()
{
    return State().unscaledDeltaTime;
}

float Time::time()
{
    return static_cast<float>(State().time);
}

float Time::unscaledTime()
{
    return static_cast<float>(State().unscaledTime);
}

float Time::realtimeSinceStartup()
{
    return static_cast<float>(State().realtimeSinceStartup);
}

float Time::timeScale()
{
    return State().timeScale;
}

void Time::SetTimeScale(float scale)
{
    State().timeScale = std::max(0.f, scale);
}

float Time::fixedDeltaTime()
{
    return State().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds)
{
    // Keeps the step above zero: an argument of 0 or less is stored as 0.0001 seconds.
    State().fixedDeltaTime = std::max(1e-4f, seconds);
}

long long Time::frameCount()
{
    return State().frameCount;
}

int Time::targetFrameRate()
{
    return State().targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond)
{
    State().targetFrameRate = framesPerSecond;
}

} // namespace rk
