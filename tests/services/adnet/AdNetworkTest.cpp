/*
 * Drives the simulated AdNetwork through loads, shows, rewards, closes and banner refreshes. Time
 * moves only when a test calls Tick with an absolute time in seconds, and whatever is due by then
 * is reported to listeners on the network's callback thread. A NetworkRecorder turns those reports
 * into text lines that the tests compare in order. An advert has to be loaded before it can be
 * shown, and a show uses it up. Further tests cover requests from several threads, changing
 * listeners during a callback, and seeded fill draws.
 */
#include "services/adnet/AdNetwork.h"
#include "NetworkRecorder.h"
#include "services/adnet/AdNetworkErrorCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

using adnet_test::NetworkRecorder;
using services::AdFormat;
using services::AdNetwork;
using services::AdNetworkConfig;
using services::AdNetworkErrorCodes;
using services::AdUnitState;
using Lines = std::vector<std::string>;

constexpr const char* kInterstitial = "inter-1";
constexpr const char* kRewarded = "rewarded-1";
constexpr const char* kBanner = "banner-1";

// Round numbers, always filled: each test changes what it is about.
AdNetworkConfig PlainConfig()
{
    // Each group reads latency, fill, duration, refresh. A rewarded video thus loads in 3 s and
    // plays for 5 s, and a banner loads in 1 s and refreshes after 10 s.
    AdNetworkConfig config;
    config.initLatency = 0.5;
    config.banner = {1.0, 1.0, 0.0, 10.0};
    config.interstitial = {2.0, 1.0, 4.0, 0.0};
    config.rewarded = {3.0, 1.0, 5.0, 0.0};
    return config;
}

class AdNetworkTest : public ::testing::Test
{
protected:
    // Derived fixtures pass their own config. The recorder is bound to the network, so the network
    // must be declared, and so built, first.
    explicit AdNetworkTest(AdNetworkConfig config = PlainConfig())
        : network(std::make_unique<AdNetwork>(std::move(config), 7)), recorder(*network)
    {
    }

    // A rewarded video loaded and on screen at time `at` (the recorder cleared).
    void ShowLoadedRewarded(double at)
    {
        // `at` must be no earlier than the rewarded latency after the request, so 3.0 is the
        // earliest value on a fresh network. Other loads that fall due by then complete as well.
        network->LoadRewardedAd(kRewarded);
        network->Tick(at - 0.0001);
        network->Tick(at);
        network->ShowRewardedAd(kRewarded, "LevelCompleted_ClaimRV");
        // Drops the load and display reports, so that a test sees only what follows the show.
        recorder.Clear();
    }

    std::unique_ptr<AdNetwork> network;
    NetworkRecorder recorder;
};

// The latency counts from the request, and its end is inclusive: nothing at 1.99 s, the answer at
// exactly 2.0 s.
TEST_F(AdNetworkTest, ALoadAnswersAfterItsLatencyOnTheCallbackThread)
{
    network->LoadInterstitial(kInterstitial);
    network->Tick(1.99);
    EXPECT_TRUE(recorder.Lines().empty());
    EXPECT_FALSE(network->IsInterstitialReady(kInterstitial));

    network->Tick(2.0);
    EXPECT_EQ(recorder.Lines(), Lines{"interstitialLoaded inter-1"});
    EXPECT_TRUE(network->IsInterstitialReady(kInterstitial));
    EXPECT_TRUE(recorder.AllOnCallbackThread());
}

// The repeats come at 1.0 s, while the first load is under way, and at 2.0 s, when its advert is
// ready. Neither may add to the load count or produce a second report.
TEST_F(AdNetworkTest, ALoadWhileLoadingOrLoadedStartsNoSecondLoad)
{
    network->LoadInterstitial(kInterstitial);
    network->Tick(1.0);
    network->LoadInterstitial(kInterstitial);
    network->Tick(2.0);
    network->LoadInterstitial(kInterstitial);
    network->Tick(10.0);
    EXPECT_EQ(recorder.Lines(), Lines{"interstitialLoaded inter-1"});
    EXPECT_EQ(network->AdUnits().front().loads, 1);
}

TEST_F(AdNetworkTest, TheSdkInitialisesOnceAfterItsLatency)
{
    network->SetSdkKey("key");
    network->InitializeSdk();
    network->Tick(0.4);
    EXPECT_FALSE(network->IsInitialized());
    // A second request while the first is pending must not lead to a second report.
    network->InitializeSdk();
    network->Tick(5.0);
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_EQ(recorder.Lines(), Lines{"sdkInitialized"});
    EXPECT_EQ(network->SdkKey(), "key");
}

