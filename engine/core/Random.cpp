/*
 * Draws from the current World's generator, so callers share one sequence and the order of draws
 * affects results.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace rk
{

std::mt19937& Random::Engine()
{
    return World::Current().random();
}

void Random::InitState(std::uint32_t seed)
{
    Engine().seed(seed);
}

float Random::value()
{
    return std::uniform_real_distribution<float>(0.f, 1.f)(Engine());
}

float Random::Range(float min, float max)
{
    if (max < min)
        std::swap(min, max);
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive)
{
    // Returns without drawing, so the sequence does not advance.
    if (maxExclusive <= min)
        return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

glm::vec3 Random::insideUnitSphere()
{
    // Points outside are redrawn to keep the density uniform: (1, 1, 0) has squared length 2 and
    // is rejected.
    for (;;)
    {
        const glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f)
            return p;
    }
}

} // namespace rk
