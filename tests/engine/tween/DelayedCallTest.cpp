/*
 * Checks when a delayed call fires, by advancing the fixture's time with Run and then reading
 * counters or the recorded Now. The cases cover real and game time, kills with and without
 * completion, and a call scheduled from inside another.
 */
#include "TweenWorldFixture.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace rk::test
{
namespace
{

using DelayedCallTest = TweenWorldFixture;

TEST_F(DelayedCallTest, RunsInRealTimeWhileGameTimeIsStopped)
{
    Time::SetTimeScale(0.f);
    double calledAt = -1.0;
    Tweens::DelayedCall(0.25f, [&] { calledAt = Now(); });
    // Stops one frame short of the delay, so the next single frame must be the one that fires it.
    Run(0.25 - kFrame);
    EXPECT_LT(calledAt, 0.0);
    Run(kFrame);
    EXPECT_DOUBLE_EQ(calledAt, 0.25);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(DelayedCallTest, GameTimeDelayedCallWaitsForGameTime)
{
    Time::SetTimeScale(0.5f);
    int calls = 0;
    // Passing false counts game time, so at half speed the 0.25 s delay takes 0.5 s of Run.
    Tweens::DelayedCall(
        0.25f, [&] { ++calls; }, false);
    Run(0.25);
    EXPECT_EQ(calls, 0);
    Run(0.25);
    EXPECT_EQ(calls, 1);
    Run(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, KilledDelayedCallsNeverRunAndSparedOnesDo)
{
    int killed = 0;
    int spared = 0;
    Tweens::DelayedCall(0.5f, [&] { ++killed; });
    Tweens::DelayedCall(0.5f, [&] { ++spared; }).SetId(-90);
    Run(0.25);
    // The first call was given no id from this list, so only the one tagged -90 survives.
    Tweens::KillAllExcept({-100, -90, 1});
    Run(0.5);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(spared, 1);
}

TEST_F(DelayedCallTest, CompletingKillRunsTheCallNow)
{
    int calls = 0;
    Tweens::DelayedCall(3.f, [&] { ++calls; }).SetId(2);
    Tweens::Kill(2, true);
    EXPECT_EQ(calls, 1);
    Run(4.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, AChainOfDelayedCallsAddsUpItsDelays)
{
    double secondAt = -1.0;
    Tweens::DelayedCall(0.25f, [&] { Tweens::DelayedCall(0.5f, [&] { secondAt = Now(); }); });
    Run(1.0);
    // The second call starts counting with the frame after the one the first ran in.
    EXPECT_DOUBLE_EQ(secondAt, 0.75);
}

} // namespace
} // namespace rk::test
