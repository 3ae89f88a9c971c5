// The game's synthesised sounds: audible, repeatable, free of clicks, and as long as they say.

#include "game/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Each test below runs once for every registered sound, and each call of Make synthesises the
// sound through its own function.
class GameSound : public ::testing::TestWithParam<GameSounds::Sound>
{
protected:
    rk::SampleBuffer Make() const { return GetParam().make(); }
};

TEST_P(GameSound, IsAudibleAndWithinFullScale)
{
    rk::SampleBuffer sound = Make();
    // Stops here on an empty buffer, since the mean at the end divides by the number of samples.
    ASSERT_FALSE(sound.samples.empty());
    double energy = 0.0;
    for (float sample : sound.samples)
    {
        ASSERT_TRUE(std::isfinite(sample));
        ASSERT_LE(std::abs(sample), 1.0f);
        energy += double(sample) * sample;
    }
    // The root of the mean square: samples 0.5 and -0.5 have energy 0.5, mean 0.25 and level 0.5.
    // The signs cannot cancel as they would in a plain average.
    EXPECT_GT(std::sqrt(energy / double(sound.samples.size())), 0.01);
}

TEST_P(GameSound, IsTheSameEveryTime)
{
    // Compares sample by sample without tolerance, so noise seeded differently on each call would
    // fail.
    EXPECT_EQ(Make().samples, Make().samples);
}

TEST_P(GameSound, StartsAndEndsNearSilence)
{
    // A sound that starts or ends away from zero clicks (and a loop would click at its seam).
    rk::SampleBuffer sound = Make();
    EXPECT_LT(std::abs(sound.samples.front()), 0.05f);
    EXPECT_LT(std::abs(sound.samples.back()), 0.05f);
}

// The tolerance is one sample at a default buffer's rate, as a length in seconds need not fall on
// a whole sample.
TEST_P(GameSound, LastsAsLongAsItIsRegisteredFor)
{
    // A device nobody hears times the sound by the registered length without making it.
    EXPECT_NEAR(Make().Duration(), GetParam().seconds, 1.0 / rk::SampleBuffer{}.sampleRate);
}

// The sound's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, GameSound, ::testing::ValuesIn(GameSounds::All()),
                         [](const auto& info) { return info.param.name; });

const GameSounds::Sound& Named(const std::string& name)
{
    // The result refers into this list and is not a copy. An unknown name throws, which is what
    // the presence test relies on.
    const auto& all = GameSounds::All();
    auto found = std::find_if(all.begin(), all.end(),
                              [&](const GameSounds::Sound& sound) { return sound.name == name; });
    if (found == all.end())
        throw std::out_of_range("no game sound " + name);
    return *found;
}

TEST(GameSounds, HasEverySoundTheGameMakes)
{
    for (const char* name : {"kick", "catch", "click", "coin", "win", "fail", "music"})
        EXPECT_NO_THROW(Named(name)) << name;
}

TEST(GameSounds, ShortEffectsStayShortAndTheMusicIsLong)
{
    // "win" and "fail" are left out, so their length is not bounded here.
    for (const char* name : {"kick", "catch", "click", "coin"})
        EXPECT_LT(Named(name).seconds, 0.5) << name;
    EXPECT_GE(Named("music").seconds, 4.0);
}

TEST(GameSounds, EachSoundIsItsOwn)
{
    const auto& all = GameSounds::All();
    std::vector<rk::SampleBuffer> made;
    for (const GameSounds::Sound& sound : all)
        made.push_back(sound.make());
    // Starting b after a compares each pair once and no sound with itself; seven sounds would make
    // 21 pairs.
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b)
        {
            EXPECT_NE(all[a].name, all[b].name);
            EXPECT_NE(made[a].samples, made[b].samples) << all[a].name << " and " << all[b].name;
        }
}

} // namespace
