/*
 * Checks how work from any thread reaches the main thread through MainThreadDispatcher. A
 * dispatcher component registers itself as the one static instance, Enqueue stores actions or
 * routines, and a frame of the world drains them in order. The tests therefore follow one pattern:
 * add a dispatcher, enqueue, run frames, then look at what ran. The others cover who holds the
 * registration when a dispatcher is missing, doubled or destroyed, and that queued work ends with
 * its world.
 */
#include "sdk/util/MainThreadDispatcher.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

using QuorvelSDKSlim::MainThreadDispatcher;

namespace
{

class MainThreadDispatcherTest : public ::testing::Test
{
protected:
    // Creates the dispatcher on a root object. It registers during this call, so Instance() can be
    // used straight afterwards.
    MainThreadDispatcher* AddDispatcher(const char* name = "Dispatcher")
    {
        return world.CreateGameObject(name)->AddComponent<MainThreadDispatcher>();
    }

    rk::World world{1};
};

TEST_F(MainThreadDispatcherTest, InstanceWithoutADispatcherThrowsAndSaysToAddOne)
{
    // Exists() is the query for code that may run without a dispatcher, since Instance() throws in
    // that case.
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    try
    {
        MainThreadDispatcher::Instance();
        FAIL() << "expected an error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("could not be found"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("add"), std::string::npos);
    }
}

TEST_F(MainThreadDispatcherTest, ARootDispatcherRegistersAndSurvivesSceneLoads)
{
    MainThreadDispatcher* dispatcher = AddDispatcher();
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    EXPECT_EQ(&MainThreadDispatcher::Instance(), dispatcher);
    // Registering also moves the object into the scene that outlives loads, without any call by
    // the test.
    EXPECT_EQ(dispatcher->gameObject()->scene(), &world.DontDestroyOnLoadScene());
}

TEST_F(MainThreadDispatcherTest, ASecondDispatcherKeepsTheFirstRegistrationAndTakesOverOnSceneLoad)
{
    MainThreadDispatcher* first = AddDispatcher("First");
    MainThreadDispatcher* second = AddDispatcher("Second");
    EXPECT_EQ(&MainThreadDispatcher::Instance(), first);

    rk::Object::DestroyImmediate(first->gameObject());
    // The second dispatcher does not step in when the first is destroyed. It claims the free
    // registration only when a scene load is announced, which the next line does by hand.
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    world.sceneLoaded.Invoke(&world.ActiveScene());
    EXPECT_EQ(&MainThreadDispatcher::Instance(), second);
}

TEST_F(MainThreadDispatcherTest, ActionsRunAtTheNextDrainInEnqueueOrder)
{
    AddDispatcher();
    world.RunFrame(0.02f);
    std::vector<int> ran;
    std::thread worker(
        [&]
        {
            MainThreadDispatcher::Instance().Enqueue([&] { ran.push_back(1); });
            MainThreadDispatcher::Instance().Enqueue([&] { ran.push_back(2); });
        });
    // Joining first makes sure both actions are queued and that nothing else touches `ran`. An
    // empty list then proves that Enqueue does not run actions on the calling thread.
    worker.join();
    EXPECT_TRUE(ran.empty());
    world.RunFrame(0.02f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    world.RunFrame(0.02f);
    EXPECT_EQ(ran.size(), 2u) << "an action runs once";
}

// The inner Enqueue comes from the draining thread itself, so the queue must accept it in the
// middle of a drain without blocking. One frame has to run both actions.
TEST_F(MainThreadDispatcherTest, AnActionQueuedDuringTheDrainRunsInTheSameDrain)
{
    MainThreadDispatcher* dispatcher = AddDispatcher();
    std::vector<int> ran;
    dispatcher->Enqueue(
        [&]
        {
            ran.push_back(1);
            MainThreadDispatcher::Instance().Enqueue([&] { ran.push_back(2); });
        });
    world.RunFrame(0.02f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadDispatcherTest, ADelayedActionWaitsItsDelayInGameTime)
{
    MainThreadDispatcher* dispatcher = AddDispatcher();
    int ran = 0;
    dispatcher->Enqueue([&] { ++ran; }, 0.5f);
    // The first frame drains the action and starts its wait, so five frames of 0.1 s give only 0.4
    // s of waiting. Two more bring it to 0.6 s, clear of rounding around 0.5.
    for (int frame = 0; frame < 5; ++frame)
        world.RunFrame(0.1f);
    EXPECT_EQ(ran, 0) << "0.4 s after the drain the delay has not passed";
    world.RunFrame(0.1f);
    world.RunFrame(0.1f);
    EXPECT_EQ(ran, 1);
}

// Counts once when it starts and once a frame later. It keeps a reference, so the counter must
// outlive the routine.
rk::Routine CountTwoFrames(int& counter)
{
    ++counter;
    co_await rk::NextFrame{};
    ++counter;
}

TEST_F(MainThreadDispatcherTest, AQueuedRoutineStartsOnTheDispatcher)
{
    MainThreadDispatcher* dispatcher = AddDispatcher();
    int counter = 0;
    dispatcher->Enqueue(CountTwoFrames(counter));
    world.RunFrame(0.02f);
    EXPECT_EQ(counter, 1);
    world.RunFrame(0.02f);
    EXPECT_EQ(counter, 2);
}

// Eight threads queue 500 numbered actions each. Order is promised only within one thread, so the
// numbers are collected per thread and each list must read 0 to 499.
TEST_F(MainThreadDispatcherTest, ConcurrentEnqueuesAllRunOnTheMainThreadInEachThreadsOrder)
{
    AddDispatcher();
    constexpr int k_Threads = 8;
    constexpr int k_PerThread = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Neither this map nor the flag below has a lock, because the actions that write them are
    // expected to run on the main thread only.
    std::map<int, std::vector<int>> seen;
    bool offMainThread = false;

    std::vector<std::thread> workers;
    for (int t = 0; t < k_Threads; ++t)
        workers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < k_PerThread; ++i)
                    MainThreadDispatcher::Instance().Enqueue(
                        [&, t, i]
                        {
                            offMainThread |= std::this_thread::get_id() != mainThread;
                            seen[t].push_back(i);
                        });
            });
    // Drain while the workers are still enqueueing, so both sides contend for the queue.
    for (int frame = 0; frame < 3; ++frame)
        world.RunFrame(0.001f);
    for (std::thread& worker : workers)
        worker.join();
    // Once the workers are joined nothing more can arrive, so this one drain must empty what the
    // earlier frames left.
    world.RunFrame(0.001f);

    EXPECT_FALSE(offMainThread);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(k_Threads));
    for (const auto& [thread, order] : seen)
    {
        ASSERT_EQ(order.size(), static_cast<std::size_t>(k_PerThread)) << "thread " << thread;
        for (int i = 0; i < k_PerThread; ++i)
            ASSERT_EQ(order[static_cast<std::size_t>(i)], i) << "thread " << thread;
    }
}

// The first world ends before any frame, with its action still queued. The frame in the second
// world would run that action if the queue outlived its dispatcher.
TEST(MainThreadDispatcherTeardownTest, WorkQueuedInOneWorldDoesNotRunInTheNext)
{
    int ran = 0;
    {
        rk::World first{1};
        first.CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
        MainThreadDispatcher::Instance().Enqueue([&] { ++ran; });
    }
    rk::World second{2};
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    second.CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
    second.RunFrame(0.02f);
    EXPECT_EQ(ran, 0);
}

} // namespace
