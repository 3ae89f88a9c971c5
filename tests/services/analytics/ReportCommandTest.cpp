/*
 * Runs the game's report command as a separate process and checks its exit code, its printed table
 * and the chart it writes. The tests first record a fixed set of plays through EventReportService,
 * either into a folder or on to a ClickHouse table, then point the command at that source. The
 * expected rows therefore follow directly from the events in RecordPlay, and a change there must
 * be carried into the row texts.
 */
#include "services/analytics/EventReportService.h"

#include "ClickHouseServer.h"
#include "TemporaryFolder.h"
#include "engine/render/Image.h"
#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>

namespace services
{
namespace
{

using testing::TemporaryFolder;

// One player's records in `folder`: level 1 started three times, won once and lost twice; level 2 won.
void RecordPlay(const AnalyticsServiceConfig& config)
{
    // The service is local to this function, so it is already destroyed when the caller starts the
    // command that reads the records.
    EventReportService service(config);
    for (int i = 0; i < 3; ++i)
        service.ReportEvent("level_start", {{"level", std::int64_t{1}}});
    service.ReportEvent("level_finish", {{"level", std::int64_t{1}}, {"result", std::string("win")}});
    service.ReportEvent("level_finish", {{"level", std::int64_t{1}}, {"result", std::string("lose")}});
    service.ReportEvent("level_finish", {{"level", std::int64_t{1}}, {"result", std::string("lose")}});
    service.ReportEvent("level_start", {{"level", std::int64_t{2}}});
    service.ReportEvent("level_finish", {{"level", std::int64_t{2}}, {"result", std::string("win")}});
    // Without an endpoint there is no uploader and nothing to wait for. With one, the rows must
    // have reached the server before the command queries it. A failed ASSERT leaves only this
    // function; the calling test goes on.
    if (service.Uploader())
    {
        ASSERT_TRUE(service.Uploader()->WaitUntilShipped(std::chrono::seconds(20)));
    }
}

// Level, starts, wins, losses and win rate: 1 win against 3 starts gives 33.3%. The rows are
// searched for as exact text, so the column padding counts too.
constexpr const char* kLevelOneRow = "     1         3           1         2            33.3%";
constexpr const char* kLevelTwoRow = "     2         1           1         0           100.0%";

TEST(ReportCommandTest, PrintsOnePlayersCountsAndWritesTheChart)
{
    TemporaryFolder folder;
    AnalyticsServiceConfig config;
    // The records go in the "analytics" folder while --data-dir names its parent, so the command
    // has to add that part of the path itself.
    config.folder = folder.Path() / "analytics";
    RecordPlay(config);
    const std::string chart = (folder.Path() / "chart.png").string();
    const app_test::RunResult run =
        app_test::RunGame("report --data-dir " + folder.Path().string() + " --chart " + chart);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(kLevelOneRow), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(kLevelTwoRow), std::string::npos) << run.output;
    const auto image = rk::Image::Load(chart);
    ASSERT_TRUE(image);
    EXPECT_GE(image->Width(), 720);
}

TEST(ReportCommandTest, TheChartGoesBesideTheRecordsByDefault)
{
    TemporaryFolder folder;
    AnalyticsServiceConfig config;
    config.folder = folder.Path() / "analytics";
    RecordPlay(config);
    const app_test::RunResult run = app_test::RunGame("report --data-dir " + folder.Path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "analytics" / "report.png"));
}

struct BadCall
{
    std::string arguments;
    std::string says;
};

class ReportCommandRefusalTest : public ::testing::TestWithParam<BadCall>
{
};

// A refusal needs both a non-zero exit code and its reason somewhere in the output; the rest of
// the wording is left free.
TEST_P(ReportCommandRefusalTest, EndsNonZeroWithOneLineSayingWhy)
{
    const app_test::RunResult run = app_test::RunGame(GetParam().arguments);
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

// The four calls cover a folder that does not exist, two sources that exclude each other, an
// endpoint that cannot be reached, and an option the command refuses.
INSTANTIATE_TEST_SUITE_P(
    Calls, ReportCommandRefusalTest,
    ::testing::Values(BadCall{"report --data-dir /nonexistent/rk-report", "no analytics records"},
                      BadCall{"report --data-dir /tmp --analytics-endpoint http://127.0.0.1:1", "excludes"},
                      BadCall{"report --analytics-endpoint http://127.0.0.1:1 --chart /tmp/rk-never.png",
                              "could not be asked"},
                      BadCall{"report --levels 3", "levels"}));

TEST(ReportCommandTest, CountsEveryPlayersEventsInClickHouse)
{
    if (!testing::ClickHouseServer::IsInstalled())
        GTEST_SKIP() << "clickhouse-server is not installed";
    testing::ClickHouseServer& server = testing::ClickHouseServer::Shared();
    // The server is shared, so this test keeps its rows in a table of its own name; other rows in
    // it would change the sums below.
    server.CreateTable("t_command");
    TemporaryFolder first;
    TemporaryFolder second;
    // Two folders stand for two players who send to the same table.
    for (const TemporaryFolder* player : {&first, &second})
    {
        AnalyticsServiceConfig config;
        config.folder = player->Path();
        config.endpoint = server.Endpoint();
        config.table = "t_command";
        RecordPlay(config);
    }
    const std::string chart = (first.Path() / "all.png").string();
    const app_test::RunResult run = app_test::RunGame("report --analytics-endpoint " + server.Endpoint() +
                                                      " --table t_command --chart " + chart);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Both players' counts are added: 3 + 3 starts, 1 + 1 wins and 2 + 2 losses. The rate stays at
    // 33.3% because wins and starts double together.
    EXPECT_NE(run.output.find("     1         6           2         4            33.3%"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("     2         2           2         0           100.0%"), std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(chart));
}

} // namespace
} // namespace services
