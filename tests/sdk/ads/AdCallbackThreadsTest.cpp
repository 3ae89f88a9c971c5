// Adapter callbacks from many threads at once: every outcome posted through the main-thread dispatcher
// reaches its request record on the main thread, none lost, each request's outcomes in their order; and
// subscriptions made from many threads at once are all kept.

#include "engine/core/World.h"
#include "sdk/ads/AdCallbackList.h"
#include "sdk/ads/RewardVideoEvents.h"
#include "sdk/util/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using QuorvelSDKSlim::AdCallbackList;
using QuorvelSDKSlim::MainThreadDispatcher;
using QuorvelSDKSlim::RewardVideoEvents;

constexpr int k_Threads = 8;
constexpr int k_RequestsPerThread = 625;
constexpr int k_CallbacksPerRequest = 2; // displayed, then closed
// 8 x 625 x 2 = 10000 outcomes.
constexpr int k_Callbacks = k_Threads * k_RequestsPerThread * k_CallbacksPerRequest;

// One outcome as the main thread received it.
struct Arrival
{
    int thread;
    int request;
    int step; // 0 displayed, 1 closed
    std::thread::id receivedOn;
};

// The worker threads only build records and enqueue closures. The callbacks run inside RunFrame,
// so the counter and the arrival list need no lock as long as the dispatcher keeps to the main
// thread, which the check on each arrival confirms.
TEST(AdCallbackThreadsTest, EveryOutcomePostedFromEightThreadsReachesItsRecordInOrderOnTheMainThread)
{
    static_assert(k_Callbacks == 10000);
    rk::World world{1};
    world.CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
    // Gives the dispatcher a frame before any worker asks for its instance.
    world.RunFrame(0.02f);
    const std::thread::id mainThread = std::this_thread::get_id();

    RewardVideoEvents global;
    int globalCloses = 0; // main thread only
    // Subscribed before the workers start, as they all read this record while resetting their own.
    global.CloseEvent.Subscribe(&globalCloses, [&](const std::string&, bool) { ++globalCloses; });
    std::vector<Arrival> arrivals; // main thread only
    arrivals.reserve(k_Callbacks);

    std::atomic<bool> go{false};
    std::vector<std::thread> adapters;
    for (int t = 0; t < k_Threads; ++t)
        adapters.emplace_back(
            [&, t]
            {
                // Holds early threads back until all eight exist, so their posts really compete.
                while (!go.load())
                    std::this_thread::yield();
                for (int r = 0; r < k_RequestsPerThread; ++r)
                {
                    // Each queued closure shares ownership, so the record outlives this iteration
                    // until both outcomes have run.
                    auto record = std::make_shared<RewardVideoEvents>();
                    // The thread and request numbers are copied because the loop has moved on by
                    // the time the callback runs.
                    auto log = [&arrivals, t, r](int i_Step) {
                        arrivals.push_back({t, r, i_Step, std::this_thread::get_id()});
                    };
                    record->ResetCallbacks(
                        global, nullptr, [log](const std::string&) { log(0); },
                        [log](const std::string&, bool) { log(1); }, nullptr, std::to_string(t));
                    // Two separate posts: other threads' outcomes may land between them, so order
                    // is checked per request and per thread, not overall.
                    MainThreadDispatcher::Instance().Enqueue([record] { record->OnOpened(); });
                    MainThreadDispatcher::Instance().Enqueue([record] { record->OnClosed(true); });
                }
            });
    go = true;
    // Frames run while the workers are still posting. The cap turns a lost outcome into a failed
    // count instead of an endless loop.
    for (int frame = 0; frame < 100000 && static_cast<int>(arrivals.size()) < k_Callbacks; ++frame)
        world.RunFrame(0.02f);
    // Joined before the first ASSERT, which may return early; destroying a joinable thread ends
    // the program.
    for (std::thread& adapter : adapters)
        adapter.join();
    // One more frame lets a surplus outcome still waiting in the queue arrive and break the exact
    // count below.
    world.RunFrame(0.02f);

    ASSERT_EQ(static_cast<int>(arrivals.size()), k_Callbacks);
    EXPECT_EQ(globalCloses, k_Threads * k_RequestsPerThread);
    std::vector<int> nextStep(k_Threads * k_RequestsPerThread, 0);
    std::vector<int> lastRequest(k_Threads, -1);
    for (const Arrival& a : arrivals)
    {
        ASSERT_EQ(a.receivedOn, mainThread);
        // Numbers requests across threads: thread 2, request 10 is 2 x 625 + 10 = 1260.
        const int id = a.thread * k_RequestsPerThread + a.request;
        // Each request must bring step 0 and then 1, so a swapped or repeated outcome fails here.
        ASSERT_EQ(a.step, nextStep[id]) << "thread " << a.thread << " request " << a.request;
        ++nextStep[id];
        // Equal is allowed because both outcomes of a request carry the same number; the starting
        // -1 lets request 0 pass.
        ASSERT_GE(a.request, lastRequest[a.thread]) << "requests of one thread out of order";
        lastRequest[a.thread] = a.request;
    }
}

TEST(AdCallbackThreadsTest, SubscriptionsFromEightThreadsAtOnceAreAllKept)
{
    AdCallbackList<int> list;
    std::atomic<int> sum{0};
    std::atomic<bool> go{false};
    constexpr int k_PerThread = 500;
    // Only the addresses matter, as distinct owner keys. The vector is never resized, so they stay
    // valid.
    std::vector<int> owners(k_Threads * k_PerThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < k_Threads; ++t)
        threads.emplace_back(
            [&, t]
            {
                while (!go.load())
                    std::this_thread::yield();
                for (int i = 0; i < k_PerThread; ++i)
                {
                    int* owner = &owners[t * k_PerThread + i];
                    list.Subscribe(owner, [&sum](int v) { sum += v; });
                    // Every other subscription leaves again, racing the others' additions.
                    if (i % 2 == 1)
                        list.Unsubscribe(owner);
                    // Raising 0 calls the callbacks while other threads change the list, yet
                    // leaves the sum untouched.
                    list.Raise(0);
                }
            });
    go = true;
    for (std::thread& thread : threads)
        thread.join();

    // Of 8 x 500 = 4000 subscriptions the odd-numbered half left again, so 2000 remain.
    EXPECT_EQ(list.Count(), static_cast<std::size_t>(k_Threads * k_PerThread / 2));
    // Each remaining callback adds 1, which shows that the counted entries are also called, once
    // each.
    list.Raise(1);
    EXPECT_EQ(sum.load(), k_Threads * k_PerThread / 2);
}

} // namespace
