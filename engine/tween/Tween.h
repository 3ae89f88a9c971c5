#pragma once
// A running tween: its description (settings) plus the state of one playback.

#include "engine/tween/TweenSettings.h"

#include <functional>
#include <memory>

namespace rk
{

// Base of value tweens and sequences. Time is kept in seconds of the tween's body (after the delay).
class Tween : public std::enable_shared_from_this<Tween>
{
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // The description; shape settings (delay, loops, relative) count only until the tween starts or is
    // nested.
    TweenSettings& settings() { return m_Settings; }
    // The description.
    const TweenSettings& settings() const { return m_Settings; }
    // Whether shape settings can no longer change (started, or placed in a sequence).
    bool IsLocked() const { return m_Started || m_Nested; }

    // Seconds of one cycle.
    virtual double CycleDuration() const = 0;
    // Seconds of every cycle together; infinite for endless loops.
    double BodyDuration() const;
    // Delay plus body.
    double FullDuration() const;
    // Seconds of body played so far.
    double Elapsed() const { return m_Elapsed; }
    // Cycles finished so far.
    int CompletedLoops() const;

    // Not killed yet.
    bool IsActive() const { return !m_Killed; }
    // Advancing with the frames.
    bool IsPlaying() const { return m_Playing && !m_Killed; }
    // Reached its end (and was not restarted since).
    bool IsComplete() const { return m_Complete; }
    // Owned by a sequence, which drives it.
    bool IsNested() const { return m_Nested; }
    // A target was given and has been destroyed.
    bool TargetLost() const;
    // Tagged with the integer id `id`.
    bool HasId(int id) const;
    // Tagged with `object` as id, or animating it (or a component of it when it is a game object).
    bool Concerns(const Object* object) const;

    // Advances a top-level tween by `dt` seconds of its own clock.
    void Advance(double dt);
    // Resumes a paused tween.
    void Play();
    // Stops advancing until played again.
    void Pause();
    // Jumps to body time `time` without running sequence callbacks; reaching the end completes.
    void Goto(double time, bool andPlay);
    // Back to the start values and playing; the delay waits again when asked.
    void Restart(bool includeDelay);
    // Jumps to the end (of the current cycle when looping forever), runs OnComplete, then auto-kills.
    void Complete();
    // Kills now, running OnKill; with `complete` it first jumps to the end state and runs OnComplete.
    void Kill(bool complete);

    // Marks the tween as owned by a sequence (endless loops are cut to one cycle there).
    void MarkNested();
    // Sets a nested tween to sequence-local time `time` (its delay included); `fire` runs its callbacks.
    void SeekInSequence(double time, bool fire);
    // Kills a nested tween together with its sequence.
    void KillNested() { KillNow(); }
    // Whole bodies of this nested tween that an enclosing incremental sequence has played before, so its
    // values carry on from where they ended.
    void SetCarriedBodies(int bodies) { m_CarriedBodies = bodies; }

protected:
    Tween() = default;

    // Captures start values; runs when the first cycle begins.
    virtual void Startup() {}
    // Shows body time `to`, moving from `from`; `fire` allows callbacks inside (sequences).
    virtual void RenderBody(double from, double to, bool fire) = 0;
    // Extra work when the tween is killed, before OnKill.
    virtual void OnKilled() {}

    // Progress `t` of a cycle through the ease or the curve.
    float EaseProgress(float t) const;
    // The cycle that body time `bodyTime` lies in; a cycle's end belongs to that cycle.
    int LoopAt(double bodyTime) const;
    // Whether cycle `loop` plays backwards.
    bool IsBackwardLoop(int loop) const;
    // Whole cycles of change behind cycle `loop`: its own incremental loops plus the bodies carried in.
    int ChangesBefore(int loop) const;

private:
    // Begins the first cycle: captures start values and runs OnStart; false when the tween died doing so.
    bool Start();
    // Shows body time `to` and runs OnUpdate; false when the tween died (or its target did).
    bool Render(double to, bool fire);
    // Marks the tween complete, runs OnComplete and auto-kills a top-level tween.
    void Finish();
    // Kills without jumping anywhere, running OnKill once.
    void KillNow();
    // Runs a callback through a copy, as it may replace itself while running.
    void Run(const std::function<void()>& callback);

    // The description.
    TweenSettings m_Settings;
    // Seconds of body played.
    double m_Elapsed = 0.0;
    // Seconds of the delay waited.
    double m_DelayElapsed = 0.0;
    // Whether the first cycle has begun.
    bool m_Started = false;
    // Whether the tween advances with the frames.
    bool m_Playing = true;
    // Whether it reached its end.
    bool m_Complete = false;
    // Whether it was killed; a killed tween never comes back.
    bool m_Killed = false;
    // Whether a sequence owns and drives it.
    bool m_Nested = false;
    // Whole bodies an enclosing incremental sequence played before the current one.
    int m_CarriedBodies = 0;
};

} // namespace rk
