/*
 * Plays tweens and callbacks from a time-sorted list of steps as if they were one tween. Building
 * calls place steps and stretch m_Duration until the sequence is locked. From then on RenderBody
 * turns body time into a cycle and a timeline position, and MoveSteps carries the steps there from
 * m_Position, forwards or in reverse. A position of -1 means that even steps at time 0 are still
 * ahead. Callbacks can kill the sequence midway, so each step reports whether it is still active.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace rk
{

TweenSequence::TweenSequence()
{
    // Replaces the default ease so that timeline time runs evenly and TimelinePosition can take
    // its exact path.
    settings().ease = Ease::Linear;
}

bool TweenSequence::CanEdit() const
{
    if (IsLocked() || !IsActive())
    {
        RK_LOG_WARN("a sequence cannot change once it has started, been nested or been killed");
        return false;
    }
    return true;
}

void TweenSequence::Place(Step step)
{
    // Steps at the same time keep the order they were placed in.
    const auto at = std::upper_bound(m_Steps.begin(), m_Steps.end(), step.at,
                                     [](double time, const Step& other) { return time < other.at; });
    // With steps at 0, 1, 1 and 2, a new one at 1 lands just before the 2.
    m_Steps.insert(at, std::move(step));
}

bool TweenSequence::Insert(double at, std::shared_ptr<Tween> tween)
{
    if (!CanEdit())
        return false;
    if (!tween || tween.get() == this || tween->IsLocked() || !tween->IsActive())
    {
        RK_LOG_WARN("only a fresh tween (not started, not nested, not killed) can join a sequence");
        return false;
    }
    at = std::max(0.0, at);
    // From here the manager's queries and kills pass over the tween, and its next sweep drops it,
    // leaving the sequence to move it.
    tween->MarkNested();
    // A tween of 1.5 seconds placed at 2 stretches a 3 second sequence to 3.5; one that ends
    // earlier changes nothing.
    m_Duration = std::max(m_Duration, at + tween->FullDuration());
    m_LastTweenStart = at;
    Place({at, std::move(tween), {}});
    return true;
}

bool TweenSequence::InsertCallback(double at, std::function<void()> callback)
{
    if (!CanEdit())
        return false;
    at = std::max(0.0, at);
    m_Duration = std::max(m_Duration, at);
    Place({at, nullptr, std::move(callback)});
    return true;
}

bool TweenSequence::AppendInterval(double seconds)
{
    if (!CanEdit())
        return false;
    // No step is stored; only the end moves, and a negative interval counts as zero.
    m_Duration += std::max(0.0, seconds);
    return true;
}

double TweenSequence::TimelinePosition(int loop, double local) const
{
    // An empty timeline has one position, and returning here also avoids dividing by zero below.
    if (m_Duration <= 0.0)
        return 0.0;
    const double clamped = std::clamp(local, 0.0, m_Duration);
    // A linear timeline skips the float ease, so steps land exactly on their times.
    if (settings().ease == Ease::Linear && !settings().curve)
        return IsBackwardLoop(loop) ? m_Duration - clamped : clamped;
    const float t = static_cast<float>(std::clamp(local / m_Duration, 0.0, 1.0));
    return m_Duration * EaseProgress(IsBackwardLoop(loop) ? 1.f - t : t);
}

void TweenSequence::RenderBody(double from, double to, bool fire)
{
    if (!fire || to < from)
    {
        // Jumps (goto, restart) go straight to the new position and run no callbacks on the way. Incremental
        // cycles differ in their values, so a jump into another one first sets up that cycle's start.
        const int loop = LoopAt(to);
        if (settings().loopType == LoopType::Incremental && loop != LoopAt(from))
            EnterCycle(loop);
        else
            CarryCycles(loop);
        // MoveSteps stores the new position itself, so the reset to -1 has to follow it. Without
        // that reset, callbacks at time 0 would not fire on the next forward move.
        MoveSteps(m_Position, TimelinePosition(loop, to - loop * m_Duration), false);
        if (to <= 0.0)
            m_Position = -1.0;
        return;
    }
    const int first = LoopAt(from);
    const int last = LoopAt(to);
    for (int loop = first; loop <= last && IsActive(); ++loop)
    {
        // A new cycle starts from the start values (moved on by the cycles before when incremental), and
        // steps at time 0 run again.
        if (loop > first && settings().loopType != LoopType::Yoyo)
            EnterCycle(loop);
        else
            CarryCycles(loop);
        // Cycles before the last run to their full length. With 2 second cycles, moving from 1.5
        // to 4.5 plays cycle 0 to 2, all of cycle 1, then cycle 2 to 4.5 - 2 * 2 = 0.5.
        const double local = loop == last ? to - loop * m_Duration : m_Duration;
        MoveSteps(m_Position, TimelinePosition(loop, local), true);
    }
}

void TweenSequence::CarryCycles(int loop)
{
    const int carried = ChangesBefore(loop);
    for (const Step& step : m_Steps)
        if (step.tween)
            step.tween->SetCarriedBodies(carried);
}

void TweenSequence::EnterCycle(int loop)
{
    // Steps not reached yet begin first, capturing their start values as the cycles played through would.
    MoveSteps(m_Position, m_Duration, false);
    CarryCycles(loop);
    MoveSteps(m_Position, 0.0, false);
    m_Position = -1.0;
}

void TweenSequence::MoveSteps(double from, double to, bool fire)
{
    // Going back visits the steps last to first, so where several drive the same value the
    // earliest writes last. If a step reports a kill, m_Position keeps its old value.
    if (to >= from)
    {
        for (std::size_t i = 0; i < m_Steps.size(); ++i)
            if (!MoveStepForward(m_Steps[i], from, to, fire))
                return;
    }
    else
    {
        for (std::size_t i = m_Steps.size(); i-- > 0;)
            if (!MoveStepBackward(m_Steps[i], from, to, fire))
                return;
    }
    m_Position = to;
}

bool TweenSequence::MoveStepForward(const Step& step, double from, double to, bool fire)
{
    if (!step.tween)
    {
        // The start is excluded and the end included, so a callback at 1 fires on a move from 0.5
        // to 1 but not again from 1 to 1.5. An empty callback is skipped.
        if (fire && from < step.at && step.at <= to)
            if (std::function<void()> call = step.callback)
                call();
        return IsActive();
    }
    Tween& tween = *step.tween;
    const double full = tween.FullDuration();
    const double localTo = to - step.at;
    const bool notReached = localTo < 0.0;
    // Time alone is not enough to skip a step: it must also be complete, or it is sought to its
    // end once more.
    const bool alreadyDone = from - step.at >= full && tween.IsComplete();
    if (!notReached && !alreadyDone)
        tween.SeekInSequence(std::min(localTo, full), fire);
    return IsActive();
}

bool TweenSequence::MoveStepBackward(const Step& step, double from, double to, bool fire)
{
    if (!step.tween)
    {
        // Mirrors the forward test: a callback at 1 fires on a move from 1.5 to 1, but not when a
        // yoyo turns round exactly there.
        if (fire && to <= step.at && step.at < from)
            if (std::function<void()> call = step.callback)
                call();
        return IsActive();
    }
    Tween& tween = *step.tween;
    const double full = tween.FullDuration();
    const double localFrom = from - step.at;
    const double localTo = to - step.at;
    const bool neverReached = localFrom < 0.0;
    const bool staysPastEnd = localTo >= full;
    if (!neverReached && !staysPastEnd)
        tween.SeekInSequence(localTo, fire);
    return IsActive();
}

// Nested tweens are outside the manager's reach, so the sequence has to pass its own end on to
// them.
void TweenSequence::OnKilled()
{
    for (const Step& step : m_Steps)
        if (step.tween)
            step.tween->KillNested();
}

} // namespace rk
