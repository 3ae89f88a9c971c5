// Recording analytics events on the frame thread: each event is written to its outbox before the call
// returns, with and without an uploader shipping the file to a collector on its own thread.

#include "engine/log/Log.h"
#include "services/analytics/AnalyticsServiceHub.h"
#include "tests/services/analytics/SilentCollector.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{

constexpr int kEvents = 100000;

std::filesystem::path MakeTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-analytics-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

// The event mix of a level: an app event with six parameters, a design event, a progression event and an
// event-report event; one iteration records four events.
void RecordLevelEvents(services::AnalyticsServiceHub& hub, std::int64_t level)
{
    hub.AppEvents().LogAppEvent("LevelStarted", std::nullopt,
                                {{"LevelId", std::string("01")},
                                 {"CurrentScore", std::int64_t{0}},
                                 {"HighScore", std::int64_t{12}},
                                 {"CurrentLevel", level},
                                 {"HighScoreLevel", level},
                                 {"CurrentLevelAttempts", std::int64_t{1}}});
    hub.DesignEvents().AddDesignEvent("LevelStarted:LevelId:01", 0.f);
    hub.DesignEvents().AddProgressionEvent(services::ProgressionStatus::Start, "01");
    hub.EventReport().ReportEvent("level_start", {{"level", level}});
}

void RunRecording(benchmark::State& state, const std::string& endpoint)
{
    rk::Log::SetQuiet(true);
    const std::filesystem::path folder = MakeTempFolder();
    {
        services::AnalyticsServiceConfig config;
        config.folder = folder;
        config.endpoint = endpoint;
        config.upload.drainOnStop = std::chrono::milliseconds(0);
        services::AnalyticsServiceHub hub(config);
        std::int64_t level = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
            RecordLevelEvents(hub, ++level % 100);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        const auto events = static_cast<double>(state.iterations() * 4);
        state.SetItemsProcessed(state.iterations() * 4);
        // The cost the frame thread pays per recorded event.
        state.counters["us_per_event"] = spent.count() / events;
    }
    std::filesystem::remove_all(folder);
}

void BM_RecordEvents_LocalOutbox(benchmark::State& state)
{
    RunRecording(state, {});
}

void BM_RecordEvents_WhileUploadingToASilentCollector(benchmark::State& state)
{
    // The uploader keeps retrying on its thread: the worst case for the frame thread beside it.
    services::testing::SilentCollector collector;
    RunRecording(state, collector.Endpoint());
}

} // namespace

// 25,000 iterations of four events: 100,000 events per run.
BENCHMARK(BM_RecordEvents_LocalOutbox)->Iterations(kEvents / 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordEvents_WhileUploadingToASilentCollector)
    ->Iterations(kEvents / 4)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
