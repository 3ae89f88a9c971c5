// The main-thread dispatcher under load: 100,000 actions posted from 4 threads, in actions per second,
// and the time a frame that drains them takes beyond an empty frame.

#include "engine/core/World.h"
#include "sdk/util/MainThreadDispatcher.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace
{

using QuorvelSDKSlim::MainThreadDispatcher;

constexpr int kThreads = 4;
constexpr int kActions = 100000;
constexpr float kFrame = 1.0f / 60.0f;

// A world whose dispatcher is registered and has run its first frame.
struct DispatcherWorld
{
    DispatcherWorld()
    {
        world.CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
        world.RunFrame(kFrame);
    }
    rk::World world{1};
    // Counted by the actions, on the main thread only.
    long long ran = 0;
};

// Posts `total` actions split over the threads, as network callbacks would, and waits for the posters.
void PostFromThreads(DispatcherWorld& target, int total)
{
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&dispatcher, &target, count = total / kThreads]
            {
                for (int i = 0; i < count; ++i)
                    dispatcher.Enqueue([&target] { ++target.ran; });
            });
    for (std::thread& thread : threads)
        thread.join();
}

// Posting and draining together: the posters' wall time plus the frame that runs every action.
void BM_PostFromFourThreadsAndDrain(benchmark::State& state)
{
    DispatcherWorld target;
    for (auto _ : state)
    {
        PostFromThreads(target, kActions);
        target.world.RunFrame(kFrame);
    }
    if (target.ran != state.iterations() * kActions)
        state.SkipWithError("actions were lost");
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_PostFromFourThreadsAndDrain)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame with `range(0)` actions waiting; the 0 case is the empty frame the others are compared with.
void BM_FrameDrainingQueuedActions(benchmark::State& state)
{
    DispatcherWorld target;
    const int queued = int(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        PostFromThreads(target, queued);
        state.ResumeTiming();
        target.world.RunFrame(kFrame);
    }
    state.counters["actions_per_frame"] = queued;
    if (queued > 0)
        state.counters["ns_per_action"] =
            benchmark::Counter(double(queued) * double(state.iterations()),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameDrainingQueuedActions)
    ->Arg(0)
    ->Arg(100)
    ->Arg(kActions)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
