/*
 * Gives callers a chainable front to a tween through a weak pointer that is locked afresh on each
 * call. Setters go through Edit, or through EditShape for settings that must hold still once the
 * tween is locked, and both return the handle even when nothing changed. Controls and queries
 * forward to the tween if it still exists; otherwise controls do nothing and queries give false or
 * zero. The locked pointer keeps the tween alive until the call returns, even if a callback makes
 * its manager drop it.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace rk
{

// Applies `change` at once to the settings of a live tween. For an empty, expired or killed one
// `change` is never called, so a callback or curve given to the setter is simply discarded.
template <class Change>
TweenHandle& TweenHandle::Edit(Change&& change)
{
    if (const auto tween = m_Tween.lock(); tween && tween->IsActive())
        change(tween->settings());
    return *this;
}

// Adds a lock check to what Edit does. A sequence reads the tween's FullDuration once, on joining,
// and a Tweener hands `relative` to its track at startup, so later changes would not reach either.
// A dead tween returns silently; only a live, locked one warns.
template <class Change>
TweenHandle& TweenHandle::EditShape(Change&& change)
{
    const auto tween = m_Tween.lock();
    if (!tween || !tween->IsActive())
        return *this;
    if (tween->IsLocked())
    {
        RK_LOG_WARN(
            "delay, loops and relative mode cannot change after a tween started or joined a sequence");
        return *this;
    }
    change(tween->settings());
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period)
{
    return Edit(
        [&](TweenSettings& s)
        {
            s.ease = ease;
            // A set curve takes precedence over `ease`, so it has to go before the new ease can
            // show.
            s.curve.reset();
            s.overshootOrAmplitude = overshootOrAmplitude;
            s.period = period;
        });
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve)
{
    // The tween gets its own copy, so later edits to the caller's curve do not reach it.
    return Edit([&](TweenSettings& s) { s.curve = std::make_shared<const AnimationCurve>(curve); });
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType loopType)
{
    return EditShape(
        [&](TweenSettings& s)
        {
            // Negative counts all mean forever and zero becomes one cycle: -5 gives -1, 0 gives 1,
            // 3 stays 3.
            s.loops = loops < 0 ? -1 : std::max(1, loops);
            s.loopType = loopType;
        });
}

TweenHandle& TweenHandle::SetRelative(bool relative)
{
    return EditShape([&](TweenSettings& s) { s.relative = relative; });
}

TweenHandle& TweenHandle::SetDelay(float seconds)
{
    return EditShape([&](TweenSettings& s) { s.delay = std::max(0.f, seconds); });
}

TweenHandle& TweenHandle::SetId(int id)
{
    return Edit([&](TweenSettings& s) { s.intId = id; });
}

TweenHandle& TweenHandle::SetId(const Object* object)
{
    // Ids are only compared, never written through.
    return Edit([&](TweenSettings& s) { s.objectId = Ref<Object>(const_cast<Object*>(object)); });
}

TweenHandle& TweenHandle::SetTarget(Object* target)
{
    return Edit(
        [&](TweenSettings& s)
        {
            s.target = Ref<Object>(target);
            // The Ref empties when its object is destroyed while this flag stays set, which tells
            // a lost target from none. Passing null clears both.
            s.hasTarget = target != nullptr;
        });
}

TweenHandle& TweenHandle::SetUpdate(bool independent)
{
    return Edit([&](TweenSettings& s) { s.independentUpdate = independent; });
}

TweenHandle& TweenHandle::SetUpdate(UpdateType type, bool independent)
{
    return Edit(
        [&](TweenSettings& s)
        {
            s.updateType = type;
            s.independentUpdate = independent;
        });
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill)
{
    return Edit([&](TweenSettings& s) { s.autoKill = autoKill; });
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback)
{
    return Edit([&](TweenSettings& s) { s.onStart = std::move(callback); });
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback)
{
    return Edit([&](TweenSettings& s) { s.onUpdate = std::move(callback); });
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback)
{
    return Edit([&](TweenSettings& s) { s.onComplete = std::move(callback); });
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback)
{
    return Edit([&](TweenSettings& s) { s.onKill = std::move(callback); });
}

// Like the other controls, this tests only that the tween exists, not IsActive, so a killed tween
// that something still holds receives the call too.
void TweenHandle::Play()
{
    if (const auto tween = m_Tween.lock())
        tween->Play();
}

void TweenHandle::Pause()
{
    if (const auto tween = m_Tween.lock())
        tween->Pause();
}

void TweenHandle::TogglePause()
{
    if (const auto tween = m_Tween.lock())
        tween->IsPlaying() ? tween->Pause() : tween->Play();
}

void TweenHandle::Restart(bool includeDelay)
{
    if (const auto tween = m_Tween.lock())
        tween->Restart(includeDelay);
}

void TweenHandle::Goto(float seconds, bool andPlay)
{
    if (const auto tween = m_Tween.lock())
        tween->Goto(seconds, andPlay);
}

void TweenHandle::Complete()
{
    if (const auto tween = m_Tween.lock())
        tween->Complete();
}

void TweenHandle::Kill(bool complete)
{
    if (const auto tween = m_Tween.lock())
        tween->Kill(complete);
}

bool TweenHandle::IsActive() const
{
    const auto tween = m_Tween.lock();
    return tween && tween->IsActive();
}

bool TweenHandle::IsPlaying() const
{
    const auto tween = m_Tween.lock();
    return tween && tween->IsPlaying();
}

// A tween that completed and was then released reads false, so false does not prove that it was
// cut short.
bool TweenHandle::IsComplete() const
{
    const auto tween = m_Tween.lock();
    return tween && tween->IsComplete();
}

float TweenHandle::Elapsed() const
{
    const auto tween = m_Tween.lock();
    return tween ? static_cast<float>(tween->Elapsed()) : 0.f;
}

float TweenHandle::Duration(bool includeLoops) const
{
    const auto tween = m_Tween.lock();
    if (!tween)
        return 0.f;
    return static_cast<float>(includeLoops ? tween->BodyDuration() : tween->CycleDuration());
}

int TweenHandle::CompletedLoops() const
{
    const auto tween = m_Tween.lock();
    return tween ? tween->CompletedLoops() : 0;
}

} // namespace rk
