/*
 * Turns linear progress into eased progress, with the switch in Evaluate choosing the formula.
 * Progress at or beyond either end is settled before the switch, so the formulas need not be exact
 * there. The in-out eases fit an in shape into the first half and an out shape into the second,
 * meeting at 0.5. No state is kept between calls.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rk
{

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

// Polynomial eases of any power share one shape.
float InPower(float t, float power)
{
    return std::pow(t, power);
}

float OutPower(float t, float power)
{
    return 1.f - std::pow(1.f - t, power);
}

float InOutPower(float t, float power)
{
    // Each half runs the power over doubled progress and halves the result. With power 2, t = 0.25
    // gives 0.5 * 0.25 = 0.125 and t = 0.75 gives the mirrored 0.875.
    return t < 0.5f ? 0.5f * std::pow(2.f * t, power) : 1.f - 0.5f * std::pow(2.f * (1.f - t), power);
}
} // namespace

float Easing::OutBounce(float t)
{
    // Four parabolas that meet at height 1. Since n is d squared, the first arc reaches 1 at t = 1
    // / d. Each later arc is centred on its low point: the second bottoms out at 0.75 when t = 1.5
    // / d and is back at 0.75 + 0.25 = 1 when t = 2 / d. Changing one constant breaks the joins.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d)
        return n * t * t;
    if (t < 2.f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

Easing::ElasticWave Easing::MakeElasticWave(float amplitude, float period)
{
    // An amplitude below 1 cannot reach the end value, so it is raised to 1 as the classic equations do.
    const float a = std::max(amplitude, 1.f);
    // The phase shift makes the wave pass through the start (or end) value exactly at the ends.
    return {a, period / (2.f * kPi) * std::asin(1.f / a), period};
}

float Easing::ElasticWave::At(float u) const
{
    // At u = 0 the shift makes the sine -1 / amplitude, so the wave is -1 there whatever the
    // amplitude. That is why InElastic arrives at 1 and OutElastic leaves from 0. The absolute
    // value lets the wave fade on both sides of that point.
    return amplitude * std::pow(2.f, -10.f * std::abs(u)) * std::sin((u - shift) * (2.f * kPi) / period);
}

float Easing::InElastic(float t, float amplitude, float period)
{
    return -MakeElasticWave(amplitude, period).At(t - 1.f);
}

float Easing::OutElastic(float t, float amplitude, float period)
{
    // Not a reflection of the in ease: with an amplitude above 1 the phase shift keeps its sign, so the
    // wave first overshoots the end instead of dipping below the start.
    return 1.f + MakeElasticWave(amplitude, period).At(t);
}

float Easing::InOutElastic(float t, float amplitude, float period)
{
    return t < 0.5f ? 0.5f * InElastic(2.f * t, amplitude, period)
                    : 0.5f + 0.5f * OutElastic(2.f * t - 1.f, amplitude, period);
}

float Easing::InBack(float t, float overshoot)
{
    // Negative while t is below overshoot / (overshoot + 1). With an overshoot of 1.70158 the
    // curve dips to about -0.1 near t = 0.42 and crosses 0 near 0.63.
    return t * t * ((overshoot + 1.f) * t - overshoot);
}

float Easing::OutBack(float t, float overshoot)
{
    return 1.f - InBack(1.f - t, overshoot);
}

float Easing::InOutBack(float t, float overshoot)
{
    // The classic equations scale the overshoot so each half overshoots like the single-sided ease.
    const float s = overshoot * 1.525f;
    return t < 0.5f ? 0.5f * InBack(2.f * t, s) : 0.5f + 0.5f * OutBack(2.f * t - 1.f, s);
}

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period)
{
    // The exact ends matter because some formulas miss them: InExpo would give 2^-10, about 0.001,
    // at 0. Clamping also keeps the square roots and powers below from receiving negative numbers.
    if (t <= 0.f)
        return 0.f;
    if (t >= 1.f)
        return 1.f;
    const float elasticPeriod = period > 0.f ? period : 0.3f;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.f - std::cos(kPi * t));
    case Ease::InQuad:
        return InPower(t, 2.f);
    case Ease::OutQuad:
        return OutPower(t, 2.f);
    case Ease::InOutQuad:
        return InOutPower(t, 2.f);
    case Ease::InCubic:
        return InPower(t, 3.f);
    case Ease::OutCubic:
        return OutPower(t, 3.f);
    case Ease::InOutCubic:
        return InOutPower(t, 3.f);
    case Ease::InQuart:
        return InPower(t, 4.f);
    case Ease::OutQuart:
        return OutPower(t, 4.f);
    case Ease::InOutQuart:
        return InOutPower(t, 4.f);
    case Ease::InQuint:
        return InPower(t, 5.f);
    case Ease::OutQuint:
        return OutPower(t, 5.f);
    case Ease::InOutQuint:
        return InOutPower(t, 5.f);
    case Ease::InExpo:
        return std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo:
        return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f)
                        : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    case Ease::InCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
        return t < 0.5f ? 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t))
                        : 0.5f * (std::sqrt(1.f - (2.f * t - 2.f) * (2.f * t - 2.f)) + 1.f);
    case Ease::InElastic:
        return InElastic(t, overshootOrAmplitude, elasticPeriod);
    case Ease::OutElastic:
        return OutElastic(t, overshootOrAmplitude, elasticPeriod);
    case Ease::InOutElastic:
        // The default is longer here because each half runs at doubled progress, so a period of
        // 0.45 spans 0.225 of t.
        return InOutElastic(t, overshootOrAmplitude, period > 0.f ? period : 0.45f);
    case Ease::InBack:
        return InBack(t, overshootOrAmplitude);
    case Ease::OutBack:
        return OutBack(t, overshootOrAmplitude);
    case Ease::InOutBack:
        return InOutBack(t, overshootOrAmplitude);
    case Ease::InBounce:
        return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f + 0.5f * OutBounce(2.f * t - 1.f);
    }
    // A value without a case above eases linearly.
    return t;
}

} // namespace rk
