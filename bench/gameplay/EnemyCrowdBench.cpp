// Frame cost of a level played by the bot with a crowd of enemies along the street, headless.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/gameplay/EnemyController.h"
#include "game/registration/AllTypes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace
{

// The game scene at level 3 with `count` extra enemies standing in rows on both sides of the street, two
// units apart, the nearest close enough to the pass line that the ones near the ball turn and run.
struct CrowdScene
{
    CrowdScene(int count, bool withRenderer)
    {
        rk::AssetPaths::SetRoot(std::filesystem::path(RK_SOURCE_DIR) / "assets");
        rk::TweenManager::Of(world);
        // The null renderer still gathers the scene every frame, as a headless run of the game does.
        if (withRenderer)
            world.AddSystem(
                std::make_unique<rk::RenderSystem>(world, std::make_unique<rk::NullRenderer>(), nullptr));
        auto scripted = std::make_unique<rk::ScriptedPointer>();
        pointer = scripted.get();
        world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
        rk::PlayerPrefs::SetInt("HighScoreLevel", 3);
        rk::SceneManager::LoadScene("scenes/Game.json");
        const auto enemy = rk::AssetCache::Of(world).Load<rk::Prefab>("prefabs/Enemy.json");
        rk::GameObject* crowd = world.CreateGameObject("Crowd");
        for (int i = 0; i < count; ++i)
        {
            const float side = i % 2 ? 1.f : -1.f;
            const int row = i / 2;
            rk::GameObject* spawned = rk::Instantiate(*enemy, crowd->transform());
            spawned->transform()->SetPosition({side * (4.5f + 2.f * static_cast<float>(row % 4)), 0.f,
                                               4.f + static_cast<float>(row / 4) * 2.5f});
        }
        bot = std::make_unique<AutoplayBot>(*pointer, 0);
    }

    void Frame()
    {
        bot->Tick();
        world.RunFrame(1.f / 60.f);
    }

    rk::World world{1};
    rk::ScriptedPointer* pointer = nullptr;
    std::unique_ptr<AutoplayBot> bot;
};

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 300;

// A fixed stretch of play from a fresh scene: the level starts and the kick flies untimed, then
// `kTimedFrames` frames are timed; the figure is per frame.
void RunCrowd(benchmark::State& state, bool withRenderer)
{
    RegisterAllTypes();
    double enemies = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<CrowdScene>(static_cast<int>(state.range(0)), withRenderer);
        for (int i = 0; i < kWarmUpFrames; ++i)
            scene->Frame();
        enemies = static_cast<double>(scene->world.FindObjectsOfType<EnemyController>().size());
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i)
            scene->Frame();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["enemies"] = enemies;
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTimedFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A whole headless frame: gameplay, physics, animation and the null renderer's scene gathering.
void BM_LevelWithEnemies(benchmark::State& state)
{
    RunCrowd(state, true);
}

// The same frame without any renderer: the cost of the game's own work, physics and animation.
void BM_LevelWithEnemiesNoRenderer(benchmark::State& state)
{
    RunCrowd(state, false);
}

// The crowd sizes of the growth table.
void CrowdSizes(benchmark::internal::Benchmark* bench)
{
    for (int count : {50, 100, 200, 500, 1000, 2000})
        bench->Arg(count);
    bench->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LevelWithEnemies)->Apply(CrowdSizes);
BENCHMARK(BM_LevelWithEnemiesNoRenderer)->Apply(CrowdSizes);

} // namespace

BENCHMARK_MAIN();
