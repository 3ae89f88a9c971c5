#include "engine/tween/Tweener.h"

#include <algorithm>

namespace rk
{

Tweener::Tweener(std::unique_ptr<TweenTrack> track, float duration)
    : m_Track(std::move(track)), m_Duration(std::max(0.f, duration))
{
}

void Tweener::Startup()
{
    if (m_Track)
        m_Track->Capture(settings().relative);
}

void Tweener::RenderBody(double /*from*/, double to, bool /*fire*/)
{
    if (!m_Track)
        return;
    const int loop = LoopAt(to);
    const double local = to - loop * m_Duration;
    const float t = m_Duration > 0.0 ? static_cast<float>(std::clamp(local / m_Duration, 0.0, 1.0)) : 1.f;
    // A backward cycle mirrors the forward one in time, so the ease plays in reverse.
    const float eased = EaseProgress(IsBackwardLoop(loop) ? 1.f - t : t);
    m_Track->Apply(eased, ChangesBefore(loop));
}

} // namespace rk
