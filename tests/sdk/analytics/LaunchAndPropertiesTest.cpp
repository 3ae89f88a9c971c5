// The launch event and its timing, user properties, the remote-configuration update and exception reports.

#include "AnalyticsWorld.h"

#include "services/analytics/AnalyticsServiceHub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using QuorvelSDKSlim::AnalyticsManagerBase;
using QuorvelSDKSlim::eAnalyticsServices;
using Json = nlohmann::ordered_json;

// The flags without the remote backend, so the launch event is timed from the start.
constexpr eAnalyticsServices k_NoBackend = eAnalyticsServices::GameAnalytics | eAnalyticsServices::Facebook;

// Leaves the remote backend out of the services. The launch delay then runs from loading instead
// of waiting for a ready signal, which lets a test reach the launch event with waits alone.
AnalyticsWorldOptions NoBackend()
{
    AnalyticsWorldOptions options;
    options.services = k_NoBackend;
    return options;
}

// Filters by name because other events, such as the ConfigVersion one, are recorded under the same
// "app-events" and "event" kinds. Counting the whole list would mix them with the launch event.
std::vector<Json> LaunchAppEvents()
{
    std::vector<Json> found;
    for (const Json& line : AnalyticsWorld::RecordedOfKind("app-events", "event"))
        if (line["name"] == "LogAppLaunchEvent")
            found.push_back(line);
    return found;
}

// The two waits bracket the two-second delay: at 1.9 s nothing has gone out, and at 1.9 + 0.2 =
// 2.1 s exactly one event has. The 0.1 s margin on either side keeps the check clear of frame
// rounding.
TEST(AnalyticsLaunch, GoesOutTwoSecondsAfterStartWithoutTheBackend)
{
    AnalyticsWorld w;
    w.Load(NoBackend());
    w.Wait(1.9f);
    EXPECT_TRUE(LaunchAppEvents().empty());
    w.Wait(0.2f);
    EXPECT_EQ(LaunchAppEvents().size(), 1u);
}

// The default options include the backend, so elapsed time alone sends nothing: 3 s is already
// past the delay, yet the list stays empty. The two seconds count from the ready signal, which is
// why the 1.9 s and 0.2 s steps are repeated after it.
TEST(AnalyticsLaunch, WaitsForTheBackendsReadySignal)
{
    AnalyticsWorld w;
    w.Load();
    w.Wait(3.f);
    EXPECT_TRUE(LaunchAppEvents().empty());
    AnalyticsManagerBase::OnFirebaseInitialized();
    w.Wait(1.9f);
    EXPECT_TRUE(LaunchAppEvents().empty());
    w.Wait(0.2f);
    EXPECT_EQ(LaunchAppEvents().size(), 1u);
    // A second ready signal does not send a second launch event.
    AnalyticsManagerBase::OnFirebaseInitialized();
    // Longer than the two-second delay, so a launch event timed by the second signal would be
    // recorded by now and raise the count to 2.
    w.Wait(2.5f);
    EXPECT_EQ(LaunchAppEvents().size(), 1u);
}

// Here the backend flag stays among the default services, but no backend is connected. The launch
// event must then follow the plain two-second delay, because no ready signal would ever come to
// release it.
TEST(AnalyticsLaunch, WithoutAConnectedBackendItIsNotHeldForOne)
{
    AnalyticsWorld w;
    AnalyticsWorldOptions options;
    options.withBackend = false;
    w.Load(options);
    EXPECT_FALSE(w.analytics->IsFirebaseAnalyticsEnabled());
    w.Wait(2.1f);
    EXPECT_EQ(LaunchAppEvents().size(), 1u);
}