// Shown at 3 s with a duration of 5 s, the video owes its reward at 8 s and not at 7.99 s. The
// grant does not end the show, which stays open until CloseAd.
TEST_F(AdNetworkTest, ARewardedVideoGrantsItsRewardWhenItsDurationHasPassed)
{
    ShowLoadedRewarded(3.0);
    network->Tick(7.99);
    EXPECT_TRUE(recorder.Lines().empty());
    ASSERT_TRUE(network->Showing());
    EXPECT_FALSE(network->Showing()->rewardGranted);

    network->Tick(8.0);
    EXPECT_EQ(recorder.Lines(), Lines{"rewardedReceivedReward rewarded-1 coins"});
    EXPECT_TRUE(network->Showing()->rewardGranted);
    network->CloseAd(kRewarded);
    EXPECT_EQ(recorder.Lines(),
              (Lines{"rewardedReceivedReward rewarded-1 coins", "rewardedHidden rewarded-1"}));
    EXPECT_FALSE(network->Showing());
}

// Closing at 6 s, two seconds short, must also cancel the pending grant. The jump to 20 s would
// reveal one that was left behind.
TEST_F(AdNetworkTest, ClosingARewardedVideoEarlyGrantsNothingEvenWhenItsTimeComes)
{
    ShowLoadedRewarded(3.0);
    network->Tick(6.0);
    network->CloseAd(kRewarded);
    network->Tick(20.0);
    EXPECT_EQ(recorder.Lines(), Lines{"rewardedHidden rewarded-1"});
}

// Reward and close both fall due in the same tick, and the reward has to be reported first.
TEST_F(AdNetworkTest, SelfClosingCreativesCloseAfterTheirReward)
{
    network->SetAutoClose(true);
    ShowLoadedRewarded(3.0);
    network->Tick(8.0);
    EXPECT_EQ(recorder.Lines(),
              (Lines{"rewardedReceivedReward rewarded-1 coins", "rewardedHidden rewarded-1"}));
    EXPECT_FALSE(network->Showing());
}

TEST_F(AdNetworkTest, AShowReportsItsDisplayAndUsesUpTheLoadedAdvert)
{
    network->LoadInterstitial(kInterstitial);
    network->Tick(2.0);
    recorder.Clear();
    network->ShowInterstitial(kInterstitial, "interstitial_android");
    EXPECT_EQ(recorder.Lines(), Lines{"interstitialDisplayed inter-1"});
    // Readiness ends when the show begins, not when it closes, so the next advert can only come
    // from a new load.
    EXPECT_FALSE(network->IsInterstitialReady(kInterstitial));
    ASSERT_TRUE(network->Showing());
    EXPECT_EQ(network->Showing()->placement, "interstitial_android");
    EXPECT_EQ(network->Showing()->format, AdFormat::Interstitial);
    network->ClickAd(kInterstitial);
    EXPECT_EQ(recorder.Lines(), (Lines{"interstitialDisplayed inter-1", "interstitialClicked inter-1"}));
}

// Two different refusals: first nothing is loaded, then a loaded interstitial meets a rewarded
// video that is already on screen.
TEST_F(AdNetworkTest, ShowsThatCannotDisplayReportADisplayFailure)
{
    const std::string notReady = std::to_string(AdNetworkErrorCodes::kNotReady);
    const std::string busy = std::to_string(AdNetworkErrorCodes::kAlreadyShowing);
    network->ShowInterstitial(kInterstitial, "p");
    EXPECT_EQ(recorder.Lines(), Lines{"interstitialDisplayFailed inter-1 " + notReady});

    // Requested before the helper ticks to 3.0, so this load completes at 2.0 and is ready when
    // the rewarded video opens.
    network->LoadInterstitial(kInterstitial);
    ShowLoadedRewarded(3.0);
    network->ShowInterstitial(kInterstitial, "p");
    EXPECT_EQ(recorder.Lines(), Lines{"interstitialDisplayFailed inter-1 " + busy});
    EXPECT_TRUE(network->IsInterstitialReady(kInterstitial)) << "a refused show keeps the loaded advert";
}

