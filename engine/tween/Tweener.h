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
    void Startup() override;
    void RenderBody(double from, double to, bool fire) override;

    std::unique_ptr<TweenTrack> m_Track;
    double m_Duration;
};

} // namespace rk
