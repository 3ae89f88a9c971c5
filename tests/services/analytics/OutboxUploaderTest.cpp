/*
 * Checks that events recorded in an outbox file reach a ClickHouse table and count once, through
 * crashes, damaged lines, refused batches and servers that are silent or gone. Services record to
 * a file in a temporary folder, and their uploaders ship it in the background, keeping the
 * acknowledged position in a file beside it. The tests therefore wait with WaitUntilShipped before
 * they look at the table, and compare it with the uploader's progress counters and the files on
 * disk. A second service on the same folder plays the part of the next run.
 */
#include "services/analytics/OutboxUploader.h"
#include "services/analytics/AnalyticsServiceHub.h"

#include "ClickHouseServer.h"
#include "SilentCollector.h"
#include "TemporaryFolder.h"
#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

namespace services
{
namespace
{

using namespace std::chrono_literals;
using testing::ClickHouseServer;
using testing::ReadLines;
using testing::SilentCollector;
using testing::TemporaryFolder;

// An upper bound for a slow machine, not an expected duration: the waits are meant to end as soon
// as everything is shipped.
constexpr auto kShipLimit = 20s;

// Quick retries, so an outage in a test costs fractions of a second.
UploadPolicy TestPolicy()
{
    UploadPolicy policy;
    // Small, so that even ten events need more than one batch.
    policy.maxBatchEvents = 7;
    policy.pollInterval = 20ms;
    policy.firstRetryDelay = 20ms;
    policy.maxRetryDelay = 200ms;
    policy.requestTimeout = 2000ms;
    return policy;
}

// The test's own table (its name from the test's), on the process's shared server.
std::string FreshTable(ClickHouseServer& server)
{
    // The test info is null outside a running test, so this must be called from a test's body. The
    // name keeps tests apart that share one server.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string table = std::string("t_") + info->name();
    server.CreateTable(table);
    return table;
}

AnalyticsServiceConfig UploadConfig(const TemporaryFolder& folder, const std::string& endpoint,
                                    const std::string& table)
{
    AnalyticsServiceConfig config;
    config.folder = folder.Path();
    config.endpoint = endpoint;
    config.table = table;
    config.upload = TestPolicy();
    return config;
}

// Levels run from 1 to count, so their sum is known as well: 20 levels add up to 210.
void ReportLevels(EventReportService& service, int count)
{
    for (int level = 1; level <= count; ++level)
        service.ReportEvent("level_start", {{"level", std::int64_t{level}}});
}

// The event ids of every line of an outbox that is an event.
std::set<std::string> RecordedIds(const std::filesystem::path& outbox)
{
    std::set<std::string> ids;
    for (const std::string& line : ReadLines(outbox))
    {
        // With exceptions turned off, a damaged line parses to a discarded value, which is not an
        // object and is passed over.
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.contains("event_id"))
            ids.insert(event["event_id"].get<std::string>());
    }
    return ids;
}

// FINAL makes ClickHouse merge rows with the same sorting key while it reads. Without it a batch
// sent twice could still show as two rows, since the merge in the background happens at no fixed
// time.
long long CountOnce(ClickHouseServer& server, const std::string& table)
{
    return server.QueryNumber("SELECT count() FROM " + table + " FINAL");
}

class OutboxUploaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test's body from running, so the tests need no check of their
        // own.
        if (!ClickHouseServer::IsInstalled())
            GTEST_SKIP() << "clickhouse-server is not installed (scripts/install-deps installs it)";
    }
};

TEST_F(OutboxUploaderTest, EveryRecordedEventArrivesOnceWithItsServiceNameAndLevel)
{
    ClickHouseServer& server = ClickHouseServer::Shared();
    const std::string table = FreshTable(server);
    TemporaryFolder folder;
    AnalyticsServiceHub hub(UploadConfig(folder, server.Endpoint(), table));
    ReportLevels(hub.EventReport(), 20);
    hub.EventReport().SendEventsBuffer();
    hub.DesignEvents().AddProgressionEvent(ProgressionStatus::Complete, "07");

    ASSERT_TRUE(hub.EventReport().Uploader()->WaitUntilShipped(kShipLimit));
    ASSERT_TRUE(hub.DesignEvents().Uploader()->WaitUntilShipped(kShipLimit));
    // 20 level starts, one flush and one progression event make 22.
    EXPECT_EQ(CountOnce(server, table), 22);
    EXPECT_EQ(server.Query("SELECT service, kind, name, level FROM " + table +
                           " FINAL WHERE service = 'design' FORMAT TabSeparated"),
              "design\tprogression\tcomplete\t7\n");
    EXPECT_EQ(server.QueryNumber("SELECT sum(level) FROM " + table + " WHERE name = 'level_start'"), 210);
    // Each service has its own uploader and counter: the design event is not among these 21.
    EXPECT_EQ(hub.EventReport().Uploader()->CurrentProgress().uploaded, 21u);
    // The acknowledged position is a byte offset into the outbox, so with everything shipped it
    // equals the file's size.
    const auto acked = OutboxUploader::ReadAckedPosition(hub.EventReport().Outbox().File());
    EXPECT_EQ(acked, std::filesystem::file_size(hub.EventReport().Outbox().File()));
}

