/*
 * Checks the easing functions and the animation curve as pure functions of progress or time, with
 * no tween running. Two tables feed parameterized tests: one gives each listed ease a known
 * interior point, the other pins the elastic eases at chosen amplitudes and periods. Separate
 * tests sample whole curves for overshoot and dips that single points could miss. The curve tests
 * then cover Hermite interpolation, key sorting, held ends and stepped segments.
 */
#include "engine/tween/Easing.h"
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rk::test
{
namespace
{

// One row of the ease table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct EaseCase
{
    Ease ease;
    const char* name;
    float at;
    // Some values lie outside 0 to 1: InBack at 0.5 gives 0.125 * 2.70158 - 0.25 * 1.70158, about
    // -0.0877.
    float expected;
};

// Known points of each family: t = 0.5 (or 0.25) on the classic equations.
const EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.25f},
    {Ease::InSine, "InSine", 0.5f, 1.f - std::sqrt(0.5f)},
    {Ease::OutSine, "OutSine", 0.5f, std::sqrt(0.5f)},
    {Ease::InOutSine, "InOutSine", 0.25f, 0.5f * (1.f - std::sqrt(0.5f))},
    {Ease::InQuad, "InQuad", 0.5f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
    {Ease::InCubic, "InCubic", 0.5f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
    {Ease::InQuart, "InQuart", 0.5f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.5f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.75f, 1.f - 0.5f * 0.0625f},
    {Ease::InQuint, "InQuint", 0.5f, 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.5f, 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.25f, 0.5f * 0.03125f},
    {Ease::InExpo, "InExpo", 0.5f, std::pow(2.f, -5.f)},
    {Ease::OutExpo, "OutExpo", 0.5f, 1.f - std::pow(2.f, -5.f)},
    {Ease::InOutExpo, "InOutExpo", 0.5f, 0.5f},
    {Ease::InCirc, "InCirc", 0.5f, 1.f - std::sqrt(0.75f)},
    {Ease::OutCirc, "OutCirc", 0.5f, std::sqrt(0.75f)},
    {Ease::InOutCirc, "InOutCirc", 0.5f, 0.5f},
    {Ease::InBack, "InBack", 0.5f, 0.125f * (2.70158f) - 0.25f * 1.70158f},
    {Ease::OutBack, "OutBack", 0.5f, 1.f - (0.125f * (2.70158f) - 0.25f * 1.70158f)},
    {Ease::InOutBack, "InOutBack", 0.5f, 0.5f},
    {Ease::OutBounce, "OutBounce", 0.5f, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.f) + 0.75f},
    {Ease::InBounce, "InBounce", 0.5f, 1.f - (7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.f) + 0.75f)},
    {Ease::InOutBounce, "InOutBounce", 0.5f, 0.5f},
    {Ease::InOutElastic, "InOutElastic", 0.5f, 0.5f},
};

class EaseTable : public ::testing::TestWithParam<EaseCase>
{
};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesItsKnownPoint)
{
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 0.f), 0.f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 1.f), 1.f);
    // The interior point is what tells eases apart, since they share both end values. The wider
    // tolerance leaves room for rounding in the sine, power and root terms.
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.at), c.expected, 1e-4f);
    // Progress outside the cycle is held at its ends.
    EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseTable, ::testing::ValuesIn(kEaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EasingShapes, BackOvershootsAndElasticOscillatesPastTheEnds)
{
    float backPeak = 0.f;
    float elasticPeak = 0.f;
    float inElasticDip = 0.f;
    // The ends are left out because they are fixed at 0 and 1; only interior samples can show an
    // overshoot.
    for (int i = 1; i < 100; ++i)
    {
        const float t = static_cast<float>(i) / 100.f;
        backPeak = std::max(backPeak, Easing::Evaluate(Ease::OutBack, t));
        elasticPeak = std::max(elasticPeak, Easing::Evaluate(Ease::OutElastic, t));
        inElasticDip = std::min(inElasticDip, Easing::Evaluate(Ease::InElastic, t));
    }
    // With the usual 1.70158 overshoot the back ease peaks near 1.10, so 1.05 proves a real
    // overshoot without fixing the exact peak.
    EXPECT_GT(backPeak, 1.05f);
    EXPECT_GT(elasticPeak, 1.05f);
    EXPECT_LT(inElasticDip, -0.05f);
    // A bigger overshoot goes further.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f, 3.f), Easing::Evaluate(Ease::OutBack, 0.7f));
}

struct ElasticCase
{
    const char* name;
    Ease ease;
    float at;
    // Passed in the same argument that sets the overshoot of the back eases, which is why the
    // default rows use kDefaultOvershoot.
    float amplitude;
    float period;
    // Penner's equation for the same ease, amplitude and period (0: the ease's default period).
    float expected;
};

