/*
 * Checks how sequences lay out and play their steps: appended, joined and inserted tweens,
 * intervals, callbacks, nested sequences and loops. A sequence is built first, then Run advances
 * the fixture's time and the tests compare values, callback counts or event order with the
 * timeline. Building has to come before the first frame, because a started sequence takes no more
 * steps. The splash tests share one timeline built in SetUp, while the others build small ones
 * around probes that hold a value and count writes. Most durations are binary fractions, which
 * keeps the expected times exact.
 */
#include "TweenWorldFixture.h"

#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rk::test
{
namespace
{

// The splash screen's timeline: a logo and a background faded out around two inserted callbacks.
class SplashSequenceTest : public TweenWorldFixture
{
protected:
    static constexpr float kLogoDelay = 1.f;
    static constexpr float kLogoFade = 1.75f;
    static constexpr float kBackgroundDelay = 0.f;
    static constexpr float kBackgroundFade = 1.25f;

    // Builds the timeline in order, since each append starts at the current end. The logo fade
    // covers 1.025 to 2.775 s and the background fade 3.375 to 4.625 s.
    void SetUp() override
    {
        logo = MakeObject("SplashLogo");
        background = MakeObject("SplashBackground");
        splash = Tweens::Sequence();
        // Inserting into an empty sequence stretches it to 0.025 s, so everything appended
        // afterwards is shifted by that much.
        splash.InsertCallback(0.025f, [this] { Note("shown start"); });
        splash.AppendInterval(kLogoDelay);
        splash.Append(Fade(logo, logoAlpha, kLogoFade).OnComplete([this] { Note("logo faded"); }));
        splash.AppendInterval(kBackgroundDelay);
        // Lands at 1 + 1.75 + 0 + 0.625 = 3.375 s, past the current end of 2.775 s. It therefore
        // extends the timeline, and the background fade appended next starts only there.
        splash.InsertCallback(kLogoDelay + kLogoFade + kBackgroundDelay + kBackgroundFade * 0.5f,
                              [this] { Note("finished flag"); });
        splash.Append(Fade(background, backgroundAlpha, kBackgroundFade));
        splash.OnComplete([this] { Note("sequence complete"); }).OnKill([this] { Note("sequence kill"); });
    }

    // Fades a plain float instead of a real image. The image is passed as the target, which ties
    // the fade to that object's lifetime. The tween keeps a reference to alpha, so alpha must
    // outlive it; the fixture's members do.
    TweenHandle Fade(GameObject* image, float& alpha, float duration)
    {
        TweenHandle t = Tweens::To<float>(
            image, [&alpha] { return alpha; }, [&alpha](float a) { alpha = a; }, 0.f, duration);
        t.SetEase(Ease::Linear);
        return t;
    }

    // Keeps events and times the same length, so one index serves both.
    void Note(const std::string& what)
    {
        events.push_back(what);
        times.push_back(Now());
    }

    // The time `what` happened, or -1.
    double TimeOf(const std::string& what) const
    {
        // Returns the first match, so a repeated event would go unnoticed here; the tests compare
        // the whole event list for that.
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i] == what)
                return times[i];
        return -1.0;
    }

    // Whether `what` happened in the first frame at or after `expected`.
    void ExpectAt(const std::string& what, double expected) const
    {
        const double at = TimeOf(what);
        // The small slack absorbs rounding in the summed frame times. A missing event gives -1 and
        // fails here.
        EXPECT_GE(at, expected - 1e-9) << what;
        EXPECT_LT(at, expected + kFrame) << what;
    }

    GameObject* logo = nullptr;
    GameObject* background = nullptr;
    float logoAlpha = 1.f;
    float backgroundAlpha = 1.f;
    SequenceHandle splash;
    std::vector<std::string> events;
    std::vector<double> times;
};

