/*
 * Checks the coroutines and named timers that a component can start. StartCoroutine runs a routine
 * up to its first wait, and RunFrame then resumes it when its wait is over. Routines write to the
 * host's log, so the tests can read how far each has come. Stopping a routine, or deactivating or
 * destroying its owner, ends it.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class Host : public rk::Component
{
public:
    std::vector<std::string> log;

    rk::Routine Timed()
    {
        log.push_back("begin");
        co_await rk::WaitForSeconds{0.5f};
        log.push_back("game");
        co_await rk::WaitForSecondsRealtime{0.5f};
        log.push_back("real");
    }
    rk::Routine Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            log.push_back("frame" + std::to_string(rk::Time::frameCount()));
            co_await rk::NextFrame{};
        }
    }
    // The flag is held by reference and read again while the routine waits, so it has to outlive
    // the routine.
    rk::Routine Until(const bool& flag)
    {
        co_await rk::WaitUntil{[&flag] { return flag; }};
        log.push_back("until");
    }
    rk::Routine Parent(rk::Coroutine child)
    {
        co_await child;
        log.push_back("parent");
    }
    rk::Routine Forever()
    {
        for (;;)
            co_await rk::NextFrame{};
    }
};

class RoutineTest : public ::testing::Test
{
protected:
    void Run(int frames, float dt = 0.1f)
    {
        for (int i = 0; i < frames; ++i)
            world.RunFrame(dt);
    }
    rk::World world;
    Host* host = world.CreateGameObject("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenResumesOnTime)
{
    host->StartCoroutine(host->Timed());
    EXPECT_EQ(host->log, std::vector<std::string>{"begin"});
    // 4 * 0.1 = 0.4 s is short of the 0.5 s wait; the fifth frame completes it.
    Run(4);
    EXPECT_EQ(host->log.size(), 1u);
    Run(1);
    EXPECT_EQ(host->log.back(), "game");
}

TEST_F(RoutineTest, RealtimeWaitRunsWhileGameTimeIsFrozen)
{
    auto routine = host->StartCoroutine(host->Timed());
    Run(5);
    // The game-time wait ended in the five frames above. The real-time wait takes another five
    // frames of 0.1 s, although scaled time now stands still.
    rk::Time::SetTimeScale(0.f);
    Run(5);
    EXPECT_EQ(host->log.back(), "real");
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame)
{
    // Brings the frame count to 1, so "frame1" is logged inside StartCoroutine and the next two
    // frames log the others.
    world.RunFrame(0.1f);
    host->StartCoroutine(host->Frames(3));
    Run(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame1", "frame2", "frame3"}));
}

TEST_F(RoutineTest, WaitUntilAndChildRoutines)
{
    bool flag = false;
    rk::Coroutine child = host->StartCoroutine(host->Until(flag));
    host->StartCoroutine(host->Parent(child));
    Run(3);
    EXPECT_TRUE(host->log.empty());
    flag = true;
    Run(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"until", "parent"}));
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineDoesNotHang)
{
    rk::Coroutine child = host->StartCoroutine(host->Forever());
    rk::Coroutine parent = host->StartCoroutine(host->Parent(child));
    Run(2);
    // A stopped routine counts as finished, so the parent waiting on it goes on.
    host->StopCoroutine(child);
    Run(2);
    EXPECT_TRUE(parent.IsDone());
    EXPECT_EQ(host->log, std::vector<std::string>{"parent"});
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines)
{
    rk::Coroutine forever = host->StartCoroutine(host->Forever());
    host->gameObject()->SetActive(false);
    EXPECT_TRUE(forever.IsDone());

    host->gameObject()->SetActive(true);
    // Activating the object again does not bring the old routine back, so a new one is started for
    // the destruction check.
    forever = host->StartCoroutine(host->Forever());
    rk::Object::DestroyImmediate(host->gameObject());
    Run(1);
    EXPECT_TRUE(forever.IsDone());
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, NamedTimersFireOnceAndCancelByName)
{
    int fired = 0;
    host->Invoke("Ping", 0.25f, [&] { ++fired; });
    // Adds 10, not 1, so that a timer firing despite its cancellation would show in the total.
    host->Invoke("Pong", 0.25f, [&] { fired += 10; });
    EXPECT_TRUE(host->IsInvoking("Ping"));
    host->CancelInvoke("Pong");
    // Two frames make 0.2 s, short of 0.25; the third passes it.
    Run(2);
    EXPECT_EQ(fired, 0);
    Run(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(host->IsInvoking("Ping"));
    Run(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, NamedTimersEndWithTheirOwner)
{
    int fired = 0;
    host->Invoke("Ping", 0.25f, [&] { ++fired; });
    // The object goes at the end of the first frame, at 0.1 s, before the timer is due.
    rk::Object::Destroy(host->gameObject());
    Run(3);
    EXPECT_EQ(fired, 0);
}

} // namespace