TEST_F(AdNetworkTest, ASecondCloseChangesNothingAndIsNotedOnce)
{
    ShowLoadedRewarded(3.0);
    network->CloseAd(kRewarded);
    network->CloseAd(kRewarded);
    network->CloseAd(kRewarded);
    EXPECT_EQ(recorder.Lines(), Lines{"rewardedHidden rewarded-1"});
    // Three closes, of which two come too late, leave a single notice that names the unit.
    ASSERT_EQ(network->Notices().size(), 1u);
    EXPECT_NE(network->Notices()[0].find("rewarded-1"), std::string::npos);
}

// The eight calls are five different kinds of request, since the repeated close, banner show and
// rewarded show are noted once each. Display failures are not merged in this way: both rewarded
// shows report one.
TEST_F(AdNetworkTest, RequestsForAdUnitsNeverRequestedChangeNothingAndAreNotedOnceEach)
{
    network->CloseAd("ghost");
    network->CloseAd("ghost");
    network->ClickAd("ghost");
    network->ShowBanner("ghost-banner");
    network->HideBanner("ghost-banner");
    network->ShowBanner("ghost-banner");
    network->ShowRewardedAd("ghost", "p");
    network->ShowRewardedAd("ghost", "p");
    EXPECT_EQ(network->Notices().size(), 5u);
    // Showing an unknown banner must not create a view for it.
    EXPECT_TRUE(network->Banners().empty());
    EXPECT_FALSE(network->Showing());
    const std::string notReady = std::to_string(AdNetworkErrorCodes::kNotReady);
    EXPECT_EQ(recorder.Lines(),
              (Lines{"rewardedDisplayFailed ghost " + notReady, "rewardedDisplayFailed ghost " + notReady}))
        << "a caller waiting for the show still hears of its failure";
}

// Show comes before the load has finished, so visibility and loading are separate states of the
// view, and the view exists from CreateBanner on.
TEST_F(AdNetworkTest, ABannerLoadsIntoItsViewAndFollowsShowAndHide)
{
    network->CreateBanner(kBanner);
    network->SetBannerBackgroundColor(kBanner, glm::vec4(1.0f));
    network->SetBannerPlacement(kBanner, "banner_android");
    network->ShowBanner(kBanner);
    ASSERT_EQ(network->Banners().size(), 1u);
    EXPECT_FALSE(network->Banners()[0].loaded);
    network->Tick(1.0);
    EXPECT_EQ(recorder.Lines(), Lines{"bannerLoaded banner-1"});
    // A copy, so the checks that follow describe the view before it is hidden.
    services::BannerView view = network->Banners()[0];
    EXPECT_TRUE(view.loaded && view.visible);
    EXPECT_EQ(view.placement, "banner_android");
    EXPECT_EQ(view.background, glm::vec4(1.0f));
    network->HideBanner(kBanner);
    EXPECT_FALSE(network->Banners()[0].visible);
    network->DestroyBanner(kBanner);
    EXPECT_TRUE(network->Banners().empty());
}

// The 4 x 50 names are all different, because a repeated load of one unit would be ignored. The
// clock stands still until the threads are joined, so one tick to 2.0 must answer all 200.
TEST_F(AdNetworkTest, RequestsFromManyThreadsAreAllServed)
{
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back(
            [this, thread]
            {
                for (int i = 0; i < 50; ++i)
                    network->LoadInterstitial("unit-" + std::to_string(thread) + "-" + std::to_string(i));
            });
    for (std::thread& thread : threads)
        thread.join();
    network->Tick(2.0);
    EXPECT_EQ(recorder.Lines().size(), 200u);
    EXPECT_TRUE(recorder.AllOnCallbackThread());
}

// The fixture's recorder still gets its line, which proves that the load was reported and that
// only the removed listener missed it.
TEST_F(AdNetworkTest, ARemovedListenerHearsNothingMore)
{
    NetworkRecorder second(*network);
    network->RemoveListener(&second);
    network->LoadInterstitial(kInterstitial);
    network->Tick(2.0);
    EXPECT_TRUE(second.Lines().empty());
    EXPECT_EQ(recorder.Lines().size(), 1u);
}

