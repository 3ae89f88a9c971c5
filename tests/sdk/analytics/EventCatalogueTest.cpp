// Every event of the game's catalogue as it leaves the system: the lines each analytics service recorded,
// with their names, keys, value types and order.

#include "AnalyticsWorld.h"

#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/IAdNetworkError.h"
#include "sdk/core/GameSettings.h"
#include "services/analytics/AnalyticsServiceHub.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using QuorvelSDKSlim::AnalyticsManager;
using QuorvelSDKSlim::eAnalyticsServices;
using QuorvelSDKSlim::IAdNetworkError;
using Json = nlohmann::ordered_json;

// The stored player: level 5 (stored 4, zero-based), high-score level 8 (stored 7), and the counters.
void SeedPlayer(AnalyticsWorld& i_World)
{
    // Valid only after Load, which sets the storage pointer. All seven values differ, so a payload
    // that swapped two counters would not match.
    QuorvelSDKSlim::StorageManager& storage = *i_World.storage;
    storage.SetHighScoreLevel(7);
    storage.SetCurrentLevel(4);
    storage.SetCurrentLevelAttempts(2);
    storage.SetTotalAttempts(9);
    storage.SetCurrentScore(30);
    storage.SetHighScore(120);
    storage.SetTotalVideosWatched(6);
}

// A world past its start-up with the seeded player and the records of start-up forgotten.
class AnalyticsCatalogue : public ::testing::Test
{
protected:
    // The order matters. Load creates the storage that SeedPlayer writes to, and ClearRecords
    // comes last so that Since returns only what the test itself causes. Options must be complete
    // before this call, because Load applies them before the managers wake.
    void Start(const AnalyticsWorldOptions& i_Options = {})
    {
        w.Load(i_Options);
        SeedPlayer(w);
        w.ClearRecords();
    }

    // The one app event recorded since the start, or null json.
    Json OnlyAppEvent() const
    {
        // No event and several events both give null json, so a duplicate fails the caller's
        // comparison just as a missing event does.
        const auto events = w.Since("app-events", "event");
        return events.size() == 1 ? events.front() : Json();
    }

    // GoogleTest builds a new fixture for each test, so every test gets its own world, hub and
    // marks.
    AnalyticsWorld w;
};

// Levels, scores and attempts every level event of the seeded player starts with.
Json LevelParams()
{
    // The stored 4 becomes the text "05" and the number 5, and the stored 7 becomes 8. Key order
    // is part of the expectation: ordered_json objects with the same entries in another order
    // compare unequal.
    return Json{{"LevelId", "05"},
                {"CurrentScore", 30},
                {"HighScore", 120},
                {"CurrentLevel", 5},
                {"HighScoreLevel", 8}};
}

// Works on its own copy of the first argument. New keys go to the end in the order given, which
// must be the order the event writes them in; a key already present keeps its place and gets the
// new value.
Json With(Json i_Params, const Json& i_More)
{
    for (const auto& [key, value] : i_More.items())
        i_Params[key] = value;
    return i_Params;
}

// One level transition and what every service must have recorded for it.
struct LevelCase
{
    // Becomes the last part of the test's name, so it must be unique within the table and use only
    // letters, digits and underscores.
    const char* name;
    // Does any preparation the transition needs and must leave exactly one app event after the
    // last ClearRecords.
    std::function<void(AnalyticsWorld&)> transition;
    const char* appEvent;
    Json appParams;
    // Null means that no progression line may be recorded.
    const char* progression;
    // Null means that the event report must stay silent; reportParams is then not looked at.
    const char* reportEvent;
    Json reportParams;
};

class LevelTransitions : public AnalyticsCatalogue, public ::testing::WithParamInterface<LevelCase>
{
};

