/*
 * Drives one playback of a tween from its delay through its cycles to completion and kill. A
 * top-level tween moves through Advance, Goto, Restart and Complete; a nested one ignores those
 * and is moved by SeekInSequence. Start captures the start values before the first Render, which
 * stores the new body time, calls the subclass's RenderBody and runs OnUpdate. Callbacks may kill
 * the tween, so Start and Render return false once it has died and their callers must stop there.
 * Killed is final, while complete is undone by seeking back or restarting.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rk
{

double Tween::BodyDuration() const
{
    const double cycle = CycleDuration();
    // Tested before the endless case, so a zero-length tween set to loop forever has a body of 0
    // and can finish.
    if (cycle <= 0.0)
        return 0.0;
    if (m_Settings.loops < 0)
        return std::numeric_limits<double>::infinity();
    return cycle * std::max(1, m_Settings.loops);
}

double Tween::FullDuration() const
{
    return std::max(0.0, static_cast<double>(m_Settings.delay)) + BodyDuration();
}

int Tween::CompletedLoops() const
{
    if (m_Complete)
        return std::max(1, m_Settings.loops);
    const double cycle = CycleDuration();
    return cycle > 0.0 ? static_cast<int>(std::floor(m_Elapsed / cycle)) : 0;
}

bool Tween::TargetLost() const
{
    // The flag tells a target that was destroyed from one that was never given.
    return m_Settings.hasTarget && !m_Settings.target;
}

bool Tween::HasId(int id) const
{
    return m_Settings.intId && *m_Settings.intId == id;
}

bool Tween::Concerns(const Object* object) const
{
    // Without this, null would match a tween that has no id object or target.
    if (!object)
        return false;
    if (m_Settings.objectId.Get() == object)
        return true;
    const Object* target = m_Settings.target.Get();
    if (target == object)
        return true;
    const auto* component = dynamic_cast<const Component*>(target);
    return component && static_cast<const Object*>(component->gameObject()) == object;
}

float Tween::EaseProgress(float t) const
{
    const AnimationCurve* curve = m_Settings.curve.get();
    if (!curve || curve->length() == 0)
        return Easing::Evaluate(m_Settings.ease, t, m_Settings.overshootOrAmplitude, m_Settings.period);
    // The curve's key span stands for one whole cycle, whatever its time units.
    const float first = curve->keys().front().time;
    const float last = curve->keys().back().time;
    // With keys from time 2 to 6, a progress of 0.25 reads the curve at 3.
    return curve->Evaluate(first + std::clamp(t, 0.f, 1.f) * (last - first));
}

int Tween::LoopAt(double bodyTime) const
{
    const int loops = m_Settings.loops;
    const double cycle = CycleDuration();
    if (cycle <= 0.0)
        return std::max(0, loops - 1);
    if (bodyTime <= 0.0)
        return 0;
    // The ceiling puts a cycle's end in the cycle just played: with 2-second cycles, time 4 gives
    // loop 1, while 4.1 gives loop 2.
    const int loop = static_cast<int>(std::ceil(bodyTime / cycle)) - 1;
    return loops > 0 ? std::min(loop, loops - 1) : loop;
}

bool Tween::IsBackwardLoop(int loop) const
{
    return m_Settings.loopType == LoopType::Yoyo && loop % 2 == 1;
}

int Tween::ChangesBefore(int loop) const
{
    const int loops = std::max(1, m_Settings.loops);
    // What one whole body leaves behind: a yoyo pair cancels out, incremental cycles add up.
    int changesPerBody = 1;
    if (m_Settings.loopType == LoopType::Incremental)
        changesPerBody = loops;
    else if (m_Settings.loopType == LoopType::Yoyo)
        changesPerBody = loops % 2;
    const int ownLoops = m_Settings.loopType == LoopType::Incremental ? loop : 0;
    // With three incremental loops and two bodies carried in, loop 1 gives 2 * 3 + 1 = 7.
    return m_CarriedBodies * changesPerBody + ownLoops;
}

void Tween::Run(const std::function<void()>& callback)
{
    // A copy, because the callback may replace itself through a handle while it runs.
    if (std::function<void()> call = callback)
        call();
}

bool Tween::Start()
{
    if (TargetLost())
    {
        KillNow();
        return false;
    }
    m_Started = true;
    Startup();
    Run(m_Settings.onStart);
    return !m_Killed;
}

bool Tween::Render(double to, bool fire)
{
    if (TargetLost())
    {
        KillNow();
        return false;
    }
    const double from = m_Elapsed;
    m_Elapsed = to;
    RenderBody(from, to, fire);
    if (m_Killed)
        return false;
    Run(m_Settings.onUpdate);
    return !m_Killed;
}

void Tween::Finish()
{
    m_Complete = true;
    m_Playing = false;
    Run(m_Settings.onComplete);
    if (!m_Killed && !m_Nested && m_Settings.autoKill)
        KillNow();
}

void Tween::KillNow()
{
    if (m_Killed)
        return;
    // Set before the callbacks, so a Kill called from OnKill returns at once instead of recursing.
    m_Killed = true;
    m_Playing = false;
    OnKilled();
    Run(m_Settings.onKill);
}

void Tween::Advance(double dt)
{
    if (m_Killed || !m_Playing || m_Complete || m_Nested)
        return;
    // A callback may drop the last outside reference; this one keeps the object alive until the
    // method returns.
    const auto keepAlive = shared_from_this();
    double remaining = std::max(0.0, dt);
    const double wait = static_cast<double>(m_Settings.delay) - m_DelayElapsed;
    if (wait > 0.0)
    {
        if (remaining < wait)
        {
            m_DelayElapsed += remaining;
            return;
        }
        m_DelayElapsed = m_Settings.delay;
        // Time left after the delay goes to the body: with 0.1 seconds still to wait and a step of
        // 0.25, the body gets 0.15.
        remaining -= wait;
    }
    if (!m_Started && !Start())
        return;
    const double end = BodyDuration();
    const double to = std::min(m_Elapsed + remaining, end);
    if (Render(to, true) && to >= end)
        Finish();
}

void Tween::Play()
{
    if (!m_Killed && !m_Complete && !m_Nested)
        m_Playing = true;
}

void Tween::Pause()
{
    if (!m_Nested)
        m_Playing = false;
}

void Tween::Goto(double time, bool andPlay)
{
    if (m_Killed || m_Nested)
        return;
    const auto keepAlive = shared_from_this();
    m_DelayElapsed = std::max(0.f, m_Settings.delay);
    if (!m_Started && !Start())
        return;
    const double end = BodyDuration();
    const double to = std::clamp(time, 0.0, end);
    m_Complete = false;
    if (!Render(to, false))
        return;
    m_Playing = andPlay;
    if (to >= end)
        Finish();
}

void Tween::Restart(bool includeDelay)
{
    if (m_Killed || m_Nested)
        return;
    const auto keepAlive = shared_from_this();
    m_Complete = false;
    m_Playing = true;
    m_DelayElapsed = includeDelay ? 0.0 : static_cast<double>(m_Settings.delay);
    // Before the start there are no captured values to return to, so only the flags and the delay
    // are reset.
    if (m_Started)
        Render(0.0, false);
}

void Tween::Complete()
{
    if (m_Killed || m_Complete || m_Nested)
        return;
    const auto keepAlive = shared_from_this();
    m_DelayElapsed = std::max(0.f, m_Settings.delay);
    if (!m_Started && !Start())
        return;
    double end = BodyDuration();
    // An infinite end cannot be shown, so the current cycle's end is used: at 2.5 with 1-second
    // cycles, LoopAt gives 2 and the end is 3.
    if (std::isinf(end))
        end = (LoopAt(m_Elapsed) + 1) * CycleDuration();
    if (Render(end, true))
        Finish();
}

void Tween::Kill(bool complete)
{
    if (m_Killed || m_Nested)
        return;
    const auto keepAlive = shared_from_this();
    if (complete)
        Complete();
    // Returns early when Complete has already auto-killed the tween, so OnKill runs once.
    KillNow();
}

void Tween::MarkNested()
{
    m_Nested = true;
    if (m_Settings.loops < 0)
    {
        RK_LOG_WARN("a tween looping forever cannot be nested in a sequence; it plays one cycle there");
        m_Settings.loops = 1;
    }
}

void Tween::SeekInSequence(double time, bool fire)
{
    if (m_Killed)
        return;
    const double body = time - std::max(0.f, m_Settings.delay);
    if (body < 0.0)
    {
        // Back inside the delay: the values go back to where they started.
        if (m_Started && m_Elapsed > 0.0)
            Render(0.0, false);
        m_Complete = false;
        return;
    }
    if (!m_Started && !Start())
        return;
    const double end = BodyDuration();
    const double to = std::min(body, end);
    if (!Render(to, fire))
        return;
    if (to < end)
    {
        m_Complete = false;
        return;
    }
    // Seeking past the end again does not repeat OnComplete; a seek to before the end clears the
    // flag.
    if (m_Complete)
        return;
    m_Complete = true;
    if (fire)
        Run(m_Settings.onComplete);
}

} // namespace rk
