#pragma once
// How a particle effect looks and behaves: emission, start values and change over each particle's life.

#include "engine/render/LinearCurve.h"
#include "engine/scene/FieldTable.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace rk
{

// A number of particles emitted at once when the effect's clock passes `time`.
struct ParticleBurst
{
    // Seconds after the start of each cycle.
    float time = 0.0f;
    // Particles emitted.
    int count = 10;

    // Serialised fields, in file order.
    static void DescribeFields(Fields<ParticleBurst>& fields)
    {
        fields("time", &ParticleBurst::time)("count", &ParticleBurst::count);
    }
};

// Everything that shapes the effect; plain values with usable defaults.
struct ParticleSettings
{
    // Length of one emission cycle in seconds.
    float duration = 1.0f;
    // Whether emission restarts after each cycle.
    bool looping = false;
    // Particles emitted per second while emitting.
    float rate = 0.0f;
    // Particles emitted at set times of each cycle.
    std::vector<ParticleBurst> bursts;
    // Lifetime range of a new particle, in seconds.
    glm::vec2 lifetime{1.0f, 1.0f};
    // Speed range of a new particle.
    glm::vec2 speed{5.0f, 5.0f};
    // Size range (quad side in world units) of a new particle.
    glm::vec2 size{0.2f, 0.2f};
    // Colour of a new particle; the other end of a random blend with `startColorB`.
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Second start colour; each particle takes a random blend of the two.
    glm::vec4 startColorB{1.0f, 1.0f, 1.0f, 1.0f};
    // Acceleration applied to every particle (world units per second squared).
    glm::vec3 gravity{0.0f, 0.0f, 0.0f};
    // Half-angle of the emission cone around the emitter's +Y axis in degrees (180 = all around).
    float coneAngle = 25.0f;
    // Radius of the sphere new particles start in, around the emitter's position.
    float radius = 0.0f;
    // Multiplier of the start size over the particle's normalised age.
    LinearCurve<float> sizeOverLife{1.0f};
    // Multiplier of the start colour over the particle's normalised age.
    LinearCurve<glm::vec4> colorOverLife{glm::vec4(1.0f)};
    // Live particles are capped at this many; further emission is dropped.
    int maxParticles = 500;
    // Particles move in world space (true) or follow the emitter (false).
    bool worldSpace = true;
    // Seed of the emitter's random numbers, so runs repeat exactly.
    std::uint32_t seed = 1;

    // Serialised fields, in file order.
    static void DescribeFields(Fields<ParticleSettings>& fields)
    {
        using S = ParticleSettings;
        fields("duration", &S::duration)("looping", &S::looping)("rate", &S::rate)("bursts", &S::bursts)(
            "lifetime", &S::lifetime)("speed", &S::speed)("size", &S::size)("startColor", &S::startColor)(
            "startColorB", &S::startColorB)("gravity", &S::gravity)("coneAngle", &S::coneAngle)(
            "radius", &S::radius)("sizeOverLife", &S::sizeOverLife)("colorOverLife", &S::colorOverLife)(
            "maxParticles", &S::maxParticles)("worldSpace", &S::worldSpace)("seed", &S::seed);
    }
};

} // namespace rk
