// Cost of the tween pass: many value tweens, transform shakes and sequences advanced per frame.

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

void BM_FloatTweensPerFrame(benchmark::State& state)
{
    rk::World world(1);
    // Sized once and never grown: the lambdas keep references to its elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.f);
    // Endless loops keep the tweens running however many frames are timed. A single pass of 1 s
    // would end after about 60 frames, leaving the rest to time an idle world.
    for (float& v : values)
        rk::Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1.f)
            .SetLoops(-1, rk::LoopType::Yoyo);
    for (auto _ : state)
        world.RunFrame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloatTweensPerFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TransformShakesPerFrame(benchmark::State& state)
{
    rk::World world(1);
    for (int i = 0; i < state.range(0); ++i)
    {
        rk::Transform* t = world.CreateGameObject("Tile")->transform();
        rk::TransformTweens::ShakePosition(t, 1.f, 0.25f, 30, 90.f).SetLoops(-1);
    }
    for (auto _ : state)
        world.RunFrame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformShakesPerFrame)->Arg(100)->Arg(1000);

void BM_SequencesPerFrame(benchmark::State& state)
{
    rk::World world(1);
    // Two floats per sequence: 100 sequences use 200 values, each taking a neighbouring pair.
    std::vector<float> values(static_cast<std::size_t>(state.range(0)) * 2, 1.f);
    for (std::size_t i = 0; i < values.size(); i += 2)
    {
        float& a = values[i];
        float& b = values[i + 1];
        rk::SequenceHandle s = rk::Tweens::Sequence();
        // The steps run end to end: a 0.5 s wait, then a for 0.5 s, then b for 0.5 s, so one loop
        // takes about 90 frames. The callback falls early in the wait.
        s.InsertCallback(0.025f, [] {}).AppendInterval(0.5f);
        s.Append(rk::Tweens::To<float>([&a] { return a; }, [&a](float x) { a = x; }, 0.f, 0.5f));
        s.Append(rk::Tweens::To<float>([&b] { return b; }, [&b](float x) { b = x; }, 0.f, 0.5f));
        s.SetLoops(-1);
    }
    for (auto _ : state)
        world.RunFrame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequencesPerFrame)->Arg(100)->Arg(1000);

void BM_KillAllExceptAndRefill(benchmark::State& state)
{
    rk::World world(1);
    float sink = 0.f;
    const std::vector<int> spared{-100, -90, 1};
    for (auto _ : state)
    {
        // Ids cycle through 0 to 6, and of the spared ids only 1 occurs among them, so out of 1000
        // tweens 143 survive the selective kill. Creating the tweens is timed too.
        for (int i = 0; i < state.range(0); ++i)
            rk::Tweens::To<float>([&sink] { return sink; }, [&sink](float x) { sink = x; }, 1.f, 1.f)
                .SetId(i % 7);
        benchmark::DoNotOptimize(rk::Tweens::KillAllExcept(spared));
        // Clears the spared tweens as well, so the next iteration does not inherit them.
        rk::Tweens::KillAll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KillAllExceptAndRefill)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
