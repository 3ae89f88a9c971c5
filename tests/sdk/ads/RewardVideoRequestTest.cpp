// Rewarded videos for the screens: one answer per request, refused requests, the bookkeeping of a
// watched video, and network reports that do not belong to a request.

#include "AdsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using QuorvelSDKSlim::AdsManagerBase;
using QuorvelSDKSlim::FirebaseRemoteConfigBase;
using QuorvelSDKSlim::IAdNetworkError;

// The answers sit in one list in the order they arrive, so a test checks which callback ran and,
// from the length of the list, that it ran once.
class RewardVideoRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.Load();
        // Set before advertising starts, so each test of this fixture begins with a video ready to
        // show.
        w.network->rewardVideoAvailable = true;
        w.StartAdvertising();
    }

    // Asks for a video the way the screens do, logging "success" or "fail".
    void Request(const std::string& i_Placement = "LevelCompleted_ClaimRV")
    {
        w.ads->ShowRewardVideo([this] { answers.push_back("success"); },
                               [this] { answers.push_back("fail"); }, i_Placement);
    }

    AdsWorld w;
    std::vector<std::string> answers;
};

TEST_F(RewardVideoRequestTest, AWatchedVideoAnswersSuccessOnceItCloses)
{
    Request();
    // One show with the dummy flag false. This is an ASSERT because the lines below dereference
    // the record, which the scripted network holds only after a show reached it.
    ASSERT_EQ(w.network->rewardVideoShows, std::vector<bool>{false});
    EXPECT_EQ(w.network->rewardVideo->PlacementId, "LevelCompleted_ClaimRV");
    w.network->rewardVideo->OnOpened();
    w.network->rewardVideo->OnSuccess();
    // The reward alone is not the answer: the screen hears "success" when the video closes, so
    // nothing may be logged between OnSuccess and OnClosed.
    EXPECT_TRUE(answers.empty());
    w.network->rewardVideo->OnClosed(true);
    EXPECT_EQ(answers, std::vector<std::string>{"success"});
    EXPECT_EQ(w.storage->TotalVideosWatched(), 1);
}

TEST_F(RewardVideoRequestTest, AVideoClosedEarlyAnswersFail)
{
    Request("LevelFailedRevive_ReviveRV");
    // With false the scripted network reports an open and a close but no OnSuccess, so the "fail"
    // has to come out of the unrewarded close, and the video is not counted as watched.
    w.network->PlayRewardVideo(false);
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    EXPECT_EQ(w.storage->TotalVideosWatched(), 0);
}

TEST_F(RewardVideoRequestTest, ADisplayFailureWithoutACloseAnswersFail)
{
    Request();
    // Only OnFailed is reported here. A request that waited for a close before answering would
    // leave the screen without an answer.
    w.network->FailRewardVideoDisplay();
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
}

TEST_F(RewardVideoRequestTest, ADisplayFailureFollowedByACloseAnswersOnlyOnce)
{
    Request();
    w.network->FailRewardVideoDisplay();
    // The failure has already answered the request. If this close were taken for a new outcome,
    // the list would hold "fail" twice.
    w.network->rewardVideo->OnClosed(false);
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
}

TEST_F(RewardVideoRequestTest, ASecondCloseForOneShowChangesNothing)
{
    Request();
    w.network->PlayRewardVideo(true);
    // PlayRewardVideo has already closed this show once. The repeated close claims a reward again,
    // so a second answer or a total of 2 would mean the request was still treated as open.
    w.network->rewardVideo->OnClosed(true);
    EXPECT_EQ(answers, std::vector<std::string>{"success"});
    EXPECT_EQ(w.storage->TotalVideosWatched(), 1);
}

TEST_F(RewardVideoRequestTest, ACloseOfAVideoNeverRequestedChangesNothing)
{
    // Raised straight on the shared global record with no request before it. Even though the close
    // says the reward was earned, the total must stay at 0.
    AdsManagerBase::RewardVideoEventsGlobal.OnClosed(true);
    EXPECT_EQ(w.storage->TotalVideosWatched(), 0);
}