// Points of Penner's elastic equations, evaluated in double precision outside this code base.
const ElasticCase kElasticCases[] = {
    {"OutAtFivePercent", Ease::OutElastic, 0.05f, Easing::kDefaultOvershoot, 0.f, 1.4895157f},
    {"OutAtTenPercent", Ease::OutElastic, 0.1f, Easing::kDefaultOvershoot, 0.f, 1.8461398f},
    {"OutAtAQuarter", Ease::OutElastic, 0.25f, Easing::kDefaultOvershoot, 0.f, 0.7008444f},
    {"OutAtHalf", Ease::OutElastic, 0.5f, Easing::kDefaultOvershoot, 0.f, 0.9783663f},
    {"OutAtThreeQuarters", Ease::OutElastic, 0.75f, Easing::kDefaultOvershoot, 0.f, 1.0055243f},
    {"OutWithAmplitudeOne", Ease::OutElastic, 0.05f, 1.f, 0.f, 0.6464466f},
    {"OutWithOwnAmplitudeAndPeriodEarly", Ease::OutElastic, 0.1f, 2.5f, 0.4f, 2.1456439f},
    {"OutWithOwnAmplitudeAndPeriodLate", Ease::OutElastic, 0.75f, 2.5f, 0.4f, 0.9871434f},
    {"InAtHalf", Ease::InElastic, 0.5f, Easing::kDefaultOvershoot, 0.f, -0.0528837f},
    {"InAtNinetyPercent", Ease::InElastic, 0.9f, Easing::kDefaultOvershoot, 0.f, 0.3461398f},
    {"InAtNinetyFivePercent", Ease::InElastic, 0.95f, Easing::kDefaultOvershoot, 0.f, 1.1966224f},
    {"InOutAtTenPercent", Ease::InOutElastic, 0.1f, Easing::kDefaultOvershoot, 0.f, -0.0023089f},
    {"InOutBeforeTheMiddle", Ease::InOutElastic, 0.45f, Easing::kDefaultOvershoot, 0.f, 0.3823647f},
    {"InOutAfterTheMiddle", Ease::InOutElastic, 0.55f, Easing::kDefaultOvershoot, 0.f, 1.2955406f},
    {"InOutAtSeventyPercent", Ease::InOutElastic, 0.7f, Easing::kDefaultOvershoot, 0.f, 0.9484067f},
    {"InOutWithOwnAmplitudeAndPeriodEarly", Ease::InOutElastic, 0.3f, 2.5f, 0.6f, -0.0776348f},
    {"InOutWithOwnAmplitudeAndPeriodLate", Ease::InOutElastic, 0.9f, 2.5f, 0.6f, 1.0048522f},
};

class ElasticTable : public ::testing::TestWithParam<ElasticCase>
{
};

TEST_P(ElasticTable, FollowsThePublishedEquations)
{
    const ElasticCase& c = GetParam();
    // Much tighter than the 1e-4 of the ease table, so a slightly wrong phase shift or period
    // shows up as a failure.
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.at, c.amplitude, c.period), c.expected, 2e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, ElasticTable, ::testing::ValuesIn(kElasticCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EasingShapes, OutElasticWithTheDefaultAmplitudeNeverDipsBelowItsStart)
{
    // The published curve's lowest point after the start is about +0.036; a reflected in ease dips to -0.31.
    float lowest = 1.f;
    // Starts at 0.001 because the curve is 0 at its very start, which would fail the lower bound.
    // The fine step matters because the curve leaves 0 so steeply that the lowest sample comes
    // right at the beginning.
    for (int i = 1; i < 1000; ++i)
        lowest = std::min(lowest, Easing::Evaluate(Ease::OutElastic, static_cast<float>(i) / 1000.f));
    EXPECT_GT(lowest, 0.03f);
    EXPECT_LT(lowest, 0.04f);
}

TEST(AnimationCurveTest, HermiteSegmentsMatchTheirKeysAndTangents)
{
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.f), 0.f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1.f), 1.f);
    // The curve is symmetric about its middle, so halfway in time is halfway in value.
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    // Flat tangents make the smoothstep 3s^2 - 2s^3.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);

    // Runs from value 2 at time 0 to value 10 at time 4, a slope of 2 per unit: time 1 gives 4 and
    // time 3 gives 8.
    const AnimationCurve line = AnimationCurve::Linear(0.f, 2.f, 4.f, 10.f);
    EXPECT_NEAR(line.Evaluate(1.f), 4.f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3.f), 8.f, 1e-5f);
}

TEST(AnimationCurveTest, HoldsEndValuesOutsideAndSortsKeys)
{
    // Each key lists time, value, in tangent and out tangent. The times arrive as 2, 0, 1 to prove
    // that the constructor sorts them; the checks below rely on that order.
    const AnimationCurve curve({{2.f, 5.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {1.f, 3.f, 0.f, 0.f}});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys().front().time, 0.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.f), 1.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 3.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.f), 5.f);
    // A curve without keys evaluates to 0 rather than failing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheSegmentAsAStep)
{
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve curve;
    curve.AddKey({1.f, 4.f, 0.f, 0.f});
    // AddKey returns the index of the new key after sorting. Time 0 goes before the existing key
    // at time 1, hence 0. The infinite out tangent belongs to the segment that leaves this key.
    EXPECT_EQ(curve.AddKey({0.f, 2.f, 0.f, inf}), 0);
    // Still the left key's value just before the end; the jump to 4 happens exactly at the next
    // key.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 2.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 4.f);
}

TEST(AnimationCurveTest, OvershootingTangentsLeaveTheKeyRange)
{
    // A steep start rises above the end value before settling on it, like a springy rise.
    const AnimationCurve curve({{0.f, 0.f, 0.f, 4.f}, {1.f, 1.f, 0.f, 0.f}});
    // At 0.6 the end value contributes 0.648 and the start tangent 4 * 0.096 = 0.384, which adds
    // up to 1.032.
    EXPECT_GT(curve.Evaluate(0.6f), 1.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 1.f);
}

} // namespace
} // namespace rk::test