// Three threads take part: this one holds the queue lock, the callback thread waits for it inside
// a listener, and a third adds a listener. Were AddListener to wait for running callbacks, or for
// a lock held while they run, it could not finish until this thread lets go.
TEST_F(AdNetworkTest, ListenersChangeWhileACallbackWaitsForALockTheChangerHolds)
{
    // As the main-thread dispatcher does: its drain holds the queue lock while actions (which may add
    // listeners) run, and a callback's post needs that same lock.
    std::mutex queueLock;
    std::atomic<bool> entered = false;
    services::AdNetworkCallbacks posting;
    posting.interstitialLoaded = [&](const std::string&)
    {
        entered = true;
        std::lock_guard post(queueLock);
    };
    // The address serves only as the key under which the listener is later removed.
    network->AddListener(&queueLock, posting);
    // Taken before the load is due, so the callback is certain to block.
    std::unique_lock drain(queueLock);
    network->LoadInterstitial(kInterstitial);
    network->Tick(2.0);
    // Without this wait the listener might be added before the callback has begun, and the test
    // would prove nothing.
    while (!entered)
        std::this_thread::yield();
    // Runs on another thread with a limit of five seconds, so a deadlock becomes a failed check
    // and not a test that hangs.
    auto added = std::async(std::launch::async, [this] { network->AddListener(this, {}); });
    const bool done = added.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Released before the result is checked, so the callback and the adder can both finish even
    // when the check fails.
    drain.unlock();
    EXPECT_TRUE(done) << "adding a listener waited for a callback that waits for the adder";
    added.wait();
    network->RemoveListener(&queueLock);
    network->RemoveListener(this);
    // The callback uses locals of this test by reference, so it must have ended before they go out
    // of scope.
    network->WaitForCallbacks();
}

// A network that never fills banners, to watch the refresh.
class UnfilledBannerTest : public AdNetworkTest
{
protected:
    // Static, because it is called to build the base class argument, before any part of the
    // fixture exists.
    static AdNetworkConfig Unfilled()
    {
        AdNetworkConfig config = PlainConfig();
        config.banner.fill = 0.0;
        return config;
    }
    UnfilledBannerTest() : AdNetworkTest(Unfilled()) {}
};

// The first load fails at 1 s, the refresh of 10 s starts another at 11 s, and that one fails at
// 12 s. At 10.9 s there must still be one report.
TEST_F(UnfilledBannerTest, AnEmptyBannerReportsNoFillAndTriesAgainAfterItsRefresh)
{
    const std::string noFill = std::to_string(AdNetworkErrorCodes::kNoFill);
    network->CreateBanner(kBanner);
    network->Tick(1.0);
    EXPECT_EQ(recorder.Lines(), Lines{"bannerLoadFailed banner-1 " + noFill});
    network->Tick(10.9);
    EXPECT_EQ(recorder.Lines().size(), 1u);
    network->Tick(11.0);
    network->Tick(12.0);
    EXPECT_EQ(recorder.Lines().size(), 2u);
    EXPECT_EQ(network->AdUnits()[0].loads, 2);
    EXPECT_EQ(network->AdUnits()[0].state, AdUnitState::NoFill);
}

// A banner that lives on would have tried again by 100 s many times over, so the single line shows
// that destroying it cancels the pending refresh.
TEST_F(UnfilledBannerTest, ADestroyedBannerStopsTrying)
{
    network->CreateBanner(kBanner);
    network->Tick(1.0);
    network->DestroyBanner(kBanner);
    network->Tick(100.0);
    EXPECT_EQ(recorder.Lines().size(), 1u);
}

// Fill draws: the pattern of one seed, over many loads.
std::vector<bool> FillPattern(double fill, std::uint32_t seed, int loads = 40)
{
    // A fresh network for each call makes the draws depend only on the fill rate, the seed and the
    // number of loads.
    AdNetworkConfig config = PlainConfig();
    config.interstitial.fill = fill;
    AdNetwork network(config, seed);
    std::vector<bool> pattern;
    for (int i = 0; i < loads; ++i)
    {
        network.LoadInterstitial(kInterstitial);
        // Each round takes one latency of 2 s: the load requested at 2i is answered at 2(i + 1),
        // so round 0 ends at 2 s and round 1 at 4 s.
        network.Tick(2.0 * (i + 1));
        pattern.push_back(network.IsInterstitialReady(kInterstitial));
        // Showing and closing uses up a filled advert, since the next load would otherwise be
        // ignored. After an unfilled load both calls have nothing to act on and leave the unit
        // loadable.
        network.ShowInterstitial(kInterstitial, "p");
        network.CloseAd(kInterstitial);
    }
    return pattern;
}

