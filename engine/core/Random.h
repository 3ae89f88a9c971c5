#pragma once
// Seedable random numbers of the current world, so a run with a given seed repeats exactly.

#include <cstdint>
#include <glm/vec3.hpp>
#include <random>

namespace rk
{

// Static accessors to the current world's random generator.
class Random
{
public:
    // Reseeds the generator.
    static void InitState(std::uint32_t seed);
    // Uniform in [0, 1].
    static float value();
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform point inside the unit sphere.
    static glm::vec3 insideUnitSphere();
    // The generator itself.
    static std::mt19937& Engine();
};

} // namespace rk
