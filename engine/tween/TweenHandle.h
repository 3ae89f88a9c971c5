#pragma once
// A safe handle to a tween: settings and controls that do nothing once the tween is gone.

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace rk
{

// Weak reference to a tween with chainable setters; an empty or expired handle ignores every call.
class TweenHandle
{
public:
    // An empty handle.
    TweenHandle() = default;
    // A handle to `tween`.
    explicit TweenHandle(const std::shared_ptr<Tween>& tween) : m_Tween(tween) {}

    // Sets a standard ease; `overshootOrAmplitude` and `period` tune Back and Elastic eases.
    TweenHandle& SetEase(Ease ease, float overshootOrAmplitude = Easing::kDefaultOvershoot,
                         float period = 0.f);
    // Eases by `curve` (its key span stands for one cycle).
    TweenHandle& SetEase(const AnimationCurve& curve);
    // Sets the cycle count (-1: forever) and how cycles follow each other; only before the tween starts.
    TweenHandle& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // Makes the end value an offset from the start value; only before the tween starts.
    TweenHandle& SetRelative(bool relative = true);
    // Waits `seconds` before the first cycle; only before the tween starts.
    TweenHandle& SetDelay(float seconds);
    // Tags the tween with an integer id.
    TweenHandle& SetId(int id);
    // Tags the tween with an object as id.
    TweenHandle& SetId(const Object* object);
    // Sets the object whose destruction kills the tween.
    TweenHandle& SetTarget(Object* target);
    // Advances by real time when `independent`, ignoring the world's time scale.
    TweenHandle& SetUpdate(bool independent);
    // Chooses the frame pass and the clock.
    TweenHandle& SetUpdate(UpdateType type, bool independent = false);
    // Whether the tween is killed as soon as it completes.
    TweenHandle& SetAutoKill(bool autoKill);
    // Runs `callback` when the first cycle begins.
    TweenHandle& OnStart(std::function<void()> callback);
    // Runs `callback` after every update.
    TweenHandle& OnUpdate(std::function<void()> callback);
    // Runs `callback` when the tween reaches its end.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Runs `callback` once when the tween is killed.
    TweenHandle& OnKill(std::function<void()> callback);

    // Resumes a paused tween.
    void Play();
    // Pauses the tween.
    void Pause();
    // Pauses a playing tween, plays a paused one.
    void TogglePause();
    // Back to the start and playing (the delay waits again unless told not to).
    void Restart(bool includeDelay = true);
    // Jumps to `seconds` of body time; plays on from there when `andPlay`.
    void Goto(float seconds, bool andPlay = false);
    // Jumps to the end and completes.
    void Complete();
    // Kills the tween; with `complete` it jumps to its end state first.
    void Kill(bool complete = false);

    // The tween exists and is not killed.
    bool IsActive() const;
    // The tween is advancing.
    bool IsPlaying() const;
    // The tween reached its end.
    bool IsComplete() const;
    // Seconds of body played.
    float Elapsed() const;
    // Seconds of one cycle, or of all cycles when `includeLoops` (infinite when looping forever).
    float Duration(bool includeLoops = true) const;
    // Cycles finished.
    int CompletedLoops() const;
    // Same as IsActive.
    explicit operator bool() const { return IsActive(); }

    // The tween itself, or null once it is gone.
    std::shared_ptr<Tween> Lock() const { return m_Tween.lock(); }

private:
    template <class Change>
    TweenHandle& Edit(Change&& change);
    template <class Change>
    TweenHandle& EditShape(Change&& change);

    // The tween; weak so a handle never keeps a dead tween around.
    std::weak_ptr<Tween> m_Tween;
};

} // namespace rk
