// The network-less adapter shells: the ironSource one never initialises and reports its simulated
// outcomes with placeholder errors; the publisher one initialises at once and only its banner reports.

#include "AdsWorld.h"
#include "sdk/ads/IronSourceMediation.h"
#include "sdk/ads/OrlanMediation.h"
#include "sdk/util/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace QuorvelSDKSlim;

// A world with a dispatcher and one adapter with its three format children.
template <class Mediation, class Banner, class Interstitial, class RewardVideo>
struct ShellWorld
{
    // The format children are attached before the mediation, so they already exist when it joins
    // the root object. No test binds them by hand, yet Banner(), Interstitial() and RewardVideo()
    // find them. The closing frame lets the new components run once before a test makes its first
    // call.
    ShellWorld()
    {
        world.CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
        rk::GameObject* root = world.CreateGameObject("Network");
        world.CreateGameObject("Banner", root)->AddComponent<Banner>();
        world.CreateGameObject("Interstitial", root)->AddComponent<Interstitial>();
        world.CreateGameObject("RewardVideo", root)->AddComponent<RewardVideo>();
        mediation = root->AddComponent<Mediation>();
        world.RunFrame(0.02f);
    }
    // Steps in 10 ms frames, finer than the 20 ms of AdsWorld, so that a 50 ms delay can be
    // bracketed. A duration that is no multiple of 0.01 is rounded up to a whole frame.
    void Run(float i_Seconds)
    {
        for (float t = 0.f; t < i_Seconds; t += 0.01f)
            world.RunFrame(0.01f);
    }

    rk::World world{1};
    Mediation* mediation = nullptr;
};

using IronSourceWorld =
    ShellWorld<IronSourceMediation, IronSourceBanner, IronSourceInterstitial, IronSourceRewardVideo>;
using OrlanWorld = ShellWorld<OrlanMediation, OrlanBanner, OrlanInterstitial, OrlanRewardVideo>;

// One second of frames passes, so a callback deferred to a later frame would be caught as well as
// an immediate one. The formats must still be reachable, because the simulated outcomes in the
// tests below are started on them and need no finished Init.
TEST(IronSourceShellTest, InitNeverCallsBackAndNothingIsAvailableOutsideTheEditor)
{
    IronSourceWorld w;
    bool initialised = false;
    w.mediation->Init([&] { initialised = true; });
    w.Run(1.f);
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(w.mediation->IsInit());
    EXPECT_FALSE(w.mediation->IsInterstitialAvailable());
    EXPECT_FALSE(w.mediation->IsRewardVideoAvailable());
    ASSERT_NE(w.mediation->Banner(), nullptr);
    ASSERT_NE(w.mediation->Interstitial(), nullptr);
    ASSERT_NE(w.mediation->RewardVideo(), nullptr);
}

// The three checks after the call bracket the timing: nothing inside the call itself, the success
// within the first 0.01 s frame, still no close at about 0.04 s, and the close by about 0.09 s. A
// listener may therefore rely on the reward coming before the close.
TEST(IronSourceShellTest, ASimulatedRewardArrivesAtTheNextFrameAndTheCloseFiftyMillisecondsLater)
{
    IronSourceWorld w;
    std::vector<std::string> log;
    // These events are static members of the manager base, so they can be heard although this
    // world holds no ads manager. The address passed first identifies the subscriber.
    AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Subscribe(&log, [&](const std::string& p)
                                                                   { log.push_back("success:" + p); });
    AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Subscribe(
        &log, [&](const std::string&, bool i_IsRVSuccess)
        { log.push_back(i_IsRVSuccess ? "close:1" : "close:0"); });
    w.mediation->RewardVideo()->SimulateShownSuccessAndClose();
    EXPECT_TRUE(log.empty());
    w.world.RunFrame(0.01f);
    EXPECT_EQ(log, std::vector<std::string>{"success:None"});
    w.Run(0.03f);
    EXPECT_EQ(log.size(), 1u);
    w.Run(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"success:None", "close:1"}));
}

// Three failures are simulated but two errors are expected, since only the banner and rewarded
// video failure events are subscribed. The failed video also raises the close event with a false
// reward flag, so a caller waiting for the close is released too.
TEST(IronSourceShellTest, SimulatedFailuresReportThePlaceholderErrorNotTheSimulatedText)
{
    IronSourceWorld w;
    std::vector<std::string> errors;
    auto logError = [&](const std::string&, const IAdNetworkError& e) { errors.push_back(e.ToString()); };
    AdsManagerBase::BannerEventsGlobal.FailedEvent.Subscribe(&errors, logError);
    AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Subscribe(&errors, logError);
    // Starts false and can only become true through a close event whose flag is false, so a
    // missing close and a rewarded close both fail the last check.
    bool closedWithoutReward = false;
    AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Subscribe(&closedWithoutReward,
                                                                 [&](const std::string&, bool i_IsRVSuccess)
                                                                 { closedWithoutReward = !i_IsRVSuccess; });
    w.mediation->Banner()->SimulateFailedBannerLoad();
    w.mediation->RewardVideo()->SimulateFailedRewardVideoLoad();
    w.mediation->Interstitial()->SimulateFailedInterstitialLoad();
    w.Run(0.1f);
    EXPECT_EQ(errors, (std::vector<std::string>{"100 : Dummy Description", "100 : Dummy Description"}));
    EXPECT_TRUE(closedWithoutReward);
}

