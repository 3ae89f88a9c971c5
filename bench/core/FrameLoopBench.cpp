// Cost of the frame loop per Update call with many components that do nothing.

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

namespace
{

class Idle final : public rk::Component
{
public:
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameWithIdleComponents(benchmark::State& state)
{
    rk::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        world.CreateGameObject()->AddComponent<Idle>();
    world.RunFrame(0.001f);
    for (auto _ : state)
        world.RunFrame(0.001f); // below the fixed step: measures Update and LateUpdate passes
    // Two passes (Update, LateUpdate) reach every component each frame.
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 2,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);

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
