// The game killed with SIGKILL at random moments while it uploads to a real ClickHouse, then started
// again: every recorded event reaches the table, and none counts twice.
// RK_ANALYTICS_SOAK_KILLS=50 runs the long version (the default keeps CI short).

#include "services/analytics/AnalyticsServiceConfig.h"
#include "services/analytics/EventOutbox.h"
#include "services/analytics/OutboxUploader.h"

#include "ClickHouseServer.h"
#include "TemporaryFolder.h"
#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace services
{
namespace
{

using namespace std::chrono_literals;
using testing::ClickHouseServer;
using testing::ReadLines;
using testing::TemporaryFolder;

constexpr const char* kServices[] = {"design", "app-events", "attribution", "event-report"};

int KillCount()
{
    const char* text = std::getenv("RK_ANALYTICS_SOAK_KILLS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 5;
}

// Every event id recorded in the data folder's outboxes; counts damaged lines in `damaged`.
std::multiset<std::string> RecordedIds(const std::filesystem::path& analytics, int& damaged)
{
    std::multiset<std::string> ids;
    for (const char* service : kServices)
        for (const std::string& line : ReadLines(EventOutbox::FileFor(analytics, service)))
        {
            const auto event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event.contains("event_id"))
                ids.insert(event["event_id"].get<std::string>());
            else
                ++damaged;
        }
    return ids;
}

std::multiset<std::string> StoredIds(ClickHouseServer& server, const std::string& table)
{
    std::istringstream rows(server.Query("SELECT event_id FROM " + table + " FINAL FORMAT TabSeparated"));
    std::multiset<std::string> ids;
    for (std::string id; std::getline(rows, id);)
        ids.insert(id);
    return ids;
}

// A headless bot run in `folder` uploading to `server`.
std::string RunArguments(const TemporaryFolder& folder, const ClickHouseServer& server)
{
    return "--headless --autoplay --data-dir " + folder.Path().string() + " --analytics-endpoint " +
           server.Endpoint();
}

// Ships what the runs left unshipped, as a player's next launch would, then compares the outboxes with
// the table: the same event ids, each once.
void ExpectEveryRecordedEventStoredOnce(ClickHouseServer& server, const std::string& table,
                                        const std::filesystem::path& analytics, int kills)
{
    for (const char* service : kServices)
    {
        OutboxUploader next(service, EventOutbox::FileFor(analytics, service), server.Endpoint(), table, {});
        ASSERT_TRUE(next.WaitUntilShipped(60s)) << service;
    }
    int damaged = 0;
    const std::multiset<std::string> recorded = RecordedIds(analytics, damaged);
    const std::multiset<std::string> stored = StoredIds(server, table);
    std::cout << kills << " kills: " << recorded.size() << " events recorded, " << stored.size()
              << " in the table once each, " << server.QueryNumber("SELECT count() FROM " + table)
              << " rows before merging, " << damaged << " damaged lines\n";
    ASSERT_FALSE(recorded.empty()) << "the game recorded no analytics event";
    EXPECT_EQ(std::set<std::string>(recorded.begin(), recorded.end()).size(), recorded.size())
        << "an event id was recorded twice";
    EXPECT_EQ(stored, recorded) << damaged << " damaged lines";
    EXPECT_EQ(server.QueryNumber("SELECT count() FROM " + table + " FINAL"),
              static_cast<long long>(recorded.size()));
}

TEST(GameKillSoakTest, KilledRunsLoseNoRecordedEventAndCountNoneTwice)
{
    if (!ClickHouseServer::IsInstalled())
        GTEST_SKIP() << "clickhouse-server is not installed";
    ClickHouseServer& server = ClickHouseServer::Shared();
    const std::string table = AnalyticsServiceConfig{}.table;
    server.CreateTable(table);
    TemporaryFolder folder;
    const std::string run = RunArguments(folder, server);

    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> lifetime(150, 2500);
    const int kills = KillCount();
    for (int i = 0; i < kills; ++i)
    {
        app_test::RelaykickProcess game(run + " --levels 1000 --seed " + std::to_string(i));
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetime(random)));
        game.Signal(SIGKILL);
        ASSERT_TRUE(game.Wait(10s)) << "kill " << i;
    }
    const app_test::RunResult last = app_test::RunGame(run + " --levels 2 --seed 99");
    ASSERT_EQ(last.exitCode, 0) << last.output;

    ExpectEveryRecordedEventStoredOnce(server, table, folder.Path() / "analytics", kills);
    // The table holds the levels' events, not only those of the launches.
    EXPECT_GT(server.QueryNumber("SELECT count() FROM " + table + " FINAL WHERE name = 'level_start'"), 0);
}

TEST(GameKillSoakTest, AServerStoppedMidRunAndStartedAgainLosesNothing)
{
    if (!ClickHouseServer::IsInstalled())
        GTEST_SKIP() << "clickhouse-server is not installed";
    ClickHouseServer server; // its own: this test takes it away
    const std::string table = AnalyticsServiceConfig{}.table;
    server.CreateTable(table);
    TemporaryFolder folder;
    app_test::RelaykickProcess game(RunArguments(folder, server) + " --levels 15 --seed 5");
    // The server goes once the run's uploads arrive and comes back once an upload has failed without it,
    // however fast the machine plays.
    ASSERT_TRUE(
        app_test::WaitUntil([&] { return server.QueryNumber("SELECT count() FROM " + table) > 0; }, 60s))
        << "no upload arrived";
    server.Stop();
    ASSERT_TRUE(game.WaitForOutput("upload failed", 60s)) << "no upload was tried while the server was away";
    server.Start();
    const std::optional<app_test::RunResult> result = game.Wait(120s);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->exitCode, 0) << result->output;
    ExpectEveryRecordedEventStoredOnce(server, table, folder.Path() / "analytics", 0);
}

} // namespace
} // namespace services
