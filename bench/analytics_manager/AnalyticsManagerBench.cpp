// The analytics manager on the frame thread: one game operation becomes every service's event, each written
// to its outbox file before the call returns.

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/AssetPaths.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/StorageManager.h"
#include "game/registration/AllTypes.h"
#include "sdk/core/Managers.h"
#include "services/analytics/AnalyticsServiceHub.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

std::filesystem::path MakeTempFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rk-analytics-manager-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

// The holder with storage and analytics in a world whose services record into a temporary folder.
class ManagerWorld
{
public:
    ManagerWorld() : m_Folder(MakeTempFolder())
    {
        RegisterAllTypes();
        rk::AssetPaths::SetRoot(std::filesystem::path(RK_SOURCE_DIR) / "assets");
        services::AnalyticsServiceConfig config;
        config.folder = m_Folder;
        services::AnalyticsServiceHub::Install(std::make_unique<services::AnalyticsServiceHub>(config));
        m_World.BeginLoadBatch();
        rk::GameObject* holder = m_World.CreateGameObject("Managers");
        auto* managers = holder->AddComponent<QuorvelSDKSlim::Managers>();
        managers->Storage =
            m_World.CreateGameObject("Storage", holder)->AddComponent<QuorvelSDKSlim::StorageManager>();
        analytics =
            m_World.CreateGameObject("Analytics", holder)->AddComponent<QuorvelSDKSlim::AnalyticsManager>();
        managers->Analytics = analytics;
        m_World.EndLoadBatch();
        m_World.RunFrame(0.02f);
    }
    ~ManagerWorld()
    {
        services::AnalyticsServiceHub::Install(nullptr);
        std::filesystem::remove_all(m_Folder);
    }

    QuorvelSDKSlim::AnalyticsManager* analytics = nullptr;

private:
    std::filesystem::path m_Folder;
    rk::World m_World{1};
};

// A level start: an app event, a design event, a progression event and an event-report event with its
// flush request; items are game operations.
void BM_LevelStarted(benchmark::State& state)
{
    rk::Log::SetEnabled(false);
    ManagerWorld world;
    for (auto _ : state)
        world.analytics->LevelStarted();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelStarted)->Iterations(25000)->Unit(benchmark::kMicrosecond);

// An advert outcome with its parameters: one app event and one design event.
void BM_BannerShown(benchmark::State& state)
{
    rk::Log::SetEnabled(false);
    ManagerWorld world;
    for (auto _ : state)
        world.analytics->LogBannerShownSuccess("Bottom");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BannerShown)->Iterations(50000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
