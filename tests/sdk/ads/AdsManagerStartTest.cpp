// The ads manager from wake-up to advertising: the remote-configuration wait, the adapter's start, the
// delayed banner and first load, the launch interstitial, and requests refused before all that.

#include "AdsWorld.h"

#include <gtest/gtest.h>

namespace
{
using QuorvelSDKSlim::AdsManagerBase;
using QuorvelSDKSlim::FirebaseRemoteConfigBase;

// The default wait is 5 s. Load has already run one 0.02 s frame, so the first check falls at
// about 4.82 s and the second at about 5.22 s, on either side of the limit. IsInit stays false
// because the scripted adapter reports ready only when CompleteInit is called.
TEST(AdsManagerStartTest, WithoutRemoteConfigurationTheTimeOutStartsTheAdapter)
{
    AdsWorld w;
    w.Load();
    w.Run(4.8f);
    EXPECT_EQ(w.network->initCalls, 0);
    w.Run(0.4f);
    EXPECT_EQ(w.network->initCalls, 1);
    EXPECT_FALSE(w.ads->IsInit);
}

// The configuration settles at about 1 s, and the 6 s that follow carry the clock past the 5 s
// limit. The adapter must be started once only, whether the second trigger is the old timer or
// another update.
TEST(AdsManagerStartTest, RemoteConfigurationStartsTheAdapterAtOnceAndCancelsTheTimeOut)
{
    AdsWorld w;
    w.Load();
    w.Run(1.f);
    w.SettleRemoteConfig();
    EXPECT_EQ(w.network->initCalls, 1);
    // The pending call is looked up by its name, so renaming the time-out method means changing
    // this string too; otherwise the check would pass without testing anything.
    EXPECT_FALSE(w.ads->IsInvoking("RemoteConfigTimeout"));
    w.Run(6.f);
    w.SettleRemoteConfig();
    EXPECT_EQ(w.network->initCalls, 1);
}

TEST(AdsManagerStartTest, TheReadyAdapterShowsTheBannerAndLoadsAnInterstitialAfterTheStartDelay)
{
    AdsWorld w;
    w.Load(
        [](FirebaseRemoteConfigBase& r)
        {
            r.IsBannerEnabled.SetValue(true);
            r.IsInterstitialEnabled.SetValue(true);
        });
    // The listeners are attached before the configuration settles, so no event raised during the
    // start can be missed.
    int initialisedEvents = 0;
    AdsManagerBase::OnAdsMediationInitialized.Subscribe(&initialisedEvents, [&] { ++initialisedEvents; });
    int bannerShownEvents = 0;
    AdsManagerBase::OnBannerShown.Subscribe(&bannerShownEvents, [&] { ++bannerShownEvents; });
    w.SettleRemoteConfig();
    w.network->CompleteInit();
    EXPECT_TRUE(w.ads->IsInit);
    EXPECT_EQ(initialisedEvents, 1);

    // The two runs bracket the start delay: no request has gone out 0.9 s after the adapter became
    // ready, and both have by 1.1 s. One delay therefore covers the banner and the first
    // interstitial load.
    w.Run(0.9f);
    EXPECT_EQ(w.network->bannerShows, 0);
    EXPECT_EQ(w.network->interstitialLoads, 0);
    w.Run(0.2f);
    EXPECT_EQ(w.network->bannerShows, 1);
    EXPECT_EQ(w.network->interstitialLoads, 1);
    EXPECT_EQ(bannerShownEvents, 1);
}

// One row of the table: three switches and the requests expected from them. The first two are
// remote values, while autoShowBanner is a field of the manager itself.
struct SwitchCase
{
    bool isBannerEnabled;
    bool isInterstitialEnabled;
    bool autoShowBanner;
    int expectedBannerShows;
    int expectedInterstitialLoads;
};

class AdsManagerStartSwitchTest : public ::testing::TestWithParam<SwitchCase>
{
};

TEST_P(AdsManagerStartSwitchTest, TheStartRequestsOnlyWhatTheSwitchesAllow)
{
    const SwitchCase c = GetParam();
    AdsWorld w;
    w.Load(
        [c](FirebaseRemoteConfigBase& r)
        {
            r.IsBannerEnabled.SetValue(c.isBannerEnabled);
            r.IsInterstitialEnabled.SetValue(c.isInterstitialEnabled);
        });
    // Set after the manager has woken but before the start, so the field must be read when the
    // banner is due and not cached at wake-up.
    w.ads->AutoShowBanner = c.autoShowBanner;
    w.StartAdvertising();
    EXPECT_EQ(w.network->bannerShows, c.expectedBannerShows);
    EXPECT_EQ(w.network->interstitialLoads, c.expectedInterstitialLoads);
}

// The banner needs both its remote switch and the automatic one, while the interstitial load
// depends on its own switch alone. In the fourth row, for example, the banner is allowed remotely
// but not shown automatically, which gives 0 shows and still 1 load.
INSTANTIATE_TEST_SUITE_P(Switches, AdsManagerStartSwitchTest,
                         ::testing::Values(SwitchCase{true, true, true, 1, 1},
                                           SwitchCase{false, true, true, 0, 1},
                                           SwitchCase{true, false, true, 1, 0},
                                           SwitchCase{true, true, false, 0, 1},
                                           SwitchCase{false, false, true, 0, 0}));

// Both triggers are used up while adverts are off: the 1 s time-out passes during the 2 s run, and
// then an update arrives. Neither may count as the start, or the later update that switches
// adverts on would be ignored.
TEST(AdsManagerStartTest, AdsSwitchedOffRemotelyWaitForAnUpdateThatSwitchesThemOn)
{
    AdsWorld w;
    w.remoteConfigTimeoutSeconds = 1;
    w.Load([](FirebaseRemoteConfigBase& r) { r.IsAdsEnabled.SetValue(false); });
    w.Run(2.f);
    w.SettleRemoteConfig();
    EXPECT_EQ(w.network->initCalls, 0);

    w.Remote().IsAdsEnabled.SetValue(true);
    w.SettleRemoteConfig();
    EXPECT_EQ(w.network->initCalls, 1);
}

TEST(AdsManagerStartTest, AZeroTimeOutStartsAtTheFirstTimersAndALaterUpdateDoesNotStartAgain)
{
    AdsWorld w;
    w.remoteConfigTimeoutSeconds = 0;
    w.Load();
    // Load has already run the first frame; this second one gives a zero-length timer room to fire
    // whichever of the two frames it falls due in.
    w.Frame();
    EXPECT_EQ(w.network->initCalls, 1);
    w.SettleRemoteConfig();
    EXPECT_EQ(w.network->initCalls, 1);
}

// With no adapter bound, each entry point of the manager has to cope with a null network. The
// level played through the game manager takes the automatic interstitial path as well. Neither
// reward callback may run, so a caller gets no answer at all, not a failure.
TEST(AdsManagerStartTest, WithoutAnAdapterNothingStartsAndEveryRequestIsIgnored)
{
    AdsWorld w;
    w.withNetwork = false;
    w.remoteConfigTimeoutSeconds = 0;
    w.Load();
    w.Run(2.f);
    w.SettleRemoteConfig();
    EXPECT_FALSE(w.ads->IsInit);
    bool called = false;
    w.ads->ShowRewardVideo([&] { called = true; }, [&] { called = true; }, "LevelCompleted_ClaimRV");
    w.ads->ShowInterstitial();
    w.ads->ShowBanner();
    w.ads->HideBanner();
    w.ads->ShowMediationDebugPanel();
    w.CompleteLevel();
    w.Run(1.f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(w.ads->IsRewardVideoLoaded());
}

// The adapter has been told to initialise but has not reported ready, since CompleteInit is never
// called. The switches are on and the network claims both formats are available, so readiness is
// the only thing left that can hold the requests back.
TEST(AdsManagerStartTest, EveryRequestBeforeTheAdapterIsReadyIsIgnored)
{
    AdsWorld w;
    w.Load(
        [](FirebaseRemoteConfigBase& r)
        {
            r.IsBannerEnabled.SetValue(true);
            r.IsInterstitialEnabled.SetValue(true);
        });
    w.network->interstitialAvailable = true;
    w.network->rewardVideoAvailable = true;
    w.SettleRemoteConfig();
    w.ads->ShowBanner();
    w.ads->HideBanner();
    w.ads->DestroyBanner();
    w.ads->LoadInterstitial();
    w.ads->ShowInterstitial();
    w.ads->ShowRewardVideo([] {}, [] {}, "LevelCompleted_ClaimRV");
    // The counters only count calls, so a sum of zero means that none of the three banner requests
    // got through.
    EXPECT_EQ(w.network->bannerShows + w.network->bannerHides + w.network->bannerDestroys, 0);
    EXPECT_EQ(w.network->interstitialLoads, 0);
    EXPECT_TRUE(w.network->interstitialShows.empty());
    EXPECT_TRUE(w.network->rewardVideoShows.empty());
    EXPECT_FALSE(w.ads->IsInterstitialLoaded());
}

TEST(AdsManagerStartTest, TheLaunchSwitchShowsOnlyTheFirstLoadedInterstitial)
{
    AdsWorld w;
    w.Load(
        [](FirebaseRemoteConfigBase& r)
        {
            r.IsInterstitialEnabled.SetValue(true);
            r.InterstitalSessionStartEnabled.SetValue(true);
        });
    w.StartAdvertising();
    w.network->interstitialAvailable = true;
    w.network->ReportInterstitialLoaded();
    EXPECT_TRUE(w.network->interstitialShows.empty()); // the show waits for the main thread's next frame
    w.Frame();
    // One show, with the dummy flag false: a real interstitial.
    EXPECT_EQ(w.network->interstitialShows, std::vector<bool>{false});

    w.network->ReportInterstitialLoaded();
    w.Run(0.1f);
    EXPECT_EQ(w.network->interstitialShows.size(), 1u);
}

// The manager still listens for loaded interstitials with exactly one handler, but without the
// launch switch a load report leads to no show. The 0.1 s run covers several frames, enough for a
// show queued for the main thread to appear.
TEST(AdsManagerStartTest, WithoutTheLaunchSwitchALoadedInterstitialWaitsForTheRules)
{
    AdsWorld w;
    w.Load([](FirebaseRemoteConfigBase& r) { r.IsInterstitialEnabled.SetValue(true); });
    w.StartAdvertising();
    EXPECT_EQ(w.network->InterstitialReadyHandlers(), 1u);
    w.network->interstitialAvailable = true;
    w.network->ReportInterstitialLoaded();
    w.Run(0.1f);
    EXPECT_TRUE(w.network->interstitialShows.empty());
}

// The counter drops by one per whole second: after 10.5 s ten ticks have passed and 30 has become
// 20. The extra half second keeps the check away from a tick boundary.
TEST(AdsManagerStartTest, TheCoolDownStartsFromTheRemoteValueKnownAtWakeUp)
{
    AdsWorld w;
    w.Load([](FirebaseRemoteConfigBase& r) { r.InterstitialCoolDown.SetValue(30); });
    EXPECT_EQ(w.storage->InterstitialCoolDownCounter, 30);
    w.Run(10.5f);
    EXPECT_EQ(w.storage->InterstitialCoolDownCounter, 20);
}

// The configuration is never settled here, so the adapter has not even been asked to initialise.
// Pause and resume are passed on regardless, unlike the advert requests.
TEST(AdsManagerStartTest, PauseAndResumeReachTheAdapter)
{
    AdsWorld w;
    w.Load();
    w.ads->OnApplicationPause(true);
    w.ads->OnApplicationPause(false);
    EXPECT_EQ(w.network->pauses, (std::vector<bool>{true, false}));
}

} // namespace