TEST_F(RewardVideoRequestTest, ACallbackOfAnEarlierRequestIsNotCalledForTheNextOne)
{
    Request("First");
    w.network->PlayRewardVideo(true);
    // The two requests end differently on purpose: had the callbacks of "First" stayed attached,
    // the second video would add a further "fail" and the list would have three entries.
    Request("Second");
    w.network->PlayRewardVideo(false);
    EXPECT_EQ(answers, (std::vector<std::string>{"success", "fail"}));
}

TEST_F(RewardVideoRequestTest, TheRecordFormReportsEveryOutcomeAfterTheGlobalSubscribers)
{
    std::vector<std::string> log;
    // Both this handler and the request's own write to the same log, so the order between global
    // and per-request reports can be compared. The address of the log serves as the owner of the
    // subscription.
    AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Subscribe(
        &log, [&](const std::string& i_Placement) { log.push_back("global-open:" + i_Placement); });
    // In this form the placement comes second, between the success callback and those for open,
    // close and failure. The failure callback also logs, so a stray failure would show up as an
    // extra entry.
    w.ads->ShowRewardVideo([&](const std::string& p) { log.push_back("success:" + p); }, "Shop",
                           [&](const std::string& p) { log.push_back("open:" + p); },
                           [&](const std::string& p, bool i_IsRVSuccess)
                           { log.push_back("close:" + p + (i_IsRVSuccess ? ":1" : ":0")); },
                           [&](const std::string& p, const IAdNetworkError& e)
                           { log.push_back("fail:" + p + e.ToString()); });
    w.network->PlayRewardVideo(true);
    EXPECT_EQ(log,
              (std::vector<std::string>{"global-open:Shop", "open:Shop", "success:Shop", "close:Shop:1"}));
}

// A way for a request to be refused. Each case below turns off exactly one of the three conditions
// and leaves the other two on, so a refusal can be traced to that condition.
struct RefusalCase
{
    // Becomes the suffix of the test name, so it must be unique among the cases and hold only
    // characters GoogleTest accepts there.
    const char* name;
    bool isAvailable;
    bool isRewardVideosEnabled;
    bool isAdsEnabled;
};

class RewardVideoRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(RewardVideoRefusalTest, ARefusedRequestReachesNoNetworkAndGetsNoAnswer)
{
    const RefusalCase c = GetParam();
    AdsWorld w;
    w.Load();
    w.StartAdvertising();
    w.network->rewardVideoAvailable = c.isAvailable;
    // The switches change after advertising has started, so a value remembered from the start
    // would not be enough to refuse the request.
    w.Remote().IsRewardVideosEnabled.SetValue(c.isRewardVideosEnabled);
    w.Remote().IsAdsEnabled.SetValue(c.isAdsEnabled);
    bool answered = false;
    w.ads->ShowRewardVideo([&] { answered = true; }, [&] { answered = true; }, "LevelCompleted_ClaimRV");
    // Half a second of running gives a delayed show or answer the chance to turn up before the
    // checks.
    w.Run(0.5f);
    EXPECT_TRUE(w.network->rewardVideoShows.empty());
    EXPECT_FALSE(answered);
}

INSTANTIATE_TEST_SUITE_P(Refusals, RewardVideoRefusalTest,
                         ::testing::Values(RefusalCase{"NothingLoaded", false, true, true},
                                           RefusalCase{"VideosSwitchedOff", true, false, true},
                                           RefusalCase{"AdsSwitchedOff", true, true, false}),
                         [](const auto& i_Info) { return std::string(i_Info.param.name); });

