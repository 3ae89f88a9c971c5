#pragma once
// Evaluation of the standard easing functions.

#include "engine/tween/TweenTypes.h"

namespace rk
{

// Maps a cycle's linear progress to eased progress.
class Easing
{
public:
    // Overshoot of the Back eases (and amplitude of the Elastic ones) when none is given.
    static constexpr float kDefaultOvershoot = 1.70158f;

    // Eased progress for linear progress `t` in [0, 1]; 0 maps to 0 and 1 to 1 for every ease.
    // `overshootOrAmplitude` tunes Back and Elastic eases; `period` tunes Elastic (0: a sensible default).
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = 0.f);

private:
    static float OutBounce(float t);
    static float InElastic(float t, float amplitude, float period);
    static float OutElastic(float t, float amplitude, float period);
    static float InOutElastic(float t, float amplitude, float period);
    static float InBack(float t, float overshoot);
    static float OutBack(float t, float overshoot);
    static float InOutBack(float t, float overshoot);
};

} // namespace rk
