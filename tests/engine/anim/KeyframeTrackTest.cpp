/*
 * Checks how a keyframe track is sampled over time and how interpolation names are parsed. One
 * parameterised test builds a fresh three-key track for each row of a case table and compares the
 * sampled vector with a single expected number. The rows cover times before, on, between and after
 * the keys; separate tests cover a track without keys and the name parser.
 */
#include "engine/anim/KeyframeTrack.h"

#include <gtest/gtest.h>

namespace
{

struct SampleCase
{
    const char* label;
    rk::Interpolation interpolation;
    float time;
    float expected;
};

class KeyframeTrackSampling : public ::testing::TestWithParam<SampleCase>
{
};

// Keys given out of order on purpose: the track sorts them.
rk::KeyframeTrack MakeTrack(rk::Interpolation interpolation)
{
    return rk::KeyframeTrack(
        {{2.f, glm::vec3(20.f, 0.f, -20.f)}, {0.f, glm::vec3(0.f)}, {1.f, glm::vec3(10.f, 0.f, -10.f)}},
        interpolation);
}

TEST_P(KeyframeTrackSampling, ValueAtTime)
{
    const SampleCase& c = GetParam();
    const glm::vec3 value = MakeTrack(c.interpolation).Sample(c.time);
    EXPECT_NEAR(value.x, c.expected, 1e-4f) << c.label;
    // The keys' z is the negative of their x, so one number checks two components: linear at 0.25
    // gives x 2.5 and z -2.5.
    EXPECT_NEAR(value.z, -c.expected, 1e-4f) << c.label;
}

// In the last row, time 1.75 is 0.75 into the second segment. Smoothstep gives 3 * 0.5625 - 2 *
// 0.421875 = 0.84375, so x is 10 + 8.4375 = 18.4375.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyframeTrackSampling,
    ::testing::Values(SampleCase{"before the first key holds it", rk::Interpolation::Linear, -1.f, 0.f},
                      SampleCase{"on a key", rk::Interpolation::Linear, 1.f, 10.f},
                      SampleCase{"linear quarter", rk::Interpolation::Linear, 0.25f, 2.5f},
                      SampleCase{"linear second segment", rk::Interpolation::Linear, 1.5f, 15.f},
                      SampleCase{"after the last key holds it", rk::Interpolation::Linear, 5.f, 20.f},
                      // Smoothstep of 0.25 is 0.15625: slower than linear near the key.
                      SampleCase{"smooth quarter", rk::Interpolation::Smooth, 0.25f, 1.5625f},
                      SampleCase{"smooth middle equals linear", rk::Interpolation::Smooth, 0.5f, 5.f},
                      SampleCase{"smooth three quarters", rk::Interpolation::Smooth, 1.75f, 18.4375f}));

TEST(KeyframeTrack, EmptyTrackSamplesZero)
{
    EXPECT_EQ(rk::KeyframeTrack().Sample(3.f), glm::vec3(0.f));
}

TEST(KeyframeTrack, ParsesInterpolationNames)
{
    EXPECT_EQ(rk::ParseInterpolation("linear"), rk::Interpolation::Linear);
    EXPECT_EQ(rk::ParseInterpolation("smooth"), rk::Interpolation::Smooth);
    // An unknown name gives an empty optional, not a default mode.
    EXPECT_FALSE(rk::ParseInterpolation("cubic").has_value());
}

} // namespace
