/*
 * Checks the life of a single value tween: start, delay, easing, looping, pausing, jumping,
 * completion and kill, and how its handle behaves afterwards. Tweens read and write a Probe or
 * local variables through callbacks, and the tests move time with Run or Step before comparing
 * values with hand-computed ones. Linear easing is used wherever a value midway is predicted from
 * elapsed time, since progress then equals elapsed time over duration. Frames are 1/128 s unless a
 * test passes another length, so quarter and half seconds fall on whole frames.
 */
#include "TweenWorldFixture.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rk::test
{
namespace
{

class ValueTweenTest : public TweenWorldFixture
{
protected:
    // Only the end is given here. The start is whatever the probe holds when the tween starts, so
    // tests set probe.value beforehand.
    TweenHandle Linear(float end, float duration)
    {
        TweenHandle t = Tweens::To<float>(probe.Getter(), probe.Setter(), end, duration);
        t.SetEase(Ease::Linear);
        return t;
    }

    Probe probe;
    std::vector<std::string> events;
};

TEST_F(ValueTweenTest, ReachesTheEndValueExactlyAndPassesTheMiddleOnTime)
{
    probe.value = 2.f;
    Linear(4.f, 1.f);
    Run(0.5);
    // Halfway from 2 to 4 is 3.
    EXPECT_NEAR(probe.value, 3.f, 1e-5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(probe.value, 4.f);
    // A tween that completes is removed by default; SetAutoKill(false) changes that in a later
    // test.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(ValueTweenTest, VectorAndColourValuesInterpolatePerComponent)
{
    glm::vec4 colour{1.f, 1.f, 1.f, 1.f};
    glm::vec2 size{0.f, 10.f};
    Tweens::To<glm::vec4>([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0.f), 1.f)
        .SetEase(Ease::Linear);
    Tweens::To<glm::vec2>([&] { return size; }, [&](glm::vec2 s) { size = s; }, glm::vec2(10.f, 0.f), 1.f)
        .SetEase(Ease::Linear);
    Run(0.25);
    // A quarter of the way, alpha has gone from 1 to 0.75, x from 0 to 2.5 and y from 10 to 7.5,
    // so each component moves on its own.
    EXPECT_NEAR(colour.a, 0.75f, 1e-5f);
    EXPECT_NEAR(size.x, 2.5f, 1e-4f);
    EXPECT_NEAR(size.y, 7.5f, 1e-4f);
}

TEST_F(ValueTweenTest, DelayHoldsTheStartUntilItRunsOut)
{
    probe.value = 0.f;
    Linear(1.f, 1.f).SetDelay(0.5f).OnStart([&] { events.push_back("start@" + std::to_string(Now())); });
    // Runs 63 frames, one short of the 64 that make up the delay.
    Run(0.5 - kFrame);
    EXPECT_EQ(probe.writes, 0);
    EXPECT_TRUE(events.empty());
    // The other 65 frames bring the total to 1 s: 0.5 s of delay and 0.5 s of play, hence the
    // value 0.5.
    Run(0.5 + kFrame);
    EXPECT_NEAR(probe.value, 0.5f, 1e-5f);
    ASSERT_EQ(events.size(), 1u);
}

TEST_F(ValueTweenTest, RelativeEndIsAnOffsetFromTheValueAtTheStart)
{
    probe.value = 1.f;
    Linear(2.f, 1.f).SetRelative().SetDelay(0.25f);
    // The start is read when the tween starts, not when it is made.
    probe.value = 5.f;
    // Covers the delay and the full second. The end is 5 + 2 = 7; a start read at creation would
    // have given 1 + 2 = 3.
    Run(1.25);
    EXPECT_FLOAT_EQ(probe.value, 7.f);
}

TEST_F(ValueTweenTest, RelativeCannotChangeOnceStarted)
{
    probe.value = 1.f;
    TweenHandle t = Linear(2.f, 1.f);
    // One frame starts the tween and fixes its range at 1 to 2. If SetRelative still took effect
    // afterwards, the end would be 3.
    Step();
    t.SetRelative();
    Run(1.0);
    EXPECT_FLOAT_EQ(probe.value, 2.f);
}

struct LoopCase
{
    LoopType type;
    const char* name;
    // Value after 1.5, 2.5 and 3 cycles of a 0 -> 1 tween looped three times.
    float atOneAndAHalf;
    float atTwoAndAHalf;
    float atEnd;
};

// Has its own probe per test body and takes one LoopCase per run.
class LoopTable : public TweenWorldFixture, public ::testing::WithParamInterface<LoopCase>
{
};

TEST_P(LoopTable, EachLoopTypeShapesTheFollowingCycles)
{
    const LoopCase& c = GetParam();
    Probe probe;
    int completes = 0;
    TweenHandle t = Tweens::To<float>(probe.Getter(), probe.Setter(), 1.f, 1.f);
    // The count is the total number of cycles, not extra repeats: three cycles of 1 s end at 3 s.
    t.SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completes; });
    Run(1.5);
    EXPECT_NEAR(probe.value, c.atOneAndAHalf, 1e-4f);
    // At 1.5 s one cycle is finished and the second is half done.
    EXPECT_EQ(t.CompletedLoops(), 1);
    Run(1.0);
    EXPECT_NEAR(probe.value, c.atTwoAndAHalf, 1e-4f);
    Run(0.5);
    EXPECT_FLOAT_EQ(probe.value, c.atEnd);
    // Completion is reported once for the whole tween, not once per cycle.
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

// Restart and Yoyo share their numbers because a linear cycle is at 0.5 halfway in either
// direction; the test after this one looks at 1.25 cycles, where they differ. Incremental adds 1
// per cycle, so it reads 1.5, 2.5 and 3. The last argument turns each name into a test name
// suffix, which googletest requires to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(LoopTypes, LoopTable,
                         ::testing::Values(LoopCase{LoopType::Restart, "Restart", 0.5f, 0.5f, 1.f},
                                           LoopCase{LoopType::Yoyo, "Yoyo", 0.5f, 0.5f, 1.f},
                                           LoopCase{LoopType::Incremental, "Incremental", 1.5f, 2.5f, 3.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueTweenTest, YoyoPlaysTheSecondCycleBackwards)
{
    Linear(1.f, 1.f).SetLoops(2, LoopType::Yoyo);
    Run(1.25);
    // A quarter into the way back the value is 1 - 0.25 = 0.75; a restarted cycle would show 0.25.
    EXPECT_NEAR(probe.value, 0.75f, 1e-4f);
    Run(0.75);
    EXPECT_FLOAT_EQ(probe.value, 0.f);
}

TEST_F(ValueTweenTest, YoyoReplaysACurvedEaseBackwardsInTime)
{
    // With a curved ease a cycle played backwards differs from a mirrored one: OutQuad is fast at its start,
    // so the way back is slow at first and fast at the end.
    Tweens::To<float>(probe.Getter(), probe.Setter(), 1.f, 1.f)
        .SetEase(Ease::OutQuad)
        .SetLoops(2, LoopType::Yoyo);
    Run(0.25);
    const float quarter = probe.value;
    Run(0.5);
    const float threeQuarters = probe.value;
    // OutQuad is 1 - (1 - t)^2, so t = 0.25 gives 1 - 0.5625 = 0.4375 and t = 0.75 gives 1 -
    // 0.0625 = 0.9375.
    EXPECT_NEAR(quarter, 0.4375f, 1e-5f);
    EXPECT_NEAR(threeQuarters, 0.9375f, 1e-5f);
    Run(0.5);
    // At 1.25 s the way back has played 0.25 s and shows the curve at t = 0.75. A mirrored curve
    // would give 1 - 0.4375 = 0.5625 instead.
    EXPECT_NEAR(probe.value, threeQuarters, 1e-5f);
    Run(0.5);
    EXPECT_NEAR(probe.value, quarter, 1e-5f);
}

TEST_F(ValueTweenTest, EndlessLoopsNeverCompleteAndCompletingFinishesTheCurrentCycle)
{
    int completes = 0;
    int kills = 0;
    TweenHandle t = Linear(1.f, 1.f);
    // A count of -1 loops without end.
    t.SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Run(10.25);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(probe.value, 10.25f, 1e-3f);
    t.Kill(true);
    // Ten cycles are done and the eleventh is a quarter through. With no last cycle to jump to,
    // the completing kill ends the current one, at 11.
    EXPECT_FLOAT_EQ(probe.value, 11.f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(ValueTweenTest, GameTimeTweensFollowTheTimeScaleAndIndependentOnesDoNot)
{
    Probe game;
    Probe real;
    Tweens::To<float>(game.Getter(), game.Setter(), 1.f, 1.f).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween follow real time instead of scaled game time.
    Tweens::To<float>(real.Getter(), real.Setter(), 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.5f);
    Run(0.5);
    // Half a real second at scale 0.5 is 0.25 s of game time.
    EXPECT_NEAR(game.value, 0.25f, 1e-4f);
    EXPECT_NEAR(real.value, 0.5f, 1e-4f);
    Time::SetTimeScale(0.f);
    Run(0.25);
    // At scale 0 the game tween holds its value while the other gains another 0.25.
    EXPECT_NEAR(game.value, 0.25f, 1e-4f);
    EXPECT_NEAR(real.value, 0.75f, 1e-4f);
}

TEST_F(ValueTweenTest, LateAndFixedTweensAdvanceInTheirOwnPasses)
{
    Probe late;
    Probe fixed;
    Tweens::To<float>(late.Getter(), late.Setter(), 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Late);
    Tweens::To<float>(fixed.Getter(), fixed.Setter(), 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed);
    // Frames of 0.01 s: the 0.02 s physics step runs every second frame.
    Run(0.5, 0.01f);
    EXPECT_NEAR(late.value, 0.5f, 1e-3f);
    // The tolerance is slightly more than one 0.02 s physics step, as the fixed tween can lag the
    // frame clock by that much.
    EXPECT_NEAR(fixed.value, 0.5f, 0.021f);
    // 50 frames of 0.01 s hold 25 physics steps, with one write in each.
    EXPECT_EQ(fixed.writes, 25);
}

TEST_F(ValueTweenTest, CallbacksRunOnceEachInOrder)
{
    Linear(1.f, 0.5f)
        .OnStart([&] { events.push_back("start"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Run(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(ValueTweenTest, UpdateCallbackRunsEveryFrameTheTweenMoves)
{
    int updates = 0;
    Linear(1.f, 0.25f).OnUpdate([&] { ++updates; });
    Run(1.0);
    // 0.25 s is 32 frames. The completing frame counts, and the rest of the second adds nothing
    // because the tween is gone.
    EXPECT_EQ(updates, 32);
}

TEST_F(ValueTweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd)
{
    TweenHandle plain = Tweens::To<float>(probe.Getter(), probe.Setter(), 1.f, 1.f);
    Probe other;
    TweenHandle completing = Tweens::To<float>(other.Getter(), other.Setter(), 8.f, 1.f);
    plain.OnComplete([&] { events.push_back("plain complete"); })
        .OnKill([&] { events.push_back("plain kill"); });
    completing.OnComplete([&] { events.push_back("complete"); }).OnKill([&] { events.push_back("kill"); });
    Run(0.25);
    // These tweens keep the default ease, so the value reached is recorded rather than computed.
    const float reached = probe.value;
    plain.Kill();
    completing.Kill(true);
    EXPECT_FLOAT_EQ(probe.value, reached);
    EXPECT_FLOAT_EQ(other.value, 8.f);
    EXPECT_EQ(events, (std::vector<std::string>{"plain kill", "complete", "kill"}));
    Run(1.0);
    EXPECT_FLOAT_EQ(probe.value, reached);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(ValueTweenTest, CompletingKillOfATweenStillInItsDelayStartsItAndEndsIt)
{
    probe.value = 3.f;
    TweenHandle t = Linear(1.f, 1.f).SetRelative().SetDelay(5.f).OnStart([&] { events.push_back("start"); });
    // No frame has run, so the kill must first start the tween, which reads 3 and fires OnStart,
    // and then write 3 + 1 = 4.
    t.Kill(true);
    EXPECT_FLOAT_EQ(probe.value, 4.f);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

TEST_F(ValueTweenTest, WithoutAutoKillACompletedTweenStaysAndCanRestart)
{
    int completes = 0;
    // With auto kill off the tween stays active after completing, so its handle can still restart
    // it.
    TweenHandle t = Linear(1.f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Run(1.0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(probe.value, 0.f);
    Run(0.25);
    EXPECT_NEAR(probe.value, 0.5f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(completes, 2);
    // A completing kill of an already completed tween does not complete it again.
    t.Kill(true);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ValueTweenTest, GotoJumpsIntoTheFirstCycleAndPlaysOnFromThere)
{
    TweenHandle t = Linear(1.f, 2.f);
    // Works on a tween that has not started yet: 1 s into 2 s gives 0.5 immediately, and the true
    // keeps it playing.
    t.Goto(1.f, true);
    EXPECT_NEAR(probe.value, 0.5f, 1e-5f);
    Run(0.5);
    EXPECT_NEAR(probe.value, 0.75f, 1e-4f);
    // Without the second argument the tween jumps to 0.5 of 2 s and stays paused there.
    t.Goto(0.5f);
    EXPECT_NEAR(probe.value, 0.25f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    Run(0.5);
    EXPECT_NEAR(probe.value, 0.25f, 1e-5f);
}

TEST_F(ValueTweenTest, GotoPastTheEndCompletes)
{
    int completes = 0;
    TweenHandle t = Linear(1.f, 1.f).OnComplete([&] { ++completes; });
    // A position beyond the 1 s length ends at the end value and completes as normal play would,
    // kill included.
    t.Goto(5.f, true);
    EXPECT_FLOAT_EQ(probe.value, 1.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ValueTweenTest, PauseHoldsAndPlayResumes)
{
    TweenHandle t = Linear(1.f, 1.f);
    Run(0.25);
    t.Pause();
    Run(0.5);
    EXPECT_NEAR(probe.value, 0.25f, 1e-4f);
    t.TogglePause();
    Run(0.25);
    // The paused half second is not caught up: 0.25 s before and 0.25 s after make 0.5.
    EXPECT_NEAR(probe.value, 0.5f, 1e-4f);
}

TEST_F(ValueTweenTest, EaseByCurveShapesProgressOverTheCurvesKeySpan)
{
    // A curve over 0..2 seconds of its own time that goes up to 1 and back down to 0.
    const AnimationCurve curve({{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 0.f, 0.f}, {2.f, 0.f, -1.f, -1.f}});
    probe.value = 10.f;
    // The curve's 2 s span is stretched over the tween's 1 s, so 0.5 s reads the key at time 1.
    // The value is 10 + 10 * curve: 20 at the middle and back to 10 at the end.
    Linear(20.f, 1.f).SetEase(curve);
    Run(0.5);
    EXPECT_NEAR(probe.value, 20.f, 1e-4f);
    Run(0.5);
    EXPECT_NEAR(probe.value, 10.f, 1e-4f);
}

TEST_F(ValueTweenTest, ZeroDurationTweenEndsOnItsFirstFrame)
{
    int completes = 0;
    Linear(3.f, 0.f).OnComplete([&] { ++completes; });
    // Creating the tween writes nothing that the test relies on; a single frame must be enough to
    // reach the end and complete.
    Step();
    EXPECT_FLOAT_EQ(probe.value, 3.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(ValueTweenTest, ATweenMadeByACallbackStartsInTheNextPass)
{
    Probe second;
    Linear(1.f, 0.25f)
        .OnComplete(
            [&] { Tweens::To<float>(second.Getter(), second.Setter(), 1.f, 0.25f).SetEase(Ease::Linear); });
    Run(0.25);
    // The first tween completes on the last of these 32 frames. The new one is not advanced in the
    // pass that created it, so its first write, 1/32 of the way, comes with the next Step.
    EXPECT_EQ(second.writes, 0);
    Step();
    EXPECT_NEAR(second.value, kFrame / 0.25f, 1e-5f);
}

TEST_F(ValueTweenTest, HandlesOutliveTheirTweensSafely)
{
    TweenHandle t = Linear(1.f, 0.1f);
    Run(0.5);
    EXPECT_FALSE(t);
    // Calls on a handle whose tween is gone do nothing and still return something to chain on.
    t.SetEase(Ease::InBack).SetLoops(3).OnComplete([] {}).Goto(0.5f);
    t.Kill(true);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.f);
    // A default-constructed handle must behave like one whose tween has ended.
    TweenHandle empty;
    empty.Restart();
    EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(ValueTweenTest, ACallbackReplacingItselfWhileRunningIsSafe)
{
    TweenHandle t = Linear(1.f, 0.5f);
    int calls = 0;
    // The callable replaces itself while it is still running, so the tween must keep the old one
    // alive until it returns. The first call counts once, and later calls come from the
    // replacement.
    t.OnUpdate(
        [&, t]() mutable
        {
            ++calls;
            t.OnUpdate([&] { ++calls; });
        });
    Run(0.1);
    EXPECT_GT(calls, 1);
}

TEST_F(ValueTweenTest, NoWorldGivesEmptyHandles)
{
    // Drops the world the fixture built, leaving To nowhere to register a tween.
    world.reset();
    Probe lonely;
    TweenHandle t = Tweens::To<float>(lonely.Getter(), lonely.Setter(), 1.f, 1.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::KillAll(), 0);
}

} // namespace
} // namespace rk::test
