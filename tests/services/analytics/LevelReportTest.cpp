/*
 * Checks the per-level counts of starts, wins and losses, and the three ways to fill a
 * LevelReport: line by line, from an outbox file, and from a ClickHouse table. Play produces
 * events through a real EventReportService, and ExpectOutcomes compares one level's counts with
 * the numbers played. The ClickHouse test also sends one player's events twice, to show that the
 * report counts events and not rows.
 */
#include "services/analytics/LevelReport.h"
#include "services/analytics/AnalyticsServiceHub.h"

#include "ClickHouseServer.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace services
{
namespace
{

using testing::ClickHouseServer;
using testing::TemporaryFolder;

// Records `starts` starts of `level`, of which `wins` won and `losses` lost.
void Play(EventReportService& service, std::int64_t level, int starts, int wins, int losses)
{
    // All starts are recorded before any finish, so the counts must not depend on a finish
    // following its own start. Wins and losses may add up to less than the starts.
    for (int i = 0; i < starts; ++i)
        service.ReportEvent("level_start", {{"level", level}});
    for (int i = 0; i < wins; ++i)
        service.ReportEvent("level_finish", {{"level", level}, {"result", std::string("win")}});
    for (int i = 0; i < losses; ++i)
        service.ReportEvent("level_finish", {{"level", level}, {"result", std::string("lose")}});
}

// The ASSERT guards the at() below, which would throw for an absent level. It leaves only this
// helper, so the calling test goes on to its next check.
void ExpectOutcomes(const LevelReport& report, std::int64_t level, std::uint64_t starts, std::uint64_t wins,
                    std::uint64_t losses)
{
    ASSERT_TRUE(report.Levels().count(level)) << "level " << level;
    const LevelOutcomes& outcomes = report.Levels().at(level);
    EXPECT_EQ(outcomes.starts, starts) << "level " << level;
    EXPECT_EQ(outcomes.completions, wins) << "level " << level;
    EXPECT_EQ(outcomes.failures, losses) << "level " << level;
}

TEST(LevelReportTest, CountsStartsWinsAndLossesPerLevelAndIgnoresOtherEvents)
{
    LevelReport report;
    // Seven of the nine lines are whole events, of which four count towards a level. The ad event
    // carries a "result" as well, so the event's name has to decide, not the field.
    const char* lines[] = {
        R"({"kind":"event","name":"level_start","params":{"level":2}})",
        R"({"kind":"event","name":"level_finish","params":{"level":2,"result":"win"}})",
        R"({"kind":"event","name":"level_start","params":{"level":1}})",
        R"({"kind":"event","name":"level_finish","params":{"level":1,"result":"lose"}})",
        R"({"kind":"event","name":"rate_us","params":{"level":1,"rate_result":4}})",
        R"({"kind":"event","name":"video_ads_watch","params":{"level":1,"result":"watched"}})",
        R"({"kind":"flush"})",
        R"({"kind":"event","name":"level_sta)",
        "",
    };
    int accepted = 0;
    for (const char* line : lines)
        accepted += report.AddLine(line);
    // An event the report has no use for is still accepted; only the cut-off line and the empty
    // one are skipped.
    EXPECT_EQ(accepted, 7);
    EXPECT_EQ(report.SkippedLines(), 2u);
    ASSERT_EQ(report.Levels().size(), 2u);
    ExpectOutcomes(report, 1, 1, 0, 1);
    ExpectOutcomes(report, 2, 1, 1, 0);
    // Level 2 came first in the input, so this shows that the levels are kept in ascending order.
    EXPECT_EQ(report.Levels().begin()->first, 1);
}

struct RateCase
{
    // Filled in the order starts, completions, failures.
    LevelOutcomes outcomes;
    double rate;
};

class CompletionRateTest : public ::testing::TestWithParam<RateCase>
{
};

TEST_P(CompletionRateTest, IsCompletionsPerStart)
{
    EXPECT_DOUBLE_EQ(GetParam().outcomes.CompletionRate(), GetParam().rate);
}

// No starts gives a rate of 0 instead of a division by zero. In {5, 2, 1} two attempts were left
// unfinished, and the rate is 2 / 5 = 0.4, not 2 / 3, because unfinished starts count.
INSTANTIATE_TEST_SUITE_P(Rates, CompletionRateTest,
                         ::testing::Values(RateCase{{0, 0, 0}, 0.0}, RateCase{{4, 1, 3}, 0.25},
                                           RateCase{{3, 3, 0}, 1.0}, RateCase{{5, 2, 1}, 0.4}));

TEST(LevelReportTest, TheTableHasOneRowPerLevelWithTheRateInPercent)
{
    LevelReport report;
    report.Add(1, "start", 4);
    report.Add(1, "win", 1);
    report.Add(1, "lose", 3);
    report.Add(10, "start", 2);
    const std::string table = report.Table();
    EXPECT_NE(table.find("completion rate"), std::string::npos);
    // One win in 4 starts makes 25.0%. The spaces are part of the check, so a change of column
    // width must be made here too.
    EXPECT_NE(table.find("     1         4           1         3            25.0%"), std::string::npos)
        << table;
    EXPECT_NE(table.find("    10         2           0         0             0.0%"), std::string::npos)
        << table;
}

TEST(LevelReportTest, ReadsAnOutboxAndTellsItsProgressToTheEnd)
{
    TemporaryFolder folder;
    AnalyticsServiceConfig config;
    config.folder = folder.Path();
    {
        // The service is closed at the end of this block, before the file is read. It has recorded
        // 10000 events for level 1 and 4000 for level 2, enough for the reader to tell its
        // progress more than once.
        EventReportService service(config);
        Play(service, 1, 5000, 3000, 2000);
        Play(service, 2, 2000, 500, 1500);
    }
    std::uint64_t lastDone = 0;
    std::uint64_t total = 0;
    int calls = 0;
    const auto report = LevelReport::FromOutbox(EventOutbox::FileFor(folder.Path(), "event-report"),
                                                [&](std::uint64_t done, std::uint64_t all)
                                                {
                                                    // Progress may stand still but must not go back, and
                                                    // the last call has to reach the total.
                                                    EXPECT_GE(done, lastDone);
                                                    lastDone = done;
                                                    total = all;
                                                    ++calls;
                                                });
    ASSERT_TRUE(report);
    ExpectOutcomes(*report, 1, 5000, 3000, 2000);
    ExpectOutcomes(*report, 2, 2000, 500, 1500);
    EXPECT_GT(calls, 1);
    EXPECT_EQ(lastDone, total);
    // A missing file gives no report at all, which differs from a report without levels.
    EXPECT_FALSE(LevelReport::FromOutbox(folder.Path() / "missing.jsonl"));
}

TEST(LevelReportTest, EveryPlayersEventsInTheColumnStoreCountOnceEach)
{
    if (!ClickHouseServer::IsInstalled())
        GTEST_SKIP() << "clickhouse-server is not installed";
    ClickHouseServer& server = ClickHouseServer::Shared();
    server.CreateTable("t_report");
    TemporaryFolder first;
    TemporaryFolder second;
    // Each player has an own folder but shares the table, so the report has to add up both: level
    // 1 gets 2 + 2 starts, level 3 gets 1 + 1.
    for (const TemporaryFolder* player : {&first, &second})
    {
        AnalyticsServiceConfig config;
        config.folder = player->Path();
        config.endpoint = server.Endpoint();
        config.table = "t_report";
        config.upload.pollInterval = std::chrono::milliseconds(20);
        EventReportService service(config);
        Play(service, 1, 2, 1, 1);
        Play(service, 3, 1, 1, 0);
        service.ReportEvent("video_ads_watch",
                            {{"level", std::int64_t{1}}, {"result", std::string("watched")}});
        // Waits inside the loop, while the player's service still exists.
        ASSERT_TRUE(service.Uploader()->WaitUntilShipped(std::chrono::seconds(20)));
    }
    // The same batch again (a crash before its acknowledgement was stored) changes nothing.
    std::filesystem::remove(OutboxUploader::AckedFileFor(EventOutbox::FileFor(first.Path(), "event-report")));
    {
        AnalyticsServiceConfig config;
        config.folder = first.Path();
        config.endpoint = server.Endpoint();
        config.table = "t_report";
        EventReportService resend(config);
        ASSERT_TRUE(resend.Uploader()->WaitUntilShipped(std::chrono::seconds(20)));
    }
    std::string error;
    const auto report = LevelReport::FromClickHouse(server.Endpoint(), "t_report", error);
    ASSERT_TRUE(report) << error;
    ASSERT_EQ(report->Levels().size(), 2u);
    // Both players together, with the first player's repeated batch not counted: 4 starts, 2 wins
    // and 2 losses.
    ExpectOutcomes(*report, 1, 4, 2, 2);
    ExpectOutcomes(*report, 3, 2, 2, 0);
    // A failed query returns no report and puts a text in error that names the table.
    EXPECT_FALSE(LevelReport::FromClickHouse(server.Endpoint(), "t_missing", error));
    EXPECT_NE(error.find("t_missing"), std::string::npos) << error;
}

} // namespace
} // namespace services