// Runs one transition on the seeded player and compares every service with the row. Counts are
// checked as well as contents, so an event sent twice to a service fails too.
TEST_P(LevelTransitions, EveryServiceRecordsItsShape)
{
    const LevelCase& c = GetParam();
    Start();
    c.transition(w);

    const Json app = OnlyAppEvent();
    // Stops here when there is not exactly one app event, since the lookups below need an object.
    ASSERT_FALSE(app.is_null());
    EXPECT_EQ(app["name"], c.appEvent);
    EXPECT_EQ(app["params"], c.appParams);

    const auto design = w.Since("design", "design");
    ASSERT_EQ(design.size(), 1u);
    // The design service gets the event as one id of three parts joined by colons, for example
    // "LevelStarted:LevelId:05", and its value stays 0.
    EXPECT_EQ(design[0]["id"], std::string(c.appEvent) + ":LevelId:05");
    EXPECT_EQ(design[0]["value"], 0);

    const auto progression = w.Since("design", "progression");
    // Tests the pointer, not the text: rows without a progression carry nullptr.
    if (c.progression)
    {
        ASSERT_EQ(progression.size(), 1u);
        EXPECT_EQ(progression[0]["status"], c.progression);
        EXPECT_EQ(progression[0]["level"], "05");
    }
    else
    {
        EXPECT_TRUE(progression.empty());
    }

    const auto report = w.Since("event-report", "event");
    if (c.reportEvent)
    {
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(report[0]["name"], c.reportEvent);
        EXPECT_EQ(report[0]["params"], c.reportParams);
        // Each level event of the event report is followed by one flush, so it does not wait for
        // later events.
        EXPECT_EQ(w.Since("event-report", "flush").size(), 1u);
    }
    else
    {
        EXPECT_TRUE(report.empty());
    }
    // No row expects an attribution event: level transitions do not go there.
    EXPECT_TRUE(w.Since("attribution", "event").empty());
}

// Four transitions of the same seeded player. The rows differ in the counters added after the
// common level keys, and in whether the design service's progression and the event report hear of
// them. A start sends only the level to the event report, while a finish adds the result, "win" or
// "lose".
INSTANTIATE_TEST_SUITE_P(
    Catalogue, LevelTransitions,
    ::testing::Values(LevelCase{"Started", [](AnalyticsWorld& i_World) { i_World.game->StartGame(); },
                                "LevelStarted", With(LevelParams(), {{"CurrentLevelAttempts", 2}}), "start",
                                "level_start", Json{{"level", 5}}},
                      LevelCase{"Completed",
                                [](AnalyticsWorld& i_World)
                                {
                                    // The level has to be started before it can be completed.
                                    // Starting records its own events, so the marks are moved
                                    // afterwards and only the completion is left to compare.
                                    i_World.game->StartGame();
                                    i_World.ClearRecords();
                                    i_World.game->LevelCompleted();
                                },
                                "LevelCompleted", With(LevelParams(), {{"CurrentLevelAttempts", 2}}),
                                "complete", "level_finish", Json{{"level", 5}, {"result", "win"}}},
                      LevelCase{"FailedNoContinue",
                                [](AnalyticsWorld& i_World)
                                {
                                    i_World.game->StartGame();
                                    i_World.ClearRecords();
                                    // Losing raises the counters before the event is written: the
                                    // seeded 9 total attempts become 10, the 2 on this level
                                    // become 3, and the session's count goes from nothing to 1.
                                    // The expected params below therefore differ from the seed.
                                    i_World.game->GameOver(true);
                                },
                                "LevelFailed",
                                With(LevelParams(), {{"GameOverSessionAttempts", 1},
                                                     {"TotalAttempts", 10},
                                                     {"CurrentLevelAttempts", 3}}),
                                "fail", "level_finish", Json{{"level", 5}, {"result", "lose"}}},
                      LevelCase{"ContinuedFirstTime",
                                [](AnalyticsWorld& i_World)
                                {
                                    i_World.game->StartGame();
                                    i_World.ClearRecords();
                                    // The first continue reports 1 for both continue counters. It
                                    // neither starts nor ends a level, so progression and event
                                    // report expect nothing.
                                    i_World.game->LevelContinue();
                                },
                                "LevelContinued",
                                With(LevelParams(), {{"MaxContinueAmount", 1}, {"CurrContinueAmount", 1}}),
                                nullptr, nullptr, Json()}),
    [](const ::testing::TestParamInfo<LevelCase>& i_Info) { return std::string(i_Info.param.name); });