TEST_F(OutboxUploaderTest, ABatchSentAgainAfterACrashCountsOnce)
{
    ClickHouseServer& server = ClickHouseServer::Shared();
    const std::string table = FreshTable(server);
    TemporaryFolder folder;
    const AnalyticsServiceConfig config = UploadConfig(folder, server.Endpoint(), table);
    std::filesystem::path outbox;
    {
        // The block ends the first run before its acknowledgement file is removed; the path is
        // copied out because the service is gone by then.
        EventReportService service(config);
        ReportLevels(service, 10);
        ASSERT_TRUE(service.Uploader()->WaitUntilShipped(kShipLimit));
        outbox = service.Outbox().File();
    }
    // A crash between the insert and storing its acknowledgement: the next run sends everything again.
    std::filesystem::remove(OutboxUploader::AckedFileFor(outbox));
    EventReportService again(config);
    ASSERT_TRUE(again.Uploader()->WaitUntilShipped(kShipLimit));
    // This run's uploader did send all ten again, so the count of 10 below comes from the table
    // and not from a skipped upload.
    EXPECT_EQ(again.Uploader()->CurrentProgress().uploaded, 10u);
    EXPECT_EQ(CountOnce(server, table), 10);
    // Counts distinct ids without FINAL: an event keeps its id when it is sent again, which is
    // what lets the table recognize it.
    EXPECT_EQ(server.QueryNumber("SELECT uniqExact(event_id) FROM " + table), 10);
}

TEST_F(OutboxUploaderTest, DamagedLinesAreSkippedAndNeverUploadedWhileTheLinesAfterThemAre)
{
    ClickHouseServer& server = ClickHouseServer::Shared();
    const std::string table = FreshTable(server);
    TemporaryFolder folder;
    // The first run has an empty endpoint, so its two events are still waiting in the file when
    // the damage is added behind them.
    const AnalyticsServiceConfig config = UploadConfig(folder, {}, table);
    std::filesystem::path outbox;
    {
        EventReportService offline(config);
        ReportLevels(offline, 2);
        outbox = offline.Outbox().File();
    }
    {
        std::ofstream damage(outbox, std::ios::app);
        // Three kinds of damage: text that is not JSON, valid JSON without an event_id, and a line
        // cut off without its newline. The next service has to close that last one before it
        // records, or its first event would be lost with it.
        damage << "not json at all\n"
               << R"({"kind":"event","name":"no id"})" << '\n'
               << R"({"kind":"ev)";
    }
    AnalyticsServiceConfig online = config;
    online.endpoint = server.Endpoint();
    EventReportService service(online);
    ReportLevels(service, 3);
    ASSERT_TRUE(service.Uploader()->WaitUntilShipped(kShipLimit));

    // Two events from before the damage and three from after it.
    EXPECT_EQ(CountOnce(server, table), 5);
    EXPECT_EQ(service.Uploader()->CurrentProgress().skipped, 3u);
    EXPECT_EQ(RecordedIds(outbox).size(), 5u);
}

TEST_F(OutboxUploaderTest, ABatchTheServerRefusesIsSetAsideOnceAndTheQueueMovesOn)
{
    ClickHouseServer& server = ClickHouseServer::Shared();
    // A table without the payload column: every row carries a field the server does not know.
    const std::string table = "t_refusing";
    server.Query("DROP TABLE IF EXISTS " + table);
    server.Query("CREATE TABLE " + table +
                 " (event_id String) ENGINE = ReplacingMergeTree() ORDER BY event_id");
    TemporaryFolder folder;
    AnalyticsServiceConfig config = UploadConfig(folder, server.Endpoint(), table);
    EventReportService service(config);
    ReportLevels(service, 10);
    ASSERT_TRUE(service.Uploader()->WaitUntilShipped(kShipLimit));

    const OutboxUploader::Progress progress = service.Uploader()->CurrentProgress();
    // Ten events exceed the batch limit of 7, so this covers at least two refused batches: the
    // first must not block the rest.
    EXPECT_EQ(progress.setAside, 10u);
    EXPECT_EQ(progress.uploaded, 0u);
    // A refusal is final, unlike an outage, so the batch is not tried again.
    EXPECT_EQ(progress.retries, 0u);
    const auto setAside = ReadLines(OutboxUploader::RejectedFileFor(service.Outbox().File()));
    // The rejected file holds the same lines in the same order, so nothing is lost and nothing is
    // set aside twice.
    EXPECT_EQ(setAside, ReadLines(service.Outbox().File()));
    EXPECT_EQ(server.QueryNumber("SELECT count() FROM " + table), 0);
}

