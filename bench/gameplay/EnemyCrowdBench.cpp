// Frame cost of a level played by the bot among a crowd of enemies, headless.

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
#include "game/core/GameManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/EnemyController.h"
#include "game/registration/AllTypes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{

// Enemies on both sides of the pass line, the same ones in every crowd: they turn and run at the ball
// as it passes, as a level's own enemies do. Every crowd size holds them all, so the play is the same.
constexpr int kNearEnemies = 48;
// The others stand in a block beside the street, beyond reach of the ball's path: idle and animated,
// as the enemies further down a level wait.
constexpr float kFarOffset = 24.f;
constexpr int kFarColumns = 25;
// Distance between neighbours, sideways and along the street.
constexpr float kSideSpacing = 2.f;
constexpr float kRowSpacing = 2.5f;

// Where the crowd's `index`-th enemy stands; sides alternate.
glm::vec3 CrowdSpot(int index)
{
    const float side = index % 2 ? 1.f : -1.f;
    const int pair = index / 2;
    if (index < kNearEnemies)
        return {side * (4.5f + kSideSpacing * static_cast<float>(pair % 2)), 0.f,
                4.f + kRowSpacing * static_cast<float>(pair / 2)};
    const int far = pair - kNearEnemies / 2;
    return {side * (kFarOffset + kSideSpacing * static_cast<float>(far % kFarColumns)), 0.f,
            kRowSpacing * static_cast<float>(far / kFarColumns)};
}

bool IsPlaying()
{
    return QuorvelSDKSlim::GameManager::Instance()->GameState ==
           QuorvelSDKSlim::GameManagerV1::eGameState::Playing;
}

// The game scene at level 3 with `count` extra enemies, played by the bot.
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
            rk::Instantiate(*enemy, crowd->transform())->transform()->SetPosition(CrowdSpot(i));
        bot = std::make_unique<AutoplayBot>(*pointer, 0);
    }

    void Frame()
    {
        bot->Tick();
        world.RunFrame(1.f / 60.f);
    }

    // Enemies that have run at the ball so far.
    int Chasers()
    {
        int chasers = 0;
        for (const EnemyController* enemy : world.FindObjectsOfType<EnemyController>())
            chasers += enemy->m_IsChasing ? 1 : 0;
        return chasers;
    }

    // Where the chasers stand now, in scene order.
    std::vector<glm::vec3> ChaserSpots()
    {
        std::vector<glm::vec3> spots;
        for (const EnemyController* enemy : world.FindObjectsOfType<EnemyController>())
            if (enemy->m_IsChasing)
                spots.push_back(enemy->transform()->position());
        return spots;
    }

    // Meshes the last frame handed to the renderer; none without one.
    double MeshesGathered()
    {
        rk::RenderSystem* system = world.GetSystem<rk::RenderSystem>();
        return system ? system->Renderer().LastFrameStats().meshes : 0.0;
    }

    // Where the ball is.
    glm::vec3 Ball() const { return BallManager::Instance()->transform()->position(); }

    rk::World world{1};
    rk::ScriptedPointer* pointer = nullptr;
    std::unique_ptr<AutoplayBot> bot;
};

// The splash, the bot's visit to the settings and its look at the welcome screen fit well within this.
constexpr int kMostFramesToStart = 1200;
// Play before the timed stretch: the kicker's first look and aim.
constexpr int kWarmUpFrames = 30;
// The timed stretch: the kick and the passes after it, with the enemies beside the pass line running
// at the ball; the level is still being played at its end.
constexpr int kTimedFrames = 300;

// A fingerprint of points, exact to the bit, exactly representable in a counter: equal play gives equal
// prints whatever the crowd's size or the renderer.
double Fingerprint(const std::vector<glm::vec3>& points)
{
    std::uint32_t hash = 2166136261u;
    for (const glm::vec3& point : points)
    {
        unsigned char bytes[sizeof(glm::vec3)];
        std::memcpy(bytes, &point, sizeof(bytes));
        for (const unsigned char byte : bytes)
            hash = (hash ^ byte) * 16777619u;
    }
    return static_cast<double>(hash);
}

// Frames until the level is being played; false if it never starts.
bool PlayUntilStarted(CrowdScene& scene)
{
    for (int i = 0; i < kMostFramesToStart && !IsPlaying(); ++i)
        scene.Frame();
    return IsPlaying();
}

// A fixed stretch of play from a fresh scene: the level starts untimed, then `kTimedFrames` frames of
// play are timed; the figure is per frame. The counters show the work was the same at every size.
void RunCrowd(benchmark::State& state, bool withRenderer)
{
    RegisterAllTypes();
    double enemies = 0.0;
    double meshes = 0.0;
    double chasers = 0.0;
    double playing = 0.0;
    double ballPrint = 0.0;
    double chaserPrint = 0.0;
    std::vector<glm::vec3> ballPath;
    ballPath.reserve(kTimedFrames);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<CrowdScene>(static_cast<int>(state.range(0)), withRenderer);
        if (!PlayUntilStarted(*scene))
        {
            state.SkipWithError("the level never started");
            break;
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            scene->Frame();
        enemies = static_cast<double>(scene->world.FindObjectsOfType<EnemyController>().size());
        ballPath.clear();
        meshes = 0.0;
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i)
        {
            scene->Frame();
            ballPath.push_back(scene->Ball());
            meshes += scene->MeshesGathered() / kTimedFrames;
        }
        state.PauseTiming();
        chasers = scene->Chasers();
        ballPrint = Fingerprint(ballPath);
        chaserPrint = Fingerprint(scene->ChaserSpots());
        playing = IsPlaying() ? 1.0 : 0.0;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["enemies"] = enemies;
    state.counters["chasers"] = chasers;
    state.counters["meshes_gathered"] = meshes;
    state.counters["still_playing"] = playing;
    state.counters["ball_path"] = ballPrint;
    state.counters["chaser_spots"] = chaserPrint;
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
