#include "services/analytics/ClickHouseHttp.h"
#include "services/analytics/EventReportService.h"
#include "services/analytics/OutboxUploader.h"
#include "services/http/CurlLibrary.h"
#include "tests/engine/platform/ScopedTableNames.h"

#include "TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace services
{
namespace
{

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kAbsent = "librk-never-installed.so.4";
// Nothing listens here; with curl missing nothing is even tried.
constexpr const char* kNowhere = "http://127.0.0.1:9";

TEST(MissingCurlTest, ARequestIsUnansweredWithTheReasonAndTheNextOneLoadsCurlAgain)
{
    ClickHouseHttp http(kNowhere, 500ms);
    {
        rk::test::ScopedTableNames missing(CurlLibrary::Shared(), {kAbsent});
        const ClickHouseHttp::Answer answer = http.InsertJsonEachRow("events", R"({"a":1})");
        EXPECT_EQ(answer.status, 0);
        EXPECT_FALSE(answer.Ok());
        EXPECT_FALSE(answer.Refused()) << "a missing library is an outage, not a refusal";
        EXPECT_THAT(answer.body, HasSubstr("cannot open " + std::string(kAbsent)));
    }
    // Curl is there again: the request reaches the transport, which finds nobody listening.
    const ClickHouseHttp::Answer answer = http.Query("SELECT 1");
    EXPECT_EQ(answer.status, 0);
    EXPECT_THAT(answer.body, Not(HasSubstr(kAbsent)));
    EXPECT_FALSE(answer.body.empty());
}

TEST(MissingCurlTest, AnUploadFailsAndTheOutboxKeepsEveryEvent)
{
    rk::test::ScopedTableNames missing(CurlLibrary::Shared(), {kAbsent});
    // The failed load is made here, so the uploader's thread meets the kept failure: SDL keeps the text of
    // an error in a per-thread buffer that a thread SDL did not start never frees (a leak report at exit).
    std::string error;
    ASSERT_EQ(CurlLibrary::Shared().Get(error), nullptr);
    testing::TemporaryFolder folder;
    AnalyticsServiceConfig config;
    config.folder = folder.Path();
    config.endpoint = kNowhere;
    config.upload.firstRetryDelay = 10ms;
    config.upload.maxRetryDelay = 20ms;
    config.upload.drainOnStop = 50ms;
    {
        EventReportService service(config);
        for (std::int64_t level = 1; level <= 3; ++level)
            service.ReportEvent("level_start", {{"level", level}});
        EXPECT_FALSE(service.Uploader()->WaitUntilShipped(300ms));
        const OutboxUploader::Progress progress = service.Uploader()->CurrentProgress();
        EXPECT_GT(progress.retries, 0u);
        EXPECT_EQ(progress.uploaded, 0u);
        EXPECT_EQ(progress.setAside, 0u);
    }
    const std::filesystem::path outbox = EventOutbox::FileFor(folder.Path(), "event-report");
    EXPECT_EQ(testing::ReadLines(outbox).size(), 3u);
    EXPECT_EQ(OutboxUploader::ReadAckedPosition(outbox), 0u);
    EXPECT_FALSE(std::filesystem::exists(OutboxUploader::RejectedFileFor(outbox)));
}

} // namespace
} // namespace services
