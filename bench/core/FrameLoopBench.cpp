// Cost of the frame loop per hook call with many components, beside a bare virtual-call loop over the same
// components; and the cost of destroying objects and tearing down many roots.

#include "bench/common/SideBySide.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

constexpr int kFrames = 100;
// Below the fixed step, so frames measure the Update and LateUpdate passes.
constexpr float kShortFrame = 0.001f;

class Idle final : public rk::Component
{
public:
    void Update() override { benchmark::ClobberMemory(); }
};

// Overrides both per-frame hooks, so every call of the loop reaches a body.
class Busy final : public rk::Component
{
public:
    void Update() override { benchmark::ClobberMemory(); }
    void LateUpdate() override { benchmark::ClobberMemory(); }
};

// A fresh world with `count` components of type T, each on its own object, past their Start.
template <class T>
struct IdleWorld
{
    explicit IdleWorld(int count)
    {
        for (int i = 0; i < count; ++i)
            components.push_back(world.CreateGameObject()->AddComponent<T>());
        world.RunFrame(kShortFrame);
    }

    rk::World world;
    std::vector<rk::Component*> components;
};

// The two passes of a frame reach every component: the figure is per component and pass.
template <class T>
void FrameLoopSideBySide(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    rk::bench::RunSideBySide(
        state, static_cast<double>(kFrames) * count * 2, 1e9,
        [&]
        {
            IdleWorld<T> scene(count);
            rk::bench::Stopwatch watch;
            for (int frame = 0; frame < kFrames; ++frame)
                scene.world.RunFrame(kShortFrame);
            return watch.Seconds();
        },
        [&]
        {
            IdleWorld<T> scene(count);
            rk::bench::Stopwatch watch;
            for (int frame = 0; frame < kFrames; ++frame)
            {
                for (rk::Component* component : scene.components)
                    component->Update();
                for (rk::Component* component : scene.components)
                    component->LateUpdate();
            }
            return watch.Seconds();
        });
}

void BM_FrameLoopUpdateOnly(benchmark::State& state)
{
    FrameLoopSideBySide<Idle>(state);
}
BENCHMARK(BM_FrameLoopUpdateOnly)->Arg(10000)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FrameLoopUpdateAndLateUpdate(benchmark::State& state)
{
    FrameLoopSideBySide<Busy>(state);
}
BENCHMARK(BM_FrameLoopUpdateAndLateUpdate)
    ->Arg(10000)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Objects destroyed by Destroy at the end of one frame among `range(0)` live components.
void BM_QueuedDestroys(benchmark::State& state)
{
    constexpr int kDestroys = 200;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<IdleWorld<Idle>>(static_cast<int>(state.range(0)));
        std::vector<rk::GameObject*> doomed;
        for (int i = 0; i < kDestroys; ++i)
            doomed.push_back(scene->world.CreateGameObject());
        state.ResumeTiming();
        for (rk::GameObject* object : doomed)
            scene->world.Destroy(object);
        scene->world.RunFrame(kShortFrame);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDestroys);
}
BENCHMARK(BM_QueuedDestroys)->Arg(10000)->Unit(benchmark::kMillisecond);

// Tearing down a world of `range(0)` root objects.
void BM_TearDownRoots(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto world = std::make_unique<rk::World>();
        for (int i = 0; i < state.range(0); ++i)
            world->CreateGameObject();
        state.ResumeTiming();
        world.reset();
    }
}
BENCHMARK(BM_TearDownRoots)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_Raise100HandlerEvent(benchmark::State& state)
{
    rk::Event<void(int)> event;
    std::vector<int> owners(100);
    int sum = 0;
    for (int& owner : owners)
        event.Subscribe(&owner, [&sum](int v) { sum += v; });
    for (auto _ : state)
        event.Invoke(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Raise100HandlerEvent);

} // namespace

BENCHMARK_MAIN();
