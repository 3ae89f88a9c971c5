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
    // The damped sine both elastic ends are built from.
    struct ElasticWave
    {
        // Peak height of the wave (never below 1).
        float amplitude;
        // Phase shift, in progress, that puts a zero of the wave at the end it settles on.
        float shift;
        // Progress between two crests.
        float period;
        // The wave `u` progress away from the end it settles on (negative before it, positive after).
        float At(float u) const;
    };

    // The wave of the classic equations for `amplitude` and `period`.
    static ElasticWave MakeElasticWave(float amplitude, float period);
    // Bouncing ease out; the In and InOut bounces are built from it.
    static float OutBounce(float t);
    // Elastic ease in: a growing wobble of `amplitude` every `period`.
    static float InElastic(float t, float amplitude, float period);
    // Elastic ease out: a dying wobble of `amplitude` every `period`.
    static float OutElastic(float t, float amplitude, float period);
    // Elastic wobble at both ends.
    static float InOutElastic(float t, float amplitude, float period);
    // Backs off by `overshoot` before heading to the end.
    static float InBack(float t, float overshoot);
    // Overshoots the end by `overshoot` and settles back.
    static float OutBack(float t, float overshoot);
    // Backs off at the start and overshoots at the end.
    static float InOutBack(float t, float overshoot);
};

} // namespace rk