TEST_F(RewardVideoRequestTest, AvailabilityIsReportedEveryTwoSecondsAndOnlyOnChange)
{
    std::vector<bool> reports;
    AdsManagerBase::OnRewardVideoAvailabilityChange.Subscribe(&reports,
                                                              [&](bool v) { reports.push_back(v); });
    // Slightly longer than the two-second period, so a check falls inside the run. The second run
    // of the same length covers another check, which finds the value unchanged and reports
    // nothing.
    w.Run(2.1f);
    EXPECT_EQ(reports, std::vector<bool>{true});
    w.Run(2.1f);
    EXPECT_EQ(reports, std::vector<bool>{true});
    // With checks near 2, 4, 6 and 8 seconds, 4.2 seconds have passed here. The video is away
    // until about 4.7 and back by the check near 6, so no change is seen; the last run reaches 8.6
    // and meets the real change.
    w.network->rewardVideoAvailable = false;
    w.Run(0.5f);
    w.network->rewardVideoAvailable = true;
    w.Run(1.8f);
    EXPECT_EQ(reports, std::vector<bool>{true}); // the dip fell between two checks
    w.network->rewardVideoAvailable = false;
    w.Run(2.1f);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST(InterstitialRequestTest, AShowWithNothingLoadedTurnsIntoALoadAndCallsNoCallback)
{
    AdsWorld w;
    w.Load([](FirebaseRemoteConfigBase& r) { r.IsInterstitialEnabled.SetValue(true); });
    w.StartAdvertising();
    // Starting advertising may already have asked for a load, so the test compares with the count
    // at this point rather than with a fixed number.
    const int loads = w.network->interstitialLoads;
    bool called = false;
    w.ads->ShowInterstitial([&](const std::string&) { called = true; }, "Break",
                            [&](const std::string&) { called = true; });
    EXPECT_EQ(w.network->interstitialLoads, loads + 1);
    EXPECT_TRUE(w.network->interstitialShows.empty());
    EXPECT_FALSE(called);
}

TEST(InterstitialRequestTest, ADisplayedInterstitialCountsAndRestartsTheCoolDown)
{
    AdsWorld w;
    w.Load(
        [](FirebaseRemoteConfigBase& r)
        {
            r.IsInterstitialEnabled.SetValue(true);
            r.InterstitialCoolDown.SetValue(12);
        });
    w.network->interstitialAvailable = true;
    w.StartAdvertising();
    // Fifteen seconds outlast the cool-down of 12, bringing the counter to 0. Without that, the 12
    // expected at the end could be a value left from before the show.
    w.Run(15.f);
    ASSERT_EQ(w.storage->InterstitialCoolDownCounter, 0);
    std::vector<std::string> log;
    w.ads->ShowInterstitial([&](const std::string& p) { log.push_back("shown:" + p); }, "Break",
                            [&](const std::string& p) { log.push_back("open:" + p); },
                            [&](const std::string& p) { log.push_back("close:" + p); });
    // The open was already reported inside ShowInterstitial; this adds the display and the close,
    // hence the order open, shown, close in the log.
    w.network->DisplayAndCloseInterstitial();
    EXPECT_EQ(log, (std::vector<std::string>{"open:Break", "shown:Break", "close:Break"}));
    EXPECT_EQ(w.storage->TotalInterstitialsWatched(), 1);
    EXPECT_EQ(w.storage->InterstitialCoolDownCounter, 12);
}

TEST(BannerRequestTest, BannerRequestsFollowTheRemoteSwitchAndReportThroughTheManagersEvents)
{
    AdsWorld w;
    w.Load();
    // Keeps automatic banners out of the counts, so the shows counted are those the test asks for.
    w.ads->AutoShowBanner = false;
    w.StartAdvertising();
    w.ads->ShowBanner();
    EXPECT_EQ(w.network->bannerShows, 0);

    w.Remote().IsBannerEnabled.SetValue(true);
    int shown = 0;
    AdsManagerBase::OnBannerShown.Subscribe(&shown, [&] { ++shown; });
    int hidden = 0;
    AdsManagerBase::OnBannerHidden.Subscribe(&hidden, [&] { ++hidden; });
    // The scripted network reports the banner shown during this very call, which is why both
    // handlers are subscribed beforehand.
    w.ads->ShowBanner(nullptr, "Bottom");
    w.network->banner->OnHidden();
    // In the scripted network hiding and destroying only raise their counters and report nothing.
    // The one hidden event therefore comes from OnHidden above.
    w.ads->HideBanner();
    w.ads->DestroyBanner();
    // Still 1 after two requests: the one refused while the switch was off is not made up for once
    // it is on.
    EXPECT_EQ(w.network->bannerShows, 1);
    EXPECT_EQ(w.network->banner->PlacementId, "Bottom");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(w.network->bannerHides, 1);
    EXPECT_EQ(w.network->bannerDestroys, 1);
}

} // namespace
