/*
 * Drives ParticleEmitter with hand-picked time steps and compares particle counts, ages and
 * positions with values worked out on paper. Time enters in two ways: Play() followed by Update()
 * runs an effect live, while Simulate() advances it by hand, optionally from the start, and leaves
 * it paused. AppendQuads() then turns the current particles into drawable quads. Tests that count
 * particles choose lifetimes and durations so that only the rule under test can change the number.
 */
#include "engine/render/ParticleEmitter.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace rk
{
namespace
{

// Emits `count` particles at time 0. Lifetime is a range, and giving it equal ends removes the
// randomness, so a test knows exactly when each particle dies.
ParticleSettings Burst(int count, float lifetime = 1.0f)
{
    ParticleSettings settings;
    settings.bursts = {{0.0f, count}};
    settings.lifetime = {lifetime, lifetime};
    return settings;
}

TEST(ParticleEmitter, BurstEmitsItsCountOnTheFirstStep)
{
    ParticleEmitter emitter(Burst(12));
    emitter.Play();
    EXPECT_TRUE(emitter.Particles().empty()) << "nothing before time moves";
    // The burst time of 0 belongs to the first step: Play() itself emits nothing, and the step
    // that starts at 0 must still include it.
    emitter.Update(0.01f);
    EXPECT_EQ(emitter.Particles().size(), 12u);
}

TEST(ParticleEmitter, ParticlesDieAtTheEndOfTheirLifetime)
{
    ParticleSettings settings = Burst(5, 0.5f);
    // The cycle ends at 0.2 s, well before the particles do. At 0.4 s they are younger than 0.5 s
    // and remain; at 0.6 s they are gone.
    settings.duration = 0.2f;
    ParticleEmitter emitter(settings);
    emitter.Play();
    emitter.Update(0.4f);
    EXPECT_EQ(emitter.Particles().size(), 5u);
    emitter.Update(0.2f);
    EXPECT_TRUE(emitter.Particles().empty());
    EXPECT_FALSE(emitter.IsAlive()) << "a non-looping effect ends once its cycle and particles are over";
}

// A rate, the total time and the step it is cut into. 25 per second for 0.4 s gives 10 in 25 steps
// of 0.016, and 3 per second for 0.2 s gives 0.6 of a particle, so none yet. Fractions must carry
// over between steps, or the short steps would emit nothing.
struct RateCase
{
    float rate;
    float seconds;
    float stepLength;
    std::size_t expected;
};

class ParticleRate : public testing::TestWithParam<RateCase>
{
};

// Emission counts must not depend on how the time is cut into steps.
INSTANTIATE_TEST_SUITE_P(Steps, ParticleRate,
                         testing::Values(RateCase{10.0f, 1.0f, 0.01f, 10}, RateCase{10.0f, 1.0f, 0.5f, 10},
                                         RateCase{10.0f, 1.0f, 1.0f, 10}, RateCase{25.0f, 0.4f, 0.016f, 10},
                                         RateCase{3.0f, 0.2f, 0.2f, 0}));

TEST_P(ParticleRate, EmitsRateTimesElapsedTime)
{
    ParticleSettings settings;
    settings.rate = GetParam().rate;
    // Duration and lifetime both outlast the longest run of 1 s, so neither the end of the cycle
    // nor a death alters the count.
    settings.duration = 5.0f;
    settings.lifetime = {10.0f, 10.0f};
    ParticleEmitter emitter(settings);
    emitter.Play();
    // Adding 0.5 rounds to the nearest step count; plain truncation could lose a step when the
    // float quotient falls just under a whole number.
    int steps = static_cast<int>(GetParam().seconds / GetParam().stepLength + 0.5f);
    for (int i = 0; i < steps; ++i)
    {
        emitter.Update(GetParam().stepLength);
    }
    EXPECT_EQ(emitter.Particles().size(), GetParam().expected);
}

TEST(ParticleEmitter, LoopingRepeatsBurstsEveryCycle)
{
    ParticleSettings settings = Burst(3, 10.0f);
    settings.duration = 0.5f;
    settings.looping = true;
    ParticleEmitter emitter(settings);
    emitter.Play();
    // 100 steps of 0.0125 s make 1.25 s, so the fourth cycle at 1.5 s is not reached, and the 10 s
    // lifetime keeps all three bursts of 3 alive. Every 40th step ends near a cycle boundary,
    // where a burst must fire once and not twice.
    for (int i = 0; i < 100; ++i)
    {
        emitter.Update(0.0125f);
    }
    EXPECT_EQ(emitter.Particles().size(), 9u) << "cycles start at 0, 0.5 and 1.0 s";
    EXPECT_TRUE(emitter.IsPlaying());
}

TEST(ParticleEmitter, GravityBendsTheFlight)
{
    ParticleSettings settings = Burst(1);
    settings.speed = {0.0f, 0.0f};
    settings.gravity = {0.0f, -10.0f, 0.0f};
    ParticleEmitter emitter(settings);
    emitter.Play();
    for (int i = 0; i < 50; ++i)
    {
        emitter.Update(0.01f);
    }
    // Born at 0.01 s already aged to the end of its step: it fell for the full half second.
    ASSERT_EQ(emitter.Particles().size(), 1u);
    // Half of 10 times 0.5 squared gives -1.25. Simple Euler steps of 0.01 s would be off by about
    // 0.025, more than the tolerance, so the integration has to be more exact than that.
    EXPECT_NEAR(emitter.Particles()[0].position.y, -0.5f * 10.0f * 0.5f * 0.5f, 0.01f);
}

TEST(ParticleEmitter, StopEndsEmissionButLetsParticlesLive)
{
    ParticleSettings settings;
    settings.rate = 100.0f;
    settings.duration = 10.0f;
    settings.lifetime = {1.0f, 1.0f};
    ParticleEmitter emitter(settings);
    emitter.Play();
    emitter.Update(0.1f);
    // Taken before Stop(), since the count must stay the same afterwards: no births, and no deaths
    // either, as no particle has reached 1 s.
    const std::size_t before = emitter.Particles().size();
    emitter.Stop();
    emitter.Update(0.1f);
    EXPECT_EQ(emitter.Particles().size(), before);
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_TRUE(emitter.IsAlive());
    // Unlike Stop(), this removes the living particles too, so nothing is left to keep the effect
    // alive.
    emitter.Clear();
    EXPECT_FALSE(emitter.IsAlive());
}

TEST(ParticleEmitter, PausedEffectOnlyMovesWhenSimulated)
{
    ParticleEmitter emitter(Burst(4));
    emitter.Simulate(0.1f, true);
    ASSERT_EQ(emitter.Particles().size(), 4u);
    EXPECT_TRUE(emitter.IsPaused());
    // Held as a plain float because later steps change the particle itself.
    const float age = emitter.Particles()[0].age;
    emitter.Update(0.3f);
    EXPECT_FLOAT_EQ(emitter.Particles()[0].age, age) << "Update leaves a paused effect alone";
    emitter.Simulate(0.3f);
    EXPECT_NEAR(emitter.Particles()[0].age, age + 0.3f, 1e-5f);
}

TEST(ParticleEmitter, SimulateWithRestartBeginsAgainAtTimeZero)
{
    ParticleEmitter emitter(Burst(4, 5.0f));
    // The 5 s lifetime means the first four particles would still be there after the second call.
    // Without the restart the emitter would show time 1.0 instead of 0.5.
    emitter.Simulate(0.5f, true);
    emitter.Simulate(0.5f, true);
    EXPECT_EQ(emitter.Particles().size(), 4u) << "old particles cleared, the burst fired once more";
    EXPECT_FLOAT_EQ(emitter.Time(), 0.5f);
}

TEST(ParticleEmitter, PlayResumesAPausedEffectWithoutRestarting)
{
    ParticleEmitter emitter(Burst(4, 5.0f));
    emitter.Simulate(0.2f, true);
    emitter.Play();
    emitter.Update(0.1f);
    EXPECT_EQ(emitter.Particles().size(), 4u);
    // 0.2 s simulated plus 0.1 s updated. A restart in Play() would show 0.1 here, while the
    // particle count alone could look the same.
    EXPECT_NEAR(emitter.Time(), 0.3f, 1e-5f);
}

// Speed and direction are random within their ranges, so equal positions require a restart to
// rewind the random sequence as well as the clock.
TEST(ParticleEmitter, RestartsRepeatExactly)
{
    ParticleSettings settings = Burst(6);
    settings.speed = {1.0f, 5.0f};
    settings.coneAngle = 60.0f;
    ParticleEmitter emitter(settings);
    emitter.Simulate(0.2f, true);
    // `auto` without a reference makes a copy, which is needed because the next Simulate()
    // replaces the emitter's own list.
    const auto first = emitter.Particles();
    emitter.Simulate(0.2f, true);
    ASSERT_EQ(emitter.Particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(emitter.Particles()[i].position, first[i].position);
    }
}

TEST(ParticleEmitter, MaxParticlesCapsEmission)
{
    // The burst asks for 50 but only 20 fit, so the other 30 are not emitted.
    ParticleSettings settings = Burst(50);
    settings.maxParticles = 20;
    ParticleEmitter emitter(settings);
    emitter.Simulate(0.01f, true);
    EXPECT_EQ(emitter.Particles().size(), 20u);
}

TEST(ParticleEmitter, SizeAndColourFollowTheirCurvesOverLife)
{
    ParticleSettings settings = Burst(1, 1.0f);
    settings.speed = {0.0f, 0.0f};
    settings.size = {2.0f, 2.0f};
    settings.sizeOverLife = LinearCurve<float>(1.0f, 0.0f);
    settings.colorOverLife = LinearCurve<glm::vec4>(glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    ParticleEmitter emitter(settings);
    emitter.Simulate(0.75f, true);
    std::vector<ParticleEmitter::Quad> quads;
    emitter.AppendQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    // At 0.75 of its life the size curve from 1 to 0 gives 0.25, which scales the starting size 2
    // to 0.5. The alpha curve falls to 0.25 in the same way.
    EXPECT_NEAR(quads[0].size, 0.5f, 1e-3f);
    EXPECT_NEAR(quads[0].color.a, 0.25f, 1e-3f);
}

TEST(ParticleEmitter, ParticlesStartAtTheEmitterAndFlyAlongItsAxis)
{
    ParticleSettings settings = Burst(20);
    settings.coneAngle = 0.0f;
    settings.speed = {2.0f, 2.0f};
    ParticleEmitter emitter(settings);
    // Emitter at (5, 0, 0) turned so its +Y points along +X.
    emitter.SetTransform(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)),
                                     glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    // The transform is set first because particles take their start and direction from it at
    // birth. In 0.001 s they travel only 0.002, well inside the position tolerance.
    emitter.Simulate(0.001f, true);
    for (const ParticleEmitter::Particle& particle : emitter.Particles())
    {
        EXPECT_NEAR(particle.velocity.x, 2.0f, 1e-4f);
        EXPECT_NEAR(particle.position.x, 5.0f, 0.01f);
    }
}

TEST(ParticleEmitter, LocalSpaceParticlesFollowTheEmitter)
{
    ParticleSettings settings = Burst(1, 5.0f);
    settings.speed = {0.0f, 0.0f};
    settings.worldSpace = false;
    ParticleEmitter emitter(settings);
    emitter.Simulate(0.01f, true);
    // The particle was born with the emitter at the origin, and no step follows the move. The quad
    // still appears at y = 3, so AppendQuads() applies the current transform when particles are
    // kept in local space.
    emitter.SetTransform(glm::translate(glm::mat4(1.0f), glm::vec3(0, 3, 0)));
    std::vector<ParticleEmitter::Quad> quads;
    emitter.AppendQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].position.y, 3.0f, 1e-4f);
}

TEST(LinearCurve, InterpolatesBetweenSortedKeysAndHoldsOutside)
{
    // The keys are out of order on purpose. Sorted they are (0, 1), (0.5, 3), (1, 0), so 0.25 lies
    // midway between 1 and 3 and 0.75 midway between 3 and 0. Outside the keys the nearest end
    // value holds.
    const LinearCurve<float> curve({{1.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 3.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
}

} // namespace
} // namespace rk