TEST_F(SplashSequenceTest, InsertedCallbacksPastTheEndExtendTheTimeline)
{
    // 0.025 + 1 + 1.75 makes 2.775, the callback moves the end to 3.375, and the last fade adds
    // 1.25.
    EXPECT_FLOAT_EQ(splash.Duration(), 4.625f);
}

TEST_F(SplashSequenceTest, RunsEveryStepAtItsTime)
{
    Run(5.0);
    EXPECT_EQ(events, (std::vector<std::string>{"shown start", "logo faded", "finished flag",
                                                "sequence complete", "sequence kill"}));
    ExpectAt("shown start", 0.025);
    ExpectAt("logo faded", 2.775);
    ExpectAt("finished flag", 3.375);
    ExpectAt("sequence complete", 4.625);
    ExpectAt("sequence kill", 4.625);
    EXPECT_FLOAT_EQ(logoAlpha, 0.f);
    EXPECT_FLOAT_EQ(backgroundAlpha, 0.f);
}

TEST_F(SplashSequenceTest, FadesRunOverTheirExactWindows)
{
    // At 1.0 s the fade is still 0.025 s away, because the inserted callback pushed it back.
    Run(1.0);
    EXPECT_FLOAT_EQ(logoAlpha, 1.f);
    Run(0.0625);
    // 1.0625 s: 0.0375 s into the 1.75 s logo fade that starts at 1.025 s.
    EXPECT_NEAR(logoAlpha, 1.f - 0.0375f / 1.75f, 1e-5f);
    Run(1.0);
    EXPECT_NEAR(logoAlpha, 1.f - 1.0375f / 1.75f, 1e-5f);
    Run(1.25);
    // 3.3125 s: the logo is gone and the background has not started.
    EXPECT_FLOAT_EQ(logoAlpha, 0.f);
    EXPECT_FLOAT_EQ(backgroundAlpha, 1.f);
    Run(0.6875);
    // 4.0 s: 0.625 s into the 1.25 s background fade that starts at 3.375 s.
    EXPECT_NEAR(backgroundAlpha, 0.5f, 1e-5f);
}

TEST_F(SplashSequenceTest, AKillAllMidwayStillRunsTheKillCallbackOnce)
{
    Run(2.0);
    // The sequence carries none of the spared ids. It is killed at 2.0 s without completing, so
    // the logo stays partly faded and the later callbacks are dropped, but the kill callback still
    // runs.
    Tweens::KillAllExcept({-100, -90, 1});
    // Runs beyond the original end to show that nothing left over fires later.
    Run(3.0);
    EXPECT_EQ(events, (std::vector<std::string>{"shown start", "sequence kill"}));
    EXPECT_GT(logoAlpha, 0.f);
    EXPECT_FLOAT_EQ(backgroundAlpha, 1.f);
}

TEST_F(SplashSequenceTest, ACompletingKillRunsTheRemainingStepsAndEndsFaded)
{
    Run(0.5);
    // Passing true completes before killing: the steps left after 0.5 s run at once, in timeline
    // order, and the fades land on their end values.
    splash.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"shown start", "logo faded", "finished flag",
                                                "sequence complete", "sequence kill"}));
    EXPECT_FLOAT_EQ(logoAlpha, 0.f);
    EXPECT_FLOAT_EQ(backgroundAlpha, 0.f);
}

TEST_F(SplashSequenceTest, ADestroyedLogoOnlyDropsItsFade)
{
    Run(1.5);
    const float alphaWhenDestroyed = logoAlpha;
    // Destroyed during its fade, which began at 1.025 s. The alpha freezes where it was, while the
    // timeline keeps the fade's time slot, so later steps stay on schedule.
    Object::DestroyImmediate(logo);
    Run(3.5);
    EXPECT_FLOAT_EQ(logoAlpha, alphaWhenDestroyed);
    EXPECT_FLOAT_EQ(backgroundAlpha, 0.f);
    ExpectAt("finished flag", 3.375);
    ExpectAt("sequence complete", 4.625);
}

