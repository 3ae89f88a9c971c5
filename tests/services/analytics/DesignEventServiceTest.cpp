/*
 * Checks which design-event ids count as refusable, and what a DesignEventService writes to its
 * outbox for each kind of call. The id rules run as a table of cases against the static
 * WhyIdIsRefused. The other tests build a service from MemoryConfig, call it, and read the result
 * back through Outbox().RecordedLines(), mostly parsed by ParseLines, so the JSON lines are what
 * they judge. Refusal is advisory here: a refusable id is still recorded, and only the log differs
 * between builds.
 */
#include "services/analytics/DesignEventService.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

namespace services
{
namespace
{

using testing::ParseLines;

struct IdCase
{
    std::string id;
    // True when WhyIdIsRefused must give a reason, false when it must return an empty optional.
    bool refused;
};

class DesignEventIdRulesTest : public ::testing::TestWithParam<IdCase>
{
};

TEST_P(DesignEventIdRulesTest, FollowsTheUsualRulesOfDesignEventServices)
{
    const IdCase& c = GetParam();
    EXPECT_EQ(DesignEventService::WhyIdIsRefused(c.id).has_value(), c.refused) << c.id;
}

// The cases sit on both sides of each limit: five parts pass and six fail, a part of 32 characters
// passes and one of 33 fails. The ad_show id has only three parts but its last one,
// LevelCompleted_ClaimRV_Placement1, is 14+1+7+1+10 = 33 characters long. Empty parts fail at the
// start, middle and end, as do a slash, a comma and a tab.
INSTANTIATE_TEST_SUITE_P(
    Ids, DesignEventIdRulesTest,
    ::testing::Values(IdCase{"LevelStarted:LevelId:01", false}, IdCase{"RateUs:Later:None", false},
                      IdCase{"ConfigVersion_0.1", false}, IdCase{"a:b:c:d:e", false},
                      IdCase{"Why (not)? Yes!", false}, IdCase{std::string(32, 'x'), false},
                      IdCase{"a:b:c:d:e:f", true}, IdCase{std::string(33, 'x'), true},
                      IdCase{"ad_show:interstitial:LevelCompleted_ClaimRV_Placement1", true},
                      IdCase{"", true}, IdCase{"a::b", true}, IdCase{"LevelStarted:", true},
                      IdCase{"slash/part", true}, IdCase{"comma,part", true}, IdCase{"tab\tpart", true}));

// Sets only the build flag and leaves folder and endpoint at their defaults.
AnalyticsServiceConfig MemoryConfig(bool developmentBuild = true)
{
    AnalyticsServiceConfig config;
    config.developmentBuild = developmentBuild;
    return config;
}

TEST(DesignEventServiceTest, RecordsEachOperationInItsShape)
{
    DesignEventService service(MemoryConfig());
    service.AddDesignEvent("LevelStarted:LevelId:01", 0.f);
    service.AddDesignEvent("ad_show:interstitial:LevelLoad");
    service.AddDesignEvent("LogAppLaunchEvent:GameLaunchCount:3", 7.f);
    service.AddDesignEvent("Ratio", 0.25f);
    service.AddProgressionEvent(ProgressionStatus::Start, "01");
    service.AddProgressionEvent(ProgressionStatus::Complete, "01");
    service.AddProgressionEvent(ProgressionStatus::Fail, "100");
    service.SetCustomDimension01("ConfigVersion_0.1");
    service.LogException("Load Error: boom", "at Load()");

    // Not const, because one line is erased further down to keep the later indexes simple.
    auto lines = ParseLines(service.Outbox().RecordedLines());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0]["kind"], "design");
    EXPECT_EQ(lines[0]["id"], "LevelStarted:LevelId:01");
    EXPECT_EQ(lines[0]["value"], 0);
    // An event added without a value has no "value" key at all, which keeps it distinct from the
    // first event, whose value is 0.
    EXPECT_FALSE(lines[1].contains("value"));
    EXPECT_EQ(lines[2]["value"], 7);
    // Whole values are written as integers ("value":0), others keep their fraction.
    EXPECT_NE(service.Outbox().RecordedLines()[0].find(R"("value":0,)"), std::string::npos);
    EXPECT_DOUBLE_EQ(lines[3]["value"].get<double>(), 0.25);
    // Drops the "Ratio" line, so the nine lines become eight: progression events at 3 to 5, the
    // dimension at 6 and the exception at 7.
    lines.erase(lines.begin() + 3);
    const char* statuses[] = {"start", "complete", "fail"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(lines[3 + i]["kind"], "progression");
        EXPECT_EQ(lines[3 + i]["status"], statuses[i]);
    }
    EXPECT_EQ(lines[3]["level"], "01");
    EXPECT_EQ(lines[5]["level"], "100");
    EXPECT_EQ(lines[6]["kind"], "dimension");
    EXPECT_EQ(lines[6]["slot"], 1);
    EXPECT_EQ(lines[6]["value"], "ConfigVersion_0.1");
    EXPECT_EQ(lines[7]["kind"], "exception");
    EXPECT_EQ(lines[7]["message"], "Load Error: boom");
}

