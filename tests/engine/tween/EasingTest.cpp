#include "engine/tween/Easing.h"
#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rk::test
{
namespace
{

struct EaseCase
{
    Ease ease;
    const char* name;
    float at;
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
    for (int i = 1; i < 100; ++i)
    {
        const float t = static_cast<float>(i) / 100.f;
        backPeak = std::max(backPeak, Easing::Evaluate(Ease::OutBack, t));
        elasticPeak = std::max(elasticPeak, Easing::Evaluate(Ease::OutElastic, t));
        inElasticDip = std::min(inElasticDip, Easing::Evaluate(Ease::InElastic, t));
    }
    EXPECT_GT(backPeak, 1.05f);
    EXPECT_GT(elasticPeak, 1.05f);
    EXPECT_LT(inElasticDip, -0.05f);
    // A bigger overshoot goes further.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f, 3.f), Easing::Evaluate(Ease::OutBack, 0.7f));
}

TEST(AnimationCurveTest, HermiteSegmentsMatchTheirKeysAndTangents)
{
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.f), 0.f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1.f), 1.f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    // Flat tangents make the smoothstep 3s^2 - 2s^3.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);

    const AnimationCurve line = AnimationCurve::Linear(0.f, 2.f, 4.f, 10.f);
    EXPECT_NEAR(line.Evaluate(1.f), 4.f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3.f), 8.f, 1e-5f);
}

TEST(AnimationCurveTest, HoldsEndValuesOutsideAndSortsKeys)
{
    const AnimationCurve curve({{2.f, 5.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {1.f, 3.f, 0.f, 0.f}});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys().front().time, 0.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.f), 1.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 3.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.f), 5.f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheSegmentAsAStep)
{
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve curve;
    curve.AddKey({1.f, 4.f, 0.f, 0.f});
    EXPECT_EQ(curve.AddKey({0.f, 2.f, 0.f, inf}), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 2.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 4.f);
}

TEST(AnimationCurveTest, OvershootingTangentsLeaveTheKeyRange)
{
    // A steep start rises above the end value before settling on it, like a springy rise.
    const AnimationCurve curve({{0.f, 0.f, 0.f, 4.f}, {1.f, 1.f, 0.f, 0.f}});
    EXPECT_GT(curve.Evaluate(0.6f), 1.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 1.f);
}

} // namespace
} // namespace rk::test