TEST_F(OutboxUploaderTest, EventsRecordedWhileTheCollectorIsSilentAreShippedByTheNextRun)
{
    ClickHouseServer& server = ClickHouseServer::Shared();
    const std::string table = FreshTable(server);
    TemporaryFolder folder;
    SilentCollector silent;
    AnalyticsServiceConfig config = UploadConfig(folder, silent.Endpoint(), table);
    // Short, so the unanswered insert times out and the first retry comes soon.
    config.upload.requestTimeout = 300ms;
    {
        EventReportService service(config);
        ReportLevels(service, 12);
        EXPECT_EQ(service.Outbox().RecordedLines().size(), 12u);
        // A retry follows an insert that timed out unanswered; until then nothing can have shipped.
        EXPECT_TRUE(app_test::WaitUntil([&] { return service.Uploader()->CurrentProgress().retries > 0; },
                                        kShipLimit));
        // A wait of zero only asks for the present state.
        EXPECT_FALSE(service.Uploader()->WaitUntilShipped(0ms));
        EXPECT_EQ(service.Uploader()->CurrentProgress().uploaded, 0u);
    }
    // Same folder, new endpoint: the next run takes up the twelve events from the file.
    config.endpoint = server.Endpoint();
    EventReportService next(config);
    ASSERT_TRUE(next.Uploader()->WaitUntilShipped(kShipLimit));
    EXPECT_EQ(CountOnce(server, table), 12);
}

TEST_F(OutboxUploaderTest, AStopIsNotHeldUpByACollectorThatNeverAnswers)
{
    TemporaryFolder folder;
    SilentCollector silent;
    AnalyticsServiceConfig config = UploadConfig(folder, silent.Endpoint(), "t_unused");
    // The request may take 30 seconds but the drain only 200 ms, so a stop that waited for the
    // request would miss the 10 second bound by far.
    config.upload.requestTimeout = 30s;
    config.upload.drainOnStop = 200ms;
    // Held by pointer so that reset() runs the destructor at a chosen moment and its time can be
    // measured.
    auto service = std::make_unique<EventReportService>(config);
    ReportLevels(*service, 3);
    service->SendEventsBuffer();
    std::this_thread::sleep_for(100ms); // the insert is on its way and waits for an answer
    const auto start = std::chrono::steady_clock::now();
    service.reset();
    // Far below the request's own time-out: the wait was given up at the end of the drain time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    // Three level starts and the flush: giving up the upload leaves the outbox whole.
    EXPECT_EQ(ReadLines(EventOutbox::FileFor(folder.Path(), "event-report")).size(), 4u);
}

TEST_F(OutboxUploaderTest, AServerStoppedMidRunAndStartedAgainLosesNothing)
{
    ClickHouseServer server; // its own: this test takes it away
    const std::string table = "t_restarted";
    server.CreateTable(table);
    TemporaryFolder folder;
    AnalyticsServiceHub hub(UploadConfig(folder, server.Endpoint(), table));
    ReportLevels(hub.EventReport(), 10);
    // Ships the first ten before the server goes, so the events recorded after it are the ones the
    // outage holds back.
    ASSERT_TRUE(hub.EventReport().Uploader()->WaitUntilShipped(kShipLimit));

    server.Stop();
    ReportLevels(hub.EventReport(), 15);
    hub.DesignEvents().AddDesignEvent("LevelStarted:LevelId:01", 0.f);
    // Runs into its time limit while the server is away, which also leaves time for failed
    // attempts.
    EXPECT_FALSE(hub.EventReport().Uploader()->WaitUntilShipped(300ms));
    server.Start();

    ASSERT_TRUE(hub.EventReport().Uploader()->WaitUntilShipped(kShipLimit));
    ASSERT_TRUE(hub.DesignEvents().Uploader()->WaitUntilShipped(kShipLimit));
    // 10 events before the stop, 15 during it and one design event make 26.
    EXPECT_EQ(CountOnce(server, table), 26);
    EXPECT_GT(hub.EventReport().Uploader()->CurrentProgress().retries, 0u);
}

} // namespace
} // namespace services