// Seven parts exceed the limit of five, yet both builds must record the event with its id
// unchanged. Only the development build names the id and the reason on stdout.
TEST(DesignEventServiceTest, AnIdTheServiceWouldRefuseIsRecordedAndADevelopmentBuildSaysWhy)
{
    for (const bool developmentBuild : {true, false})
    {
        DesignEventService service(MemoryConfig(developmentBuild));
        ::testing::internal::CaptureStdout();
        service.AddDesignEvent("a:b:c:d:e:f:g", 1.f);
        service.AddDesignEvent("LevelStarted:LevelId:01", 0.f);
        const std::string log = ::testing::internal::GetCapturedStdout();
        const auto lines = ParseLines(service.Outbox().RecordedLines());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["id"], "a:b:c:d:e:f:g");
        // An acceptable id stays out of the log in both builds, so a warning points at a real
        // problem.
        EXPECT_EQ(log.find("LevelStarted"), std::string::npos) << log;
        if (developmentBuild)
            EXPECT_NE(
                log.find(
                    "\"a:b:c:d:e:f:g\" would be refused by a design-event service: 7 colon-separated parts"),
                std::string::npos)
                << log;
        else
            EXPECT_EQ(log.find("a:b:c:d:e:f:g"), std::string::npos) << log;
    }
}

// Four reports against a limit of two leave two lines. Raising the limit to 2 + 5 = 7 lets the
// next report in.
TEST(DesignEventServiceTest, ExceptionReportsStopAtTheLimitAndARaisedLimitLetsMoreThrough)
{
    DesignEventService service(MemoryConfig());
    service.SetMaxErrorCount(2);
    for (int i = 0; i < 4; ++i)
        service.LogException(std::to_string(i), "");
    EXPECT_EQ(service.Outbox().RecordedLines().size(), 2u);

    service.SetMaxErrorCount(service.MaxErrorCount() + 5);
    service.LogException("after raise", "");
    const auto lines = ParseLines(service.Outbox().RecordedLines());
    ASSERT_EQ(lines.size(), 3u);
    // The third line is the new report, not "2": reports above the limit are dropped, not held
    // back until the limit rises.
    EXPECT_EQ(lines[2]["message"], "after raise");
}

// Slots 1 and 3 are filled and slot 2 is left alone, so a list stored under the wrong slot would
// show up in the empty one.
TEST(DesignEventServiceTest, KeepsTheThreeCustomDimensionListsApartAndInitializesOnce)
{
    DesignEventService service(MemoryConfig());
    EXPECT_FALSE(service.IsInitialized());
    service.SetAvailableCustomDimensions(1, {"ConfigVersion_0.1"});
    service.SetAvailableCustomDimensions(3, {"c", "d"});
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.AvailableCustomDimensions(1), std::vector<std::string>{"ConfigVersion_0.1"});
    EXPECT_TRUE(service.AvailableCustomDimensions(2).empty());
    EXPECT_EQ(service.AvailableCustomDimensions(3), (std::vector<std::string>{"c", "d"}));
    // Declaring the lists and initializing are setup and leave no event in the outbox.
    EXPECT_TRUE(service.Outbox().RecordedLines().empty());
}

} // namespace
} // namespace services
