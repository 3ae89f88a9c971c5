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
    struct Step
    {
        double at;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
    };

    bool CanEdit() const;
    void Place(Step step);
    void RenderBody(double from, double to, bool fire) override;
    void OnKilled() override;
    double TimelinePosition(int loop, double local) const;
    void MoveSteps(double from, double to, bool fire);
    bool MoveStepForward(const Step& step, double from, double to, bool fire);
    bool MoveStepBackward(const Step& step, double from, double to, bool fire);

    std::vector<Step> m_Steps;
    double m_Duration = 0.0;
    double m_LastTweenStart = 0.0;
    // Timeline position last shown; below zero before the first step of a cycle has been reached.
    double m_Position = -1.0;
};

} // namespace rk