TEST_F(AnalyticsCatalogue, ZeroBasedStoredLevelZeroIsReportedAsOne)
{
    Start();
    // Replaces the seeded level after Start. This is the lowest stored level: 0 + 1 is reported as
    // 1, written "01" where it is text.
    w.storage->SetCurrentLevel(0);
    w.game->StartGame();
    EXPECT_EQ(w.Since("design", "design").at(0)["id"], "LevelStarted:LevelId:01");
    EXPECT_EQ(w.Since("design", "progression").at(0)["level"], "01");
    // at(0) throws when nothing was recorded, so a missing event fails the test instead of reading
    // past the end.
    const Json report = w.Since("event-report", "event").at(0);
    EXPECT_EQ(report["params"], (Json{{"level", 1}}));
    // Needed beside the comparison above, because the JSON library treats 1 and 1.0 as equal.
    EXPECT_TRUE(report["params"]["level"].is_number_integer());
}

// With the flag off nothing is added: the stored 4 is reported as "04" and the stored high-score
// level 7 stays 7, where the zero-based tests expect "05" and 8.
TEST_F(AnalyticsCatalogue, OneBasedLevelsAreReportedAsStored)
{
    AnalyticsWorldOptions options;
    options.zeroBased = false;
    Start(options);
    w.game->StartGame();
    EXPECT_EQ(w.Since("design", "design").at(0)["id"], "LevelStarted:LevelId:04");
    EXPECT_EQ(OnlyAppEvent()["params"]["HighScoreLevel"], 7);
}

TEST_F(AnalyticsCatalogue, ThreeDigitLevelIsNotTruncated)
{
    Start();
    // 99 + 1 gives 100, which shows that two digits are the least width of the padded text and not
    // a limit.
    w.storage->SetCurrentLevel(99);
    w.game->StartGame();
    EXPECT_EQ(w.Since("design", "design").at(0)["id"], "LevelStarted:LevelId:100");
}

// One advert outcome and what every service must have recorded for it.
struct AdvertCase
{
    const char* name;
    // Calls the analytics manager's handler directly, so no advert has to be shown.
    std::function<void(AnalyticsManager&)> raise;
    Json appParams;
    // The complete list in recorded order; one id too many or too few fails the row.
    std::vector<std::string> designIds;
    // Each entry holds just a name and its values, the shape the test cuts out of the recorded
    // lines.
    std::vector<Json> attribution;
    // Null json means that the event-report service must record no event.
    Json report;
};

class AdvertOutcomes : public AnalyticsCatalogue, public ::testing::WithParamInterface<AdvertCase>
{
};

// Shared by the failure rows. It stands at namespace scope so that their lambdas can use it
// without a capture. The code 7 appears as a number in app events and as the text "7" in
// attribution values.
const IAdNetworkError k_Error(7, "no fill");