// Follows one launch through every receiver. The counters get different values (7, 9 and 6), so a
// mix-up between them shows up in the expected output.
TEST(AnalyticsLaunch, CarriesTheStoredCountersInEveryService)
{
    AnalyticsWorld w;
    AnalyticsWorldOptions options = NoBackend();
    options.launchToAttribution = true;
    options.appIds = {"1111"};
    w.Load(options);
    // The counters change after loading and before the delay ends, and the event must show the new
    // values. They are therefore read when the event is sent, not when analytics is loaded.
    w.storage->SetHighScoreLevel(7);
    w.storage->SetTotalAttempts(9);
    w.storage->SetTotalVideosWatched(6);
    // Read back from storage instead of assumed, since the launch count is kept by the storage
    // manager and the expected texts below are built from it.
    const int launches = w.storage->GameLaunchCount();
    w.Wait(2.1f);

    const auto app = LaunchAppEvents();
    ASSERT_EQ(app.size(), 1u);
    // One configured id leaves the second slot empty: two spaces before "Name".
    const std::string details =
        "GameLaunch: " + std::to_string(launches) +
        " HighScoreLevel: 8 TotalAttempts: 9 TotalVideosWatched: 6 FbIds: 1111  Name:  Config: 0.1";
    // The readable text gives the high-score level plus one (stored 7, shown as 8), while the
    // separate HighScoreLevel parameter keeps the stored 7. The ordered JSON type also compares
    // keys in sequence, so changing the parameter order fails this check.
    EXPECT_EQ(app[0]["params"], (Json{{"LogAppLaunchEvent", details},
                                      {"GameLaunchCount", launches},
                                      {"HighScoreLevel", 7},
                                      {"TotalAttempts", 9},
                                      {"TotalVideosWatched", 6},
                                      {"FacebookAppIds", "1111"}}));
    // The design event puts the launch count into its id and sends total attempts, the 9 set
    // above, as its value.
    const auto design = AnalyticsWorld::RecordedOfKind("design", "design");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["id"], "LogAppLaunchEvent:GameLaunchCount:" + std::to_string(launches));
    EXPECT_EQ(design[0]["value"], 9);
    // Attribution is reached because launchToAttribution was set. It receives only the launch
    // count, and as a string, unlike the number in the app-events parameters.
    const auto attribution = AnalyticsWorld::RecordedOfKind("attribution", "event");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0]["name"], "app_launch");
    EXPECT_EQ(attribution[0]["values"], (Json{{"GameLaunchCount", std::to_string(launches)}}));
    // One user-properties call accompanies the launch. Only its first key is checked, because the
    // value depends on the device.
    const auto properties = AnalyticsWorld::RecordedOfKind("app-events", "user_properties");
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0]["properties"].begin().key(), "UDID");
}

// SendGameLaunchEvent holds back the launch events but not the user-property call made at the same
// moment. Waiting 2.1 s matters: before the delay ends, the empty lists would prove nothing.
TEST(AnalyticsLaunch, SwitchedOffStillSetsTheDeviceProperty)
{
    AnalyticsWorld w;
    w.Load(NoBackend(), [&w] { w.analytics->SendGameLaunchEvent = false; });
    w.Wait(2.1f);
    EXPECT_TRUE(LaunchAppEvents().empty());
    EXPECT_TRUE(AnalyticsWorld::RecordedOfKind("design", "design").empty());
    EXPECT_EQ(AnalyticsWorld::RecordedOfKind("app-events", "user_properties").size(), 1u);
}

// The manager's enabled flag and the service's started state are separate. Start-up starts
// attribution even while IsAppsFlyerEnabled reports false, so neither one can stand in for the
// other.
TEST(AnalyticsLaunch, AttributionStartsEvenWithAnEmptyKey)
{
    AnalyticsWorld w;
    w.Load(NoBackend());
    EXPECT_FALSE(w.analytics->IsAppsFlyerEnabled());
    EXPECT_TRUE(services::AnalyticsServiceHub::Current().Attribution().IsStarted());
}

// Pairs a list of configured ids with the single string expected from joining them.
struct AppIdsCase
{
    std::vector<std::string> ids;
    std::string expected;
};

class FacebookAppIds : public ::testing::TestWithParam<AppIdsCase>
{
};

