/*
 * Advances the fixture's world frame by frame and passes clock reads and object creation on to it.
 */
#include "TweenWorldFixture.h"

#include <cmath>

namespace rk::test
{

void TweenWorldFixture::Step(float frame)
{
    world->RunFrame(frame);
}

void TweenWorldFixture::Run(double seconds, float frame)
{
    // Rounds to the nearest whole frame: 0.1 s at kFrame is 12.8 frames, so 13 run.
    const auto frames = static_cast<long>(std::llround(seconds / frame));
    for (long i = 0; i < frames; ++i)
        world->RunFrame(frame);
}

double TweenWorldFixture::Now() const
{
    return world->time().unscaledTime;
}

GameObject* TweenWorldFixture::MakeObject(const std::string& name)
{
    return world->CreateGameObject(name);
}

} // namespace rk::test