TEST_P(AdvertOutcomes, EveryServiceRecordsItsShape)
{
    const AdvertCase& c = GetParam();
    AnalyticsWorldOptions options;
    // Off by default. Without it the attribution list would be empty and the rows could not be
    // compared.
    options.adsToAttribution = true;
    Start(options);
    c.raise(*w.analytics);

    const Json app = OnlyAppEvent();
    EXPECT_EQ(app["name"], "ad_show");
    EXPECT_EQ(app["params"], c.appParams);
    // Collects every id first, so that a single comparison checks number, order and spelling.
    std::vector<std::string> ids;
    for (const Json& line : w.Since("design", "design"))
        ids.push_back(line["id"]);
    EXPECT_EQ(ids, c.designIds);
    std::vector<Json> attribution;
    for (const Json& line : w.Since("attribution", "event"))
        attribution.push_back(Json{{"name", line["name"]}, {"values", line["values"]}});
    EXPECT_EQ(attribution, c.attribution);
    const auto report = w.Since("event-report", "event");
    if (c.report.is_null())
        EXPECT_TRUE(report.empty());
    else
        EXPECT_EQ(Json({{"name", report.at(0)["name"]}, {"params", report.at(0)["params"]}}), c.report);
}

// Builds an expected attribution entry in the key order the test uses, name before values, because
// that order counts in the comparison.
Json Attribution(const char* i_Name, Json i_Values)
{
    return Json{{"name", i_Name}, {"values", std::move(i_Values)}};
}

// Six rows: shown and failed for banner, interstitial and reward video. A shown advert sends
// attribution an extra event of its own ahead of "ad_show"; a failed one sends "ad_show" alone,
// with the error. Shown interstitials and reward videos also add a second design id ending in the
// placement. Banners never reach the event report. Letter case counts: reward videos write "True"
// and "False" to app events and design ids but "true" and "false" to attribution. A failed
// interstitial's app event has no error entries, though its attribution event does.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, AdvertOutcomes,
    ::testing::Values(
        AdvertCase{"BannerShown",
                   [](AnalyticsManager& m) { m.LogBannerShownSuccess("Bottom"); },
                   Json{{"banner", "true"}, {"Type", "banner"}, {"Placement", "Bottom"}, {"Success", "true"}},
                   {"ad_show:banner:true"},
                   {Attribution("ad_banner", {{"Network", "ironSource"}, {"Placement", "Bottom"}}),
                    Attribution("ad_show", {{"Network", "ironSource"},
                                            {"Type", "banner"},
                                            {"Placement", "Bottom"},
                                            {"Success", "true"}})},
                   Json()},
        AdvertCase{"BannerFailed",
                   [](AnalyticsManager& m) { m.LogBannerShownFailed("Bottom", k_Error); },
                   Json{{"banner", "false"},
                        {"Type", "banner"},
                        {"Placement", "Bottom"},
                        {"Success", "false"},
                        {"ErrCode", 7},
                        {"ErrDesc", "no fill"}},
                   {"ad_show:banner:false"},
                   {Attribution("ad_show", {{"Network", "ironSource"},
                                            {"Type", "banner"},
                                            {"Placement", "Bottom"},
                                            {"Success", "false"},
                                            {"ErrCode", "7"},
                                            {"ErrDesc", "no fill"}})},
                   Json()},
        AdvertCase{"InterstitialShown",
                   [](AnalyticsManager& m) { m.LogInterstitialShownSuccess("LevelEnd"); },
                   Json{{"interstitial", "true"},
                        {"Type", "interstitial"},
                        {"Placement", "LevelEnd"},
                        {"Success", "true"}},
                   {"ad_show:interstitial:true", "ad_show:interstitial:LevelEnd"},
                   {Attribution("ad_intersititial", {{"Network", "ironSource"}, {"Placement", "LevelEnd"}}),
                    Attribution("ad_show",
                                {{"Network", "ironSource"}, {"Placement", "LevelEnd"}, {"Success", "true"}})},
                   Json{{"name", "video_ads_watch"},
                        {"params",
                         {{"level", 5},
                          {"ad_type", "interstitial"},
                          {"placement", "LevelEnd"},
                          {"result", "watched"}}}}},
        AdvertCase{"InterstitialFailedHasFourEntries",
                   [](AnalyticsManager& m) { m.LogInterstitialShownFailed("LevelEnd", k_Error); },
                   Json{{"interstitial", "false"},
                        {"Type", "interstitial"},
                        {"Placement", "LevelEnd"},
                        {"Success", "false"}},
                   {"ad_show:interstitial:false"},
                   {Attribution("ad_show", {{"Network", "ironSource"},
                                            {"Placement", "LevelEnd"},
                                            {"Success", "false"},
                                            {"ErrCode", "7"},
                                            {"ErrDesc", "no fill"}})},
                   Json{{"name", "video_ads_watch"},
                        {"params",
                         {{"level", 5},
                          {"ad_type", "interstitial"},
                          {"placement", "LevelEnd"},
                          {"result", "failed"}}}}},
        AdvertCase{
            "RewardShown",
            [](AnalyticsManager& m) { m.LogRewardVideoShownSuccess("LevelCompleted_ClaimRV"); },
            Json{{"rewardVideo", "True"},
                 {"Type", "reward"},
                 {"Placement", "LevelCompleted_ClaimRV"},
                 {"Success", "True"}},
            {"ad_show:rewardVideo:True", "ad_show:rewardVideo:LevelCompleted_ClaimRV"},
            {Attribution("ad_reward", {{"Network", "ironSource"}, {"Placement", "LevelCompleted_ClaimRV"}}),
             Attribution("ad_show", {{"Network", "ironSource"},
                                     {"Type", "reward"},
                                     {"Placement", "LevelCompleted_ClaimRV"},
                                     {"Success", "true"}})},
            Json{{"name", "video_ads_watch"},
                 {"params",
                  {{"level", 5},
                   {"ad_type", "rewarded"},
                   {"placement", "LevelCompleted_ClaimRV"},
                   {"result", "watched"}}}}},
        AdvertCase{"RewardFailed",
                   [](AnalyticsManager& m)
                   { m.LogRewardVideoShownFailed("LevelCompleted_ClaimRV", k_Error); },
                   Json{{"rewardVideo", "False"},
                        {"Type", "reward"},
                        {"Placement", "LevelCompleted_ClaimRV"},
                        {"Success", "False"},
                        {"ErrCode", 7},
                        {"ErrDesc", "no fill"}},
                   {"ad_show:rewardVideo:False"},
                   {Attribution("ad_show", {{"Network", "ironSource"},
                                            {"Type", "reward"},
                                            {"Placement", "LevelCompleted_ClaimRV"},
                                            {"Success", "false"},
                                            {"ErrCode", "7"},
                                            {"ErrDesc", "no fill"}})},
                   Json{{"name", "video_ads_watch"},
                        {"params",
                         {{"level", 5},
                          {"ad_type", "rewarded"},
                          {"placement", "LevelCompleted_ClaimRV"},
                          {"result", "failed"}}}}}),
    [](const ::testing::TestParamInfo<AdvertCase>& i_Info) { return std::string(i_Info.param.name); });

