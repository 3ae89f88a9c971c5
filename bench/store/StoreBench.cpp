// Durable writes and cached reads of the file store, on a fresh file in a temporary folder.

#include "engine/log/Log.h"
#include "engine/store/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

namespace
{

constexpr int kKeyCount = 1000;

// Keys as a game would use them, built once so the loops measure the store, not string building.
const std::vector<std::string>& Keys()
{
    static const std::vector<std::string> keys = []
    {
        std::vector<std::string> made;
        for (int i = 0; i < kKeyCount; ++i)
            made.push_back("Key_" + std::to_string(i));
        return made;
    }();
    return keys;
}

std::filesystem::path MakeTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rk-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

// A store on a fresh file for one benchmark run, removed afterwards.
struct BenchStore
{
    explicit BenchStore(rk::SqliteKeyValueStore::Durability durability)
        : folder(MakeTempFolder()), store(folder / "store.db", durability)
    {
        for (const std::string& key : Keys())
            store.SetInt(key, 0);
    }
    ~BenchStore() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    rk::SqliteKeyValueStore store;
};

void DurableWrites(benchmark::State& state, rk::SqliteKeyValueStore::Durability durability)
{
    rk::Log::SetQuiet(true);
    BenchStore bench(durability);
    std::int32_t value = 0;
    for (auto _ : state)
    {
        const bool stored = bench.store.SetInt(Keys()[value % kKeyCount], value);
        benchmark::DoNotOptimize(stored);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
// Real time: a write's cost is mostly the kernel's, which CPU time would hide.
BENCHMARK_CAPTURE(DurableWrites, ProcessCrash, rk::SqliteKeyValueStore::Durability::ProcessCrash)
    ->UseRealTime();
BENCHMARK_CAPTURE(DurableWrites, PowerLoss, rk::SqliteKeyValueStore::Durability::PowerLoss)->UseRealTime();

void IntReads(benchmark::State& state)
{
    rk::Log::SetQuiet(true);
    BenchStore bench(rk::SqliteKeyValueStore::Durability::ProcessCrash);
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bench.store.GetInt(Keys()[next], -1));
        next = (next + 1) % kKeyCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IntReads);

void StringReads(benchmark::State& state)
{
    rk::Log::SetQuiet(true);
    BenchStore bench(rk::SqliteKeyValueStore::Durability::ProcessCrash);
    bench.store.SetString("RateUsLevelsBlackList", "3,7,12,20");
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store.GetString("RateUsLevelsBlackList"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StringReads);

} // namespace

BENCHMARK_MAIN();