// The ids are joined with one space and those after the second are dropped, so {"1", "2", "3"}
// gives "1 2". An empty list gives an empty string, and a single id gets no trailing space.
TEST_P(FacebookAppIds, JoinsAtMostTwo)
{
    AnalyticsWorld w;
    AnalyticsWorldOptions options;
    options.appIds = GetParam().ids;
    w.Load(options);
    EXPECT_EQ(w.analytics->GetFacebookAppIds(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ids, FacebookAppIds,
                         ::testing::Values(AppIdsCase{{}, ""}, AppIdsCase{{"1"}, "1"},
                                           AppIdsCase{{"1", "2"}, "1 2"},
                                           AppIdsCase{{"1", "2", "3"}, "1 2"}));

// The first value for a key wins: the second call with "B" is dropped, not sent as an update. No
// ready signal is given, so the launch's own property call cannot add to the count.
TEST(AnalyticsProperties, AKeyIsSetOncePerRun)
{
    AnalyticsWorld w;
    w.Load();
    w.analytics->SetProperty("Cohort", "A");
    w.analytics->SetProperty("Cohort", "B");
    const auto properties = AnalyticsWorld::RecordedOfKind("app-events", "user_properties");
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0]["properties"], (Json{{"Cohort", "A"}}));
}

// One update has to reach three places: a user property, a design dimension with its event, and an
// app event. The backend is never signalled ready, so no launch events disturb the exact counts.
TEST(AnalyticsRemoteConfig, UpdateReportsTheConfigVersionEverywhere)
{
    AnalyticsWorld w;
    w.Load();
    // Set before the update is raised, because the handler reports the version held in the
    // configuration at that moment.
    w.remote->FirebaseRemoteConfig.ConfigVersion.SetValue("0.2");
    QuorvelSDKSlim::RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Invoke(true);

    // at(0) throws when nothing was recorded, which fails the test instead of reading past the
    // end.
    EXPECT_EQ(AnalyticsWorld::RecordedOfKind("app-events", "user_properties").at(0)["properties"],
              (Json{{"ConfigVersion", "0.2"}}));
    const auto dimension = AnalyticsWorld::RecordedOfKind("design", "dimension");
    ASSERT_EQ(dimension.size(), 1u);
    EXPECT_EQ(dimension[0]["slot"], 1);
    EXPECT_EQ(dimension[0]["value"], "ConfigVersion_0.2");
    const auto design = AnalyticsWorld::RecordedOfKind("design", "design");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["id"], "ConfigVersion_0.2");
    // This design event is sent without a number, so the key must be absent altogether, not
    // present as zero.
    EXPECT_FALSE(design[0].contains("value"));
    const auto app = AnalyticsWorld::RecordedOfKind("app-events", "event");
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(app[0]["name"], "ConfigVersion");
    EXPECT_EQ(app[0]["params"], (Json{{"Version", "0.2"}}));
}

// The listener for configuration updates depends on the backend flag. Without that flag, raising
// the same event leaves no dimension behind.
TEST(AnalyticsRemoteConfig, WithoutTheBackendFlagUpdatesAreNotHeard)
{
    AnalyticsWorld w;
    w.Load(NoBackend());
    QuorvelSDKSlim::RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Invoke(true);
    EXPECT_TRUE(AnalyticsWorld::RecordedOfKind("design", "dimension").empty());
}

// Each report must leave room for more: one logged exception lifts the error limit from 100 to
// 105. The recorded message joins the function name and the error text with " Error: ", and the
// third argument does not appear in it.
TEST(AnalyticsExceptions, ReportFunctionAndMessageAndRaiseTheLimit)
{
    AnalyticsWorld w;
    w.Load();
    services::DesignEventService& design = services::AnalyticsServiceHub::Current().DesignEvents();
    EXPECT_EQ(design.MaxErrorCount(), 100);
    w.analytics->LogGAException("LoadLevel", "missing template", "at LoadLevel");
    EXPECT_EQ(design.MaxErrorCount(), 105);
    const auto exceptions = AnalyticsWorld::RecordedOfKind("design", "exception");
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0]["message"], "LoadLevel Error: missing template");
}

} // namespace
