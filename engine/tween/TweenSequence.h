#pragma once
// A timeline of nested tweens and callbacks played as one tween.

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace rk
{

// Steps placed at times on a timeline; its cycle lasts until the last step ends.
class TweenSequence final : public Tween
{
public:
    // An empty sequence with a linear ease over its timeline.
    TweenSequence();

    // Seconds until the last step ends.
    double CycleDuration() const override { return m_Duration; }
    // Start time of the most recently placed tween (where a joined tween goes).
    double LastTweenStart() const { return m_LastTweenStart; }

    // Places `tween` at `at` seconds; false when the tween cannot be nested or the sequence has started.
    bool Insert(double at, std::shared_ptr<Tween> tween);
    // Places `callback` at `at` seconds; a time past the end extends the sequence.
    bool InsertCallback(double at, std::function<void()> callback);
    // Adds `seconds` of nothing at the end.
    bool AppendInterval(double seconds);

private:
    // A tween or a callback at a time on the timeline.
    struct Step
    {
        // Seconds from the sequence start.
        double at;
        // The nested tween, null for a callback.
        std::shared_ptr<Tween> tween;
        // The callback, when there is no tween.
        std::function<void()> callback;
    };

    // Whether steps may still be added (warns when not).
    bool CanEdit() const;
    // Inserts a step after those at the same time or earlier.
    void Place(Step step);
    // Moves the timeline to `to`, cycle by cycle, firing callbacks on the way when `fire`.
    void RenderBody(double from, double to, bool fire) override;
    // Kills the nested tweens with the sequence.
    void OnKilled() override;
    // Timeline time for cycle-local time `local` of cycle `loop`, through the ease and yoyo.
    double TimelinePosition(int loop, double local) const;
    // Tells the nested tweens how many of their bodies the cycles before cycle `loop` played (incremental
    // loops carry on from there).
    void CarryCycles(int loop);
    // Moves to the start of cycle `loop`, from where steps at time 0 run again.
    void EnterCycle(int loop);
    // Moves every step from timeline time `from` to `to`, in the direction of travel.
    void MoveSteps(double from, double to, bool fire);
    // Moves one step forwards; false when the sequence got killed meanwhile.
    bool MoveStepForward(const Step& step, double from, double to, bool fire);
    // Moves one step backwards; false when the sequence got killed meanwhile.
    bool MoveStepBackward(const Step& step, double from, double to, bool fire);

    // Steps in time order.
    std::vector<Step> m_Steps;
    // Seconds of one cycle.
    double m_Duration = 0.0;
    // Start time of the most recently placed tween.
    double m_LastTweenStart = 0.0;
    // Timeline position last shown; below zero before the first step of a cycle has been reached.
    double m_Position = -1.0;
};

} // namespace rk