// Two seeds could in principle give the same 40 draws, but both are fixed, so the outcome is the
// same on every run.
TEST(AdNetworkFillTest, TheSameSeedRepeatsTheFillsAndAnotherSeedDoesNot)
{
    EXPECT_EQ(FillPattern(0.5, 3), FillPattern(0.5, 3));
    EXPECT_NE(FillPattern(0.5, 3), FillPattern(0.5, 4));
}

// The run seeds 1 and 2 differ, so equal patterns mean that the configured 11 decided the draws.
TEST(AdNetworkFillTest, TheConfiguredSeedWinsOverTheRunSeed)
{
    AdNetworkConfig config = PlainConfig();
    config.interstitial.fill = 0.5;
    config.seed = 11;
    auto pattern = [&config](std::uint32_t runSeed)
    {
        AdNetwork network(config, runSeed);
        std::vector<bool> fills;
        for (int i = 0; i < 30; ++i)
        {
            // A new unit for each load, because nothing here is shown and a unit that is already
            // loaded would not draw again.
            const std::string unit = "unit-" + std::to_string(i);
            network.LoadInterstitial(unit);
            network.Tick(2.0 * (i + 1));
            fills.push_back(network.IsInterstitialReady(unit));
        }
        return fills;
    };
    EXPECT_EQ(pattern(1), pattern(2));
}

// The rates 0 and 1 must hold exactly. For the others the band is 30 either side of the expected
// count, such as 100 of 400 loads at 0.25, and the fixed seed keeps the result from varying
// between runs.
TEST(AdNetworkFillTest, TheFillRateSetsTheShareOfFilledLoads)
{
    struct Case
    {
        double fill;
        int low;
        int high;
    };
    for (const Case& c : {Case{0.0, 0, 0}, Case{1.0, 400, 400}, Case{0.25, 70, 130}, Case{0.75, 270, 330}})
    {
        const std::vector<bool> pattern = FillPattern(c.fill, 9, 400);
        const int filled = int(std::count(pattern.begin(), pattern.end(), true));
        EXPECT_GE(filled, c.low) << "fill " << c.fill;
        EXPECT_LE(filled, c.high) << "fill " << c.fill;
    }
}

// Uses a network of its own with no rewarded fill, and the fixture's stays idle. The second load
// starts at 3 s and fails at 6 s, so a failed unit accepts a new request at once.
TEST_F(AdNetworkTest, AnUnfilledLoadReportsNoFillAndLeavesTheUnitLoadable)
{
    AdNetworkConfig config = PlainConfig();
    config.rewarded.fill = 0.0;
    AdNetwork unfilled(config, 1);
    NetworkRecorder heard(unfilled);
    unfilled.LoadRewardedAd(kRewarded);
    unfilled.Tick(3.0);
    unfilled.LoadRewardedAd(kRewarded);
    unfilled.Tick(6.0);
    const std::string noFill = std::to_string(AdNetworkErrorCodes::kNoFill);
    EXPECT_EQ(heard.Lines(),
              (Lines{"rewardedLoadFailed rewarded-1 " + noFill, "rewardedLoadFailed rewarded-1 " + noFill}));
}

// By 3 s the banner has loaded at 1 s, the interstitial at 2 s, and the rewarded video is on
// screen. The indexes follow the order in which the three units were requested.
TEST_F(AdNetworkTest, TheDebuggerListsEveryAdUnitWithItsState)
{
    network->CreateBanner(kBanner);
    network->ShowBanner(kBanner);
    network->LoadInterstitial(kInterstitial);
    ShowLoadedRewarded(3.0);
    network->ShowMediationDebugger();
    EXPECT_TRUE(network->IsMediationDebuggerOpen());
    const std::vector<services::AdUnitInfo> units = network->AdUnits();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].format, AdFormat::Banner);
    EXPECT_EQ(units[0].state, AdUnitState::Ready);
    EXPECT_TRUE(units[0].visible);
    EXPECT_EQ(units[1].format, AdFormat::Interstitial);
    EXPECT_EQ(units[1].state, AdUnitState::Ready);
    EXPECT_EQ(units[2].format, AdFormat::Rewarded);
    EXPECT_EQ(units[2].state, AdUnitState::Showing);
    EXPECT_EQ(units[2].placement, "LevelCompleted_ClaimRV");
    EXPECT_EQ(units[2].shows, 1);
    network->CloseMediationDebugger();
    EXPECT_FALSE(network->IsMediationDebuggerOpen());
}

} // namespace
