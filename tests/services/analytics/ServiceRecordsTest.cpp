/*
 * Checks what each analytics service writes for the calls made on it, and how the hub gathers the
 * services and is installed for the whole process. Most tests use a default configuration, which
 * has no folder, and read the recorded JSON lines back from the service's outbox. They compare key
 * order and number types as well as values, so they parse with an order-keeping JSON type or
 * search the raw text. The hub tests use a real folder, or swap the global hub and put it back to
 * none at the end.
 */
#include "services/analytics/AnalyticsServiceHub.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

namespace services
{
namespace
{

using testing::ParseLines;
using testing::TemporaryFolder;

TEST(AppEventsServiceTest, EventParametersKeepTheirOrderAndIntegersStayIntegers)
{
    AppEventsService service(AnalyticsServiceConfig{});
    service.LogAppEvent("LevelStarted", std::nullopt,
                        {{"LevelId", std::string("01")},
                         {"CurrentScore", std::int64_t{0}},
                         {"HighScoreLevel", std::int64_t{1}},
                         {"Ratio", 0.5},
                         {"Big", std::int64_t{1} << 40}});
    const auto lines = ParseLines(service.Outbox().RecordedLines());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "LevelStarted");
    // The parsed lines are const, and the const operator[] must not be used with an absent key, so
    // the missing sum is checked with contains().
    EXPECT_FALSE(lines[0].contains("value_to_sum"));
    const auto& params = lines[0]["params"];
    std::vector<std::string> keys;
    // The parsed object keeps the order of the text. A plain nlohmann::json would sort its keys
    // and put "Big" first, which would hide a wrong order in the record.
    for (auto it = params.begin(); it != params.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"LevelId", "CurrentScore", "HighScoreLevel", "Ratio", "Big"}));
    EXPECT_TRUE(params["LevelId"].is_string());
    EXPECT_TRUE(params["CurrentScore"].is_number_integer());
    EXPECT_TRUE(params["Ratio"].is_number_float());
    // 2^40 does not fit in 32 bits, so a narrowing anywhere on the way would show here.
    EXPECT_EQ(params["Big"].get<std::int64_t>(), std::int64_t{1} << 40);
    // The line itself writes integers without a fraction.
    EXPECT_NE(service.Outbox().RecordedLines()[0].find(R"("CurrentScore":0,)"), std::string::npos);
}

TEST(AppEventsServiceTest, InitCallsBackOnceReadyAndActivationAndPropertiesAreRecorded)
{
    AppEventsService service(AnalyticsServiceConfig{});
    service.SetAppIds({"111", "222"});
    int calls = 0;
    EXPECT_FALSE(service.IsInitialized());
    // The callback has run by the time Init returns: the count is checked straight afterwards with
    // no waiting.
    service.Init([&] { ++calls; });
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(calls, 1);
    // A null callback is accepted, and the earlier one is not kept for this second call. Neither
    // Init nor SetAppIds adds a line, so the three calls that follow account for all three lines.
    service.Init(nullptr);
    service.ActivateApp();
    service.SetUserID("device-1");
    service.UpdateUserProperties({{"UDID", "device-1"}, {"ConfigVersion", "0.1"}});

    EXPECT_EQ(service.AppIds(), (std::vector<std::string>{"111", "222"}));
    const auto lines = ParseLines(service.Outbox().RecordedLines());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "activate");
    EXPECT_EQ(lines[1]["kind"], "user_id");
    EXPECT_EQ(lines[2]["kind"], "user_properties");
    // The ID given to SetUserID is carried into the later properties record, so the order of those
    // two calls matters.
    EXPECT_EQ(lines[2]["user_id"], "device-1");
    EXPECT_EQ(lines[2]["properties"].dump(), R"({"UDID":"device-1","ConfigVersion":"0.1"})");
}

// Keeps every callback in one list, each with a prefix that names it, so a test sees both which
// callbacks came and in what order.
struct RecordingListener : AttributionListener
{
    std::vector<std::string> calls;
    void onConversionDataSuccess(const std::string& data) override { calls.push_back("success " + data); }
    void onConversionDataFail(const std::string& e) override { calls.push_back("fail " + e); }
    void onAppOpenAttribution(const std::string& data) override { calls.push_back("open " + data); }
    void onAppOpenAttributionFailure(const std::string& e) override { calls.push_back("open-fail " + e); }
};

