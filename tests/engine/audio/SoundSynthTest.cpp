/*
 * Checks the synthesised sounds. The StockSound tests run once for each name that SoundSynth
 * lists, so a newly listed sound is covered without editing them. The plain tests cover name
 * lookup and the expected lengths.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rk
{
namespace
{

class StockSound : public ::testing::TestWithParam<std::string>
{
protected:
    // Dereferences without a check, which relies on ByName knowing every name that Names returns.
    SampleBuffer Sound() const { return *SoundSynth::ByName(GetParam()); }
};

TEST_P(StockSound, IsAudibleAndWithinFullScale)
{
    SampleBuffer sound = Sound();
    ASSERT_FALSE(sound.samples.empty());
    double energy = 0.0;
    for (float sample : sound.samples)
    {
        ASSERT_TRUE(std::isfinite(sample));
        ASSERT_LE(std::abs(sample), 1.0f);
        energy += double(sample) * sample;
    }
    // This is the root mean square, so a single loud sample in a long silence is not enough to
    // pass.
    EXPECT_GT(std::sqrt(energy / double(sound.samples.size())), 0.01);
}

TEST_P(StockSound, IsTheSameEveryTime)
{
    // Two separate syntheses must match sample for sample, which rules out unseeded noise.
    EXPECT_EQ(Sound().samples, Sound().samples);
}

TEST_P(StockSound, StartsAndEndsNearSilence)
{
    // A sound that starts or ends away from zero clicks (and a loop would click at its seam).
    SampleBuffer sound = Sound();
    EXPECT_LT(std::abs(sound.samples.front()), 0.05f);
    EXPECT_LT(std::abs(sound.samples.back()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(All, StockSound, ::testing::ValuesIn(SoundSynth::Names()));

TEST(SoundSynth, KnowsEveryNameTheGameNeeds)
{
    for (const char* name : {"kick", "catch", "click", "coin", "win", "fail", "music"})
        EXPECT_TRUE(SoundSynth::ByName(name).has_value()) << name;
}

TEST(SoundSynth, UnknownNameHasNoSound)
{
    EXPECT_FALSE(SoundSynth::ByName("trumpet").has_value());
    EXPECT_FALSE(SoundSynth::ByName("").has_value());
}

TEST(SoundSynth, ShortEffectsStayShortAndTheMusicIsLong)
{
    for (const char* name : {"kick", "catch", "click", "coin"})
        EXPECT_LT(SoundSynth::ByName(name)->Duration(), 0.5) << name;
    EXPECT_GE(SoundSynth::MusicLoop().Duration(), 4.0);
}

} // namespace
} // namespace rk