class SequenceTest : public TweenWorldFixture
{
protected:
    // Linear easing keeps expected values simple: the fraction of time elapsed is the fraction of
    // the way covered.
    TweenHandle Linear(Probe& probe, float end, float duration)
    {
        TweenHandle t = Tweens::To<float>(probe.Getter(), probe.Setter(), end, duration);
        t.SetEase(Ease::Linear);
        return t;
    }

    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedStepsFollowEachOtherAndJoinedOnesRunTogether)
{
    Probe a;
    Probe b;
    Probe c;
    SequenceHandle s = Tweens::Sequence();
    // The join shares the start of the last appended step: a runs 0 to 0.5 s, b 0.5 to 1 s, and c
    // 0.5 to 0.75 s.
    s.Append(Linear(a, 1.f, 0.5f)).Append(Linear(b, 1.f, 0.5f)).Join(Linear(c, 1.f, 0.25f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    Run(0.25);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    // Counting writes catches a step that is applied before its start, even if it would write an
    // unchanged value.
    EXPECT_EQ(b.writes, 0);
    Run(0.5);
    EXPECT_FLOAT_EQ(a.value, 1.f);
    EXPECT_NEAR(b.value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(c.value, 1.f);
}

TEST_F(SequenceTest, LaterStepsOnTheSameValueWinOverEarlierOnes)
{
    Probe p;
    SequenceHandle s = Tweens::Sequence();
    s.Append(Linear(p, 1.f, 0.25f)).Append(Linear(p, 5.f, 0.25f));
    // Halfway through the second step, which starts from the 1 the first one left: 1 + (5 - 1) *
    // 0.5 = 3.
    Run(0.375);
    EXPECT_NEAR(p.value, 3.f, 1e-4f);
    Run(0.25);
    EXPECT_FLOAT_EQ(p.value, 5.f);
}

TEST_F(SequenceTest, InsertPlacesATweenAtItsTimeAndStartsItThen)
{
    Probe p;
    p.value = 1.f;
    SequenceHandle s = Tweens::Sequence();
    s.Insert(0.5f, Linear(p, 1.f, 0.25f).SetRelative());
    // Changed after the insert to show that the start value is read when the step begins. At 0.625
    // s the step is half done, giving 4 + 0.5; a value captured at insertion would give 1.5.
    p.value = 4.f;
    Run(0.625);
    EXPECT_NEAR(p.value, 4.5f, 1e-4f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunCallbacksEveryCycle)
{
    Probe p;
    int atStart = 0;
    int atEnd = 0;
    SequenceHandle s = Tweens::Sequence();
    s.AppendCallback([&] { ++atStart; }).Append(Linear(p, 1.f, 0.5f)).AppendCallback([&] { ++atEnd; });
    s.SetLoops(3);
    // Stops halfway through the second 0.5 s cycle: the start callback has run twice and the end
    // callback once.
    Run(0.75);
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 1);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
    Run(1.0);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atEnd, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards)
{
    Probe a;
    Probe b;
    SequenceHandle s = Tweens::Sequence();
    s.Append(Linear(a, 1.f, 0.5f)).Append(Linear(b, 1.f, 0.5f));
    s.SetLoops(2, LoopType::Yoyo);
    // 0.25 s into the way back, which undoes b first; a stays at its end until b is back at 0.
    Run(1.25);
    EXPECT_NEAR(b.value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(a.value, 1.f);
    Run(0.5);
    EXPECT_FLOAT_EQ(b.value, 0.f);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    Run(0.25);
    EXPECT_FLOAT_EQ(a.value, 0.f);
}

TEST_F(SequenceTest, YoyoLoopsReplayTheSequenceEaseBackwardsInTime)
{
    Probe p;
    SequenceHandle s = Tweens::Sequence();
    s.Append(Linear(p, 1.f, 1.f));
    s.SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    // The timeline position is 0.75, and OutQuad gives 1 - 0.25 * 0.25 = 0.9375. Mirroring the
    // ease would give 1 - 0.4375 = 0.5625.
    Run(1.25);
    // A quarter into the way back shows the timeline three quarters through its ease, not a mirror of it.
    EXPECT_NEAR(p.value, 0.9375f, 1e-5f);
    Run(0.5);
    EXPECT_NEAR(p.value, 0.4375f, 1e-5f);
}

TEST_F(SequenceTest, IncrementalLoopsCarryEveryStepOnFromWhereTheLastCycleEnded)
{
    Probe a;
    Probe b;
    int atStart = 0;
    SequenceHandle s = Tweens::Sequence();
    s.AppendCallback([&] { ++atStart; }).Append(Linear(a, 1.f, 0.5f)).Append(Linear(b, 2.f, 0.5f));
    s.SetLoops(3, LoopType::Incremental);
    // One full cycle leaves a at 1 and b at 2. The second adds half of a's step, giving 1.5, and
    // has not reached b yet.
    Run(1.25);
    EXPECT_NEAR(a.value, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b.value, 2.f);
    EXPECT_EQ(atStart, 2);
    Run(1.75);
    EXPECT_FLOAT_EQ(a.value, 3.f);
    EXPECT_FLOAT_EQ(b.value, 6.f);
    EXPECT_EQ(atStart, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, GotoIntoAnIncrementalCycleShowsThatCyclesValues)
{
    Probe a;
    Probe b;
    SequenceHandle s = Tweens::Sequence();
    s.Append(Linear(a, 1.f, 0.5f)).Append(Linear(b, 2.f, 0.5f));
    s.SetLoops(3, LoopType::Incremental);
    // Jumps over two whole cycles, so their offsets must be applied without playing them: a is 2 +
    // 0.5 and b is 2 * 2.
    s.Goto(2.25f);
    EXPECT_NEAR(a.value, 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b.value, 4.f);
    // Jumping back must remove the offsets again, including from b, whose step has not started at
    // this time.
    s.Goto(0.25f);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b.value, 0.f);
    s.Restart();
    Run(1.75);
    EXPECT_NEAR(a.value, 2.f, 1e-4f);
    EXPECT_NEAR(b.value, 3.f, 1e-4f);
}

// One way of looping the inner step. In each row loops * cycle is 0.5 s, so the sequence cycle has
// the same length throughout.
struct NestedLoopCase
{
    const char* name;
    // Loops of a 0 -> 1 step inside a sequence looped twice incrementally.
    int loops;
    LoopType type;
    float cycle;
    // The step's value at 0.875 s (three quarters into the second sequence cycle) and at the end.
    float late;
    // Twice what one whole step leaves behind: 1 for restarts, 2 for two increments, and 0 for a
    // yoyo pair, which ends where it began.
    float end;
};

class NestedLoopTable : public TweenWorldFixture, public ::testing::WithParamInterface<NestedLoopCase>
{
};

TEST_P(NestedLoopTable, AnIncrementalSequenceMovesItsStepOnByWhatOneWholeStepLeavesBehind)
{
    const NestedLoopCase& c = GetParam();
    Probe p;
    TweenHandle step = Tweens::To<float>(p.Getter(), p.Setter(), 1.f, c.cycle);
    step.SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    SequenceHandle s = Tweens::Sequence();
    s.Append(step).SetLoops(2, LoopType::Incremental);
    // 0.375 s into the second cycle. For TwoIncrements the first cycle left 2 and the step has
    // added 1.5, giving 3.5.
    Run(0.875);
    EXPECT_NEAR(p.value, c.late, 1e-4f);
    Run(0.125);
    EXPECT_FLOAT_EQ(p.value, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    StepLoops, NestedLoopTable,
    ::testing::Values(NestedLoopCase{"Single", 1, LoopType::Restart, 0.5f, 1.75f, 2.f},
                      NestedLoopCase{"TwoRestarts", 2, LoopType::Restart, 0.25f, 1.5f, 2.f},
                      NestedLoopCase{"TwoIncrements", 2, LoopType::Incremental, 0.25f, 3.5f, 4.f},
                      NestedLoopCase{"YoyoPair", 2, LoopType::Yoyo, 0.25f, 0.5f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, KillingASequenceKillsItsStepsOnceEach)
{
    Probe p;
    SequenceHandle s = Tweens::Sequence();
    s.Append(Linear(p, 1.f, 1.f).OnKill([&] { log.push_back("step kill"); }));
    s.OnKill([&] { log.push_back("sequence kill"); });
    Run(0.25);
    s.Kill();
    // The second kill must do nothing, or the callbacks would be logged twice. Steps are killed
    // before the sequence's own callback runs.
    s.Kill();
    EXPECT_EQ(log, (std::vector<std::string>{"step kill", "sequence kill"}));
}

TEST_F(SequenceTest, NestedStepsAreDrivenOnlyByTheirSequence)
{
    Probe p;
    TweenHandle step = Linear(p, 1.f, 1.f).SetId(12);
    SequenceHandle s = Tweens::Sequence();
    s.Append(step);
    // The step belongs to the sequence now: id queries, kills and controls do not reach it directly.
    step.Kill();
    EXPECT_EQ(Tweens::Kill(12), 0);
    EXPECT_FALSE(Tweens::IsTweening(12));
    Run(0.5);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
    // The nested step is not counted separately; only the sequence is active.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(SequenceTest, AStartedSequenceOrAUsedTweenCannotBeAddedAgain)
{
    Probe p;
    Probe q;
    TweenHandle used = Linear(p, 1.f, 0.5f);
    SequenceHandle first = Tweens::Sequence();
    first.Append(used);
    SequenceHandle second = Tweens::Sequence();
    // The tween already belongs to the first sequence, so this append is ignored and the duration
    // stays 0.
    second.Append(used);
    EXPECT_FLOAT_EQ(second.Duration(), 0.f);
    // One frame is enough to start the first sequence, after which the append below no longer
    // extends it.
    Step();
    first.Append(Linear(q, 1.f, 0.5f));
    EXPECT_FLOAT_EQ(first.Duration(), 0.5f);
}

TEST_F(SequenceTest, GotoMovesStepsWithoutRunningCallbacks)
{
    Probe p;
    int calls = 0;
    SequenceHandle s = Tweens::Sequence();
    s.Append(Linear(p, 1.f, 1.f)).InsertCallback(0.5f, [&] { ++calls; });
    // Passes the callback at 0.5 s without running it, since a jump only sets values.
    s.Goto(0.75f);
    EXPECT_NEAR(p.value, 0.75f, 1e-5f);
    EXPECT_EQ(calls, 0);
    s.Goto(0.25f, true);
    EXPECT_NEAR(p.value, 0.25f, 1e-5f);
    // Plays from 0.25 to 0.75 s and so crosses 0.5 s normally, which runs the callback once.
    Run(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent)
{
    Probe p;
    SequenceHandle inner = Tweens::Sequence();
    inner.AppendInterval(0.25f).Append(Linear(p, 1.f, 0.25f));
    SequenceHandle outer = Tweens::Sequence();
    outer.AppendInterval(0.5f).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.f);
    // 0.375 s into the inner sequence, whose step starts after its own 0.25 s interval and is
    // therefore half done.
    Run(0.875);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, DelayedStepCountsItsDelayInTheTimeline)
{
    Probe p;
    SequenceHandle s = Tweens::Sequence();
    s.Append(Linear(p, 1.f, 0.5f).SetDelay(0.25f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    // The delay uses up the first 0.25 s, leaving the step halfway through its 0.5 s.
    Run(0.5);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
}

} // namespace
} // namespace rk::test