// Uses the default options, where the attribution switch for adverts is off. That switch must
// silence attribution alone, so the other two services are still expected to hold one event each.
TEST_F(AnalyticsCatalogue, AdvertsWithoutAttributionSwitchStillReachTheOtherServices)
{
    Start();
    w.analytics->LogInterstitialShownSuccess("LevelEnd");
    EXPECT_TRUE(w.Since("attribution", "event").empty());
    EXPECT_EQ(w.Since("app-events", "event").size(), 1u);
    EXPECT_EQ(w.Since("event-report", "event").size(), 1u);
}

TEST_F(AnalyticsCatalogue, AdvertRecordsReachTheHandlers)
{
    Start();
    // Raises the adverts' global event instead of calling the manager, which shows that waking the
    // manager connected its handler. The event passes no placement, so only the banner result is
    // checked.
    QuorvelSDKSlim::AdsManagerBase::BannerEventsGlobal.OnShown();
    EXPECT_EQ(OnlyAppEvent()["params"]["banner"], "true");
}

// One rate-us answer, store page or debug entry and what the services record.
struct AnswerCase
{
    const char* name;
    // Calls the manager directly and must cause exactly one app event and one design event.
    std::function<void(AnalyticsManager&)> call;
    const char* appEvent;
    Json appParams;
    // The full id with all three parts; a part the call leaves out is written as "None".
    const char* designId;
    // Null json means that the event-report service must record no event.
    Json report;
};

