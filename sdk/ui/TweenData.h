#pragma once
// One tween's timing, as the coin flight's last step reads it.

#include "engine/scene/Fields.h"
#include "engine/tween/TweenTypes.h"

namespace QuorvelSDKSlim::Animation
{

// Duration and easing of one tween, filled in the configuration asset.
struct TweenData
{
    // Seconds.
    float Duration = 0.f;
    // Easing of the tween.
    rk::Ease Ease = rk::Ease::Linear;
    // Carried with the record; the coin flight does not loop.
    int LoopCount = 0;

    // The record's serialised fields.
    static void DescribeFields(rk::Fields<TweenData>& f)
    {
        f("Duration", &TweenData::Duration)("Ease", &TweenData::Ease)("LoopCount", &TweenData::LoopCount);
    }
};

} // namespace QuorvelSDKSlim::Animation
