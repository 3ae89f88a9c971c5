// Durable writes and cached reads of the file store, on a fresh file in a temporary folder, and the same
// writes made with SQLite directly.

#include "bench/common/SideBySide.h"
#include "engine/log/Log.h"
#include "engine/store/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

namespace
{

constexpr int kKeyCount = 1000;
constexpr int kWrites = 5000;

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

// The store's table, pragmas and upsert, written against SQLite itself.
class RawStore
{
public:
    explicit RawStore(const std::filesystem::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the raw store");
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        Execute("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY NOT NULL, "
                "CHECK(kind = 2 AND typeof(value) = 'text' OR kind IN (0, 1) AND typeof(value) = 'integer' "
                "AND value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID");
        sqlite3_prepare_v3(m_Db,
                           "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &m_Upsert, nullptr);
    }
    ~RawStore()
    {
        sqlite3_finalize(m_Upsert);
        sqlite3_close(m_Db);
    }
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    bool SetInt(const std::string& key, std::int32_t value)
    {
        sqlite3_bind_text(m_Upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_Upsert, 2, 0);
        sqlite3_bind_int(m_Upsert, 3, value);
        const bool done = sqlite3_step(m_Upsert) == SQLITE_DONE;
        sqlite3_reset(m_Upsert);
        return done;
    }

private:
    void Execute(const char* sql)
    {
        if (sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_Db));
    }

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
};

// `kWrites` writes over the keys into a store of type S on a fresh file already holding every key.
template <class S, class... Args>
double TimeWrites(Args... args)
{
    const std::filesystem::path folder = MakeTempFolder();
    double seconds = 0.0;
    {
        S store(folder / "store.db", args...);
        for (const std::string& key : Keys())
            store.SetInt(key, 0);
        rk::bench::Stopwatch watch;
        for (int i = 0; i < kWrites; ++i)
            benchmark::DoNotOptimize(store.SetInt(Keys()[static_cast<std::size_t>(i % kKeyCount)], i));
        seconds = watch.Seconds();
    }
    std::filesystem::remove_all(folder);
    return seconds;
}

// Per write, in microseconds: the store's durable writes beside SQLite's with the same schema and pragmas.
void BM_WritesBesideRawSqlite(benchmark::State& state)
{
    rk::Log::SetQuiet(true);
    rk::bench::RunSideBySide(
        state, kWrites, 1e6,
        [] { return TimeWrites<rk::SqliteKeyValueStore>(rk::SqliteKeyValueStore::Durability::ProcessCrash); },
        [] { return TimeWrites<RawStore>(); });
}
BENCHMARK(BM_WritesBesideRawSqlite)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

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