class Answers : public AnalyticsCatalogue, public ::testing::WithParamInterface<AnswerCase>
{
};

// Unlike the advert test, this one demands exactly one design event for each call, with the value
// 0.
TEST_P(Answers, EveryServiceRecordsItsShape)
{
    const AnswerCase& c = GetParam();
    Start();
    c.call(*w.analytics);
    const Json app = OnlyAppEvent();
    EXPECT_EQ(app["name"], c.appEvent);
    EXPECT_EQ(app["params"], c.appParams);
    const auto design = w.Since("design", "design");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["id"], c.designId);
    EXPECT_EQ(design[0]["value"], 0);
    const auto report = w.Since("event-report", "event");
    // Only the rate-us rows expect a report; there its name and params are compared together, key
    // order included.
    if (c.report.is_null())
        EXPECT_TRUE(report.empty());
    else
        EXPECT_EQ(Json({{"name", report.at(0)["name"]}, {"params", report.at(0)["params"]}}), c.report);
}

// Shows how calls with few arguments are filled up. A rating with stars reports the number 4 to
// the event report, while one without stars reports its answer as text; app events and the design
// id carry the answer in both cases. Pausing and resuming turn a bool into "True" or "False".
// Opening the store page has nothing to add, so its app event holds "None" and its id reads
// "OpenUrlAppPage:None:None".
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Answers,
    ::testing::Values(
        AnswerCase{"RateYesFourStarsIsANumber", [](AnalyticsManager& m) { m.LogRateUsEvent("Yes", 4); },
                   "RateUs", Json{{"RateUs", "Yes"}}, "RateUs:Yes:None",
                   Json{{"name", "rate_us"}, {"params", {{"level", 5}, {"rate_result", 4}}}}},
        AnswerCase{"RateLaterIsText", [](AnalyticsManager& m) { m.LogRateUsEvent("Later"); }, "RateUs",
                   Json{{"RateUs", "Later"}}, "RateUs:Later:None",
                   Json{{"name", "rate_us"}, {"params", {{"level", 5}, {"rate_result", "Later"}}}}},
        AnswerCase{"TestSuite",
                   [](AnalyticsManager& m) { m.LogEvent("TestSuite", "ShowingAdsDebugButtons"); },
                   "TestSuite", Json{{"TestSuite", "ShowingAdsDebugButtons"}},
                   "TestSuite:ShowingAdsDebugButtons:None", Json()},
        AnswerCase{"Pause", [](AnalyticsManager& m) { m.OnApplicationPause(true); }, "OnApplicationPause",
                   Json{{"OnApplicationPause", "True"}}, "OnApplicationPause:True:None", Json()},
        AnswerCase{"Resume", [](AnalyticsManager& m) { m.OnApplicationPause(false); }, "OnApplicationPause",
                   Json{{"OnApplicationPause", "False"}}, "OnApplicationPause:False:None", Json()},
        AnswerCase{"OpenUrlAppPage", [](AnalyticsManager& m) { m.LogOpenUrlEvent(); }, "OpenUrlAppPage",
                   Json{{"OpenUrlAppPage", "None"}}, "OpenUrlAppPage:None:None", Json()},
        AnswerCase{"LabelGoesFirstAndDuplicateKeyIsLeftOut",
                   [](AnalyticsManager& m)
                   {
                       // The action and label pair is written first, so "banner" is already "true"
                       // when the extra parameter of the same key arrives, and "shadowed" is
                       // dropped. Count stays the number 3, and the bool becomes the text "True".
                       // The ratio is 0.5 because binary floats hold it exactly; 0.1f would not
                       // equal 0.1.
                       m.LogEvent("ad_show", "banner", "true", 0,
                                  {m.kv("banner", "shadowed"), m.kv("Count", 3), m.kv("Ratio", 0.5f),
                                   m.kv("Flag", true)});
                   },
                   "ad_show", Json{{"banner", "true"}, {"Count", 3}, {"Ratio", 0.5}, {"Flag", "True"}},
                   "ad_show:banner:true", Json()}),
    [](const ::testing::TestParamInfo<AnswerCase>& i_Info) { return std::string(i_Info.param.name); });