TEST(IronSourceShellTest, ASimulatedInterstitialIsDisplayedThenClosedOnTheMainThread)
{
    IronSourceWorld w;
    std::vector<std::string> log;
    AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Subscribe(&log, [&](const std::string&)
                                                                  { log.push_back("shown"); });
    AdsManagerBase::InterstitialEventsGlobal.CloseEvent.Subscribe(&log, [&](const std::string&)
                                                                  { log.push_back("close"); });
    // Both reports are held back until the dispatcher's next frame. Unlike the rewarded video, no
    // delay separates them: shown and close arrive in the same frame, in that order.
    w.mediation->Interstitial()->SimulateShownSuccessAndClose();
    EXPECT_TRUE(log.empty());
    w.world.RunFrame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "close"}));
}

TEST(OrlanShellTest, BoundToTheManagerItInitialisesWithinInitAndItsBannerReportsShownAtOnce)
{
    AdsWorld w;
    // Load then creates no scripted adapter and leaves w.network null, so StartAdvertising, which
    // dereferences it, cannot be used here. The test settles the configuration and waits by
    // itself.
    w.withNetwork = false;
    w.remoteConfigTimeoutSeconds = 0;
    w.Load([](FirebaseRemoteConfigBase& r) { r.IsBannerEnabled.SetValue(true); });
    rk::GameObject* network = w.world.CreateGameObject("Orlan", w.ads->gameObject());
    w.world.CreateGameObject("Banner", network)->AddComponent<OrlanBanner>();
    w.world.CreateGameObject("Interstitial", network)->AddComponent<OrlanInterstitial>();
    w.world.CreateGameObject("RewardVideo", network)->AddComponent<OrlanRewardVideo>();
    OrlanMediation* orlan = network->AddComponent<OrlanMediation>();
    // The binding is made only after Load has woken the manager, so the manager has to look at
    // this field when it starts the adapter, not just at wake-up.
    w.ads->IMediationNetwork = orlan;
    int shown = 0;
    AdsManagerBase::OnBannerShown.Subscribe(&shown, [&] { ++shown; });
    w.SettleRemoteConfig();
    // No frame runs between the settled configuration and this check, so the adapter must answer
    // Init inside the call. The banner still waits for the manager's start delay, hence the 1.1 s
    // that follow.
    EXPECT_TRUE(w.ads->IsInit);
    w.Run(1.1f);
    EXPECT_EQ(shown, 1);

    // Both callbacks set the same flag, so a false value after one second means that neither
    // success nor failure was reported.
    bool answered = false;
    w.ads->ShowRewardVideo([&] { answered = true; }, [&] { answered = true; }, "LevelCompleted_ClaimRV");
    w.Run(1.f);
    EXPECT_FALSE(answered); // the shell reports no outcome for full-screen requests
}

TEST(OrlanShellTest, HidingReportsDestroyedThenHiddenAndDestroyingReportsNothing)
{
    OrlanWorld w;
    std::vector<std::string> log;
    // The record is shared because the adapter holds on to it after ShowBanner returns: the later
    // calls take no record, yet reports still arrive through this one.
    auto record = std::make_shared<BannerEvents>();
    record->ResetCallbacks(
        BannerEvents{}, [&](const std::string&) { log.push_back("shown"); },
        [&](const std::string&) { log.push_back("hidden"); }, nullptr,
        [&](const std::string&) { log.push_back("destroyed"); });
    w.mediation->HideBanner(); // nothing kept yet: nothing to raise on
    w.mediation->ShowBanner(record);
    w.mediation->DestroyBanner();
    w.mediation->HideBanner();
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "destroyed", "hidden"}));
    // Both formats count as available although no load was ever requested, the opposite of the
    // ironSource shell outside the editor.
    EXPECT_TRUE(w.mediation->IsInterstitialAvailable());
    EXPECT_TRUE(w.mediation->IsRewardVideoAvailable());
}

TEST(OrlanShellTest, TheFormatSettersTakeOnlyTheirOwnClass)
{
    OrlanWorld w;
    // Sits on an object of its own outside the network root, so it can reach the adapter only
    // through the setter. It is a valid IBanner, which means the refusal must depend on the
    // concrete class.
    IronSourceBanner* foreign = w.world.CreateGameObject("Foreign")->AddComponent<IronSourceBanner>();
    IBanner* own = w.mediation->Banner();
    ASSERT_NE(own, nullptr);
    w.mediation->SetBanner(foreign);
    EXPECT_EQ(w.mediation->Banner(), own);
}

} // namespace
