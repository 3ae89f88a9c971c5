#pragma once
// A tween that drives one track (a value, a rotation, a punch or shake path) over a duration.

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTrack.h"

#include <memory>

namespace rk
{

// A value tween; without a track it only keeps time (delayed calls).
class Tweener final : public Tween
{
public:
    // A tween of `duration` seconds per cycle over `track` (null: a timer).
    Tweener(std::unique_ptr<TweenTrack> track, float duration);

    // Seconds of one cycle.
    double CycleDuration() const override { return m_Duration; }

private:
    // Lets the track read its start value.
    void Startup() override;
    // Applies the eased progress of body time `to` to the track.
    void RenderBody(double from, double to, bool fire) override;

    // What is animated; null for a plain timer.
    std::unique_ptr<TweenTrack> m_Track;
    // Seconds of one cycle.
    double m_Duration;
};

} // namespace rk