// Both counts run from the same mark. Resuming brings the count to 1 and the later pause must
// leave it there, so only a resume activates the app.
TEST_F(AnalyticsCatalogue, ResumeActivatesTheAppAgain)
{
    Start();
    w.analytics->OnApplicationPause(false);
    EXPECT_EQ(w.Since("app-events", "activate").size(), 1u);
    w.analytics->OnApplicationPause(true);
    EXPECT_EQ(w.Since("app-events", "activate").size(), 1u);
}

// Which services hear of a level start under each set of service flags.
struct SwitchCase
{
    const char* name;
    eAnalyticsServices services;
    // Expected for app events only; the other flag covers design events and progression lines
    // together, as both come from the design service.
    bool appEvents;
    bool designEvents;
};

class ServiceSwitches : public AnalyticsCatalogue, public ::testing::WithParamInterface<SwitchCase>
{
};

// Starts one level under each set of flags. The flags travel through the load options, so the
// manager already has them when it wakes.
TEST_P(ServiceSwitches, OnlySwitchedOnServicesReceiveEvents)
{
    const SwitchCase& c = GetParam();
    AnalyticsWorldOptions options;
    options.services = c.services;
    Start(options);
    w.game->StartGame();
    // Counts are enough here, since LevelTransitions checks the contents of the same event.
    EXPECT_EQ(w.Since("app-events", "event").size(), c.appEvents ? 1u : 0u);
    EXPECT_EQ(w.Since("design", "design").size(), c.designEvents ? 1u : 0u);
    EXPECT_EQ(w.Since("design", "progression").size(), c.designEvents ? 1u : 0u);
    // The event-report service has no switch.
    EXPECT_EQ(w.Since("event-report", "event").size(), 1u);
}

// The rows cover all flags, each of the two services alone, and no flag at all. The GameAnalytics
// flag switches the design service and the Facebook flag the app events. The empty set is made by
// a cast from 0.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ServiceSwitches,
    ::testing::Values(SwitchCase{"All", eAnalyticsServices::ALL, true, true},
                      SwitchCase{"NoAppEvents", eAnalyticsServices::GameAnalytics, false, true},
                      SwitchCase{"NoDesignEvents", eAnalyticsServices::Facebook, true, false},
                      SwitchCase{"None", static_cast<eAnalyticsServices>(0), false, false}),
    [](const ::testing::TestParamInfo<SwitchCase>& i_Info) { return std::string(i_Info.param.name); });

TEST_F(AnalyticsCatalogue, ClearingAppEventsBeforeWakeKeepsTheServiceUninitialised)
{
    // Calls Load directly because Start has no way to pass a callback. The plugins must be deleted
    // after the objects exist but before they wake, since waking is when the service would be
    // initialised.
    w.Load({}, [] { QuorvelSDKSlim::GameSettings::Instance()->Analytics.DeleteFacebookAnalyticsPlugins(); });
    EXPECT_FALSE(services::AnalyticsServiceHub::Current().AppEvents().IsInitialized());
    w.game->StartGame();
    // Reads the whole record, not just the part after a mark: no ClearRecords has run, so this
    // also covers events sent during start-up.
    EXPECT_TRUE(AnalyticsWorld::RecordedOfKind("app-events", "event").empty());
}

} // namespace