TEST(AttributionServiceTest, StartingDeliversConversionDataAndEventsCarryStringValuesInOrder)
{
    AttributionService service(AnalyticsServiceConfig{});
    RecordingListener listener;
    service.SetIsDebug(false);
    service.InitSDK("dev-key", &listener);
    // InitSDK only registers the listener; conversion data arrives during StartSDK and not before.
    EXPECT_TRUE(listener.calls.empty());
    service.StartSDK();
    ASSERT_EQ(listener.calls.size(), 1u);
    // rfind with position 0 tests for a prefix. "success " is 8 characters long, so substr(8)
    // leaves just the data text.
    EXPECT_EQ(listener.calls[0].rfind("success ", 0), 0u);
    const AnalyticsStrings data = AttributionService::ConversionDataToDictionary(listener.calls[0].substr(8));
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data[0], (std::pair<std::string, std::string>{"af_status", "Organic"}));

    service.SendEvent("ad_show", {{"Network", "ironSource"}, {"Placement", "LevelLoad"}, {"ErrCode", "3"}});
    const auto lines = ParseLines(service.Outbox().RecordedLines());
    // Only the event is in the outbox: starting the SDK and delivering conversion data leave no
    // line there.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "ad_show");
    EXPECT_EQ(lines[0]["values"].dump(), R"({"Network":"ironSource","Placement":"LevelLoad","ErrCode":"3"})");
}

// A callback text and the key and value pairs expected from it, in their exact order.
struct CallbackTextCase
{
    std::string text;
    AnalyticsStrings fields;
};

class ConversionDataTest : public ::testing::TestWithParam<CallbackTextCase>
{
};

TEST_P(ConversionDataTest, TurnsACallbackTextIntoTextFields)
{
    EXPECT_EQ(AttributionService::ConversionDataToDictionary(GetParam().text), GetParam().fields);
}

// Numbers and booleans become text, and the fields come out sorted by key: a, n, b in the text
// gives a, b, n. Text that is not a JSON object, such as an array or broken JSON, gives no fields
// and does not throw.
INSTANTIATE_TEST_SUITE_P(Texts, ConversionDataTest,
                         ::testing::Values(CallbackTextCase{R"({"a":"x","n":3,"b":true})",
                                                            {{"a", "x"}, {"b", "true"}, {"n", "3"}}},
                                           CallbackTextCase{"{}", {}}, CallbackTextCase{"not json", {}},
                                           CallbackTextCase{"[1,2]", {}}, CallbackTextCase{"", {}}));

TEST(EventReportServiceTest, EventsKeepLevelFirstAndAFlushIsRecorded)
{
    EventReportService service(AnalyticsServiceConfig{});
    service.ReportEvent("level_finish", {{"level", std::int64_t{3}}, {"result", std::string("win")}});
    service.SendEventsBuffer();
    const auto& raw = service.Outbox().RecordedLines();
    ASSERT_EQ(raw.size(), 2u);
    // Searches the raw line because it shows two things at once: "level" comes before "result",
    // and 3 is written without a fraction.
    EXPECT_NE(raw[0].find(R"("params":{"level":3,"result":"win"})"), std::string::npos) << raw[0];
    EXPECT_EQ(nlohmann::json::parse(raw[1])["kind"], "flush");
}

TEST(AnalyticsServiceHubTest, WritesEachServiceToItsOwnFileInTheFolder)
{
    TemporaryFolder folder;
    AnalyticsServiceConfig config;
    config.folder = folder.Path();
    AnalyticsServiceHub hub(config);
    hub.DesignEvents().AddDesignEvent("a");
    hub.AppEvents().ActivateApp();
    hub.Attribution().SendEvent("app_launch", {{"GameLaunchCount", "1"}});
    hub.EventReport().SendEventsBuffer();
    // One call was made on each service, so one line per file shows that no record went to another
    // service's file.
    for (const char* service : {"design", "app-events", "attribution", "event-report"})
        EXPECT_EQ(testing::ReadLines(folder.Path() / (std::string(service) + ".jsonl")).size(), 1u)
            << service;
    // The configuration has a folder but no endpoint, so there is no uploader and callers must
    // check for null.
    EXPECT_EQ(hub.EventReport().Uploader(), nullptr);
}

TEST(AnalyticsServiceHubTest, CurrentIsTheInstalledHubOrAFreshOneInMemory)
{
    // The hub is global to the process, so one left by earlier code is taken out first.
    AnalyticsServiceHub::Install(nullptr);
    AnalyticsServiceHub& fallback = AnalyticsServiceHub::Current();
    EXPECT_TRUE(fallback.Config().folder.empty());
    // The fallback is made once and then kept: a second call returns the same object, so records
    // made through it stay together.
    EXPECT_EQ(&AnalyticsServiceHub::Current(), &fallback);

    TemporaryFolder folder;
    AnalyticsServiceConfig config;
    config.folder = folder.Path();
    auto hub = std::make_unique<AnalyticsServiceHub>(config);
    // The address is taken before the move, since hub is null afterwards.
    AnalyticsServiceHub* installed = hub.get();
    AnalyticsServiceHub::Install(std::move(hub));
    EXPECT_EQ(&AnalyticsServiceHub::Current(), installed);
    // Takes the hub out of the global before the folder it writes to is deleted at the end of the
    // scope.
    AnalyticsServiceHub::Install(nullptr);
}

} // namespace
} // namespace services
