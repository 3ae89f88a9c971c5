/*
 * Runs the MAX adapter against a simulated ad network in a headless world and compares the
 * callbacks with the expected lines, in order. A test hands a record of callbacks to a show call,
 * steps the world with Frames, and each callback appends one line through Note, which also watches
 * the thread. Most tests call Start first, since the adapter initialises over several frames. The
 * simulated outcomes work without it and reach the global event records, which outlive a fixture
 * and so have to be unsubscribed by hand.
 */
#include "sdk/ads/MAXMediation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/core/SdkCoreTypes.h"
#include "sdk/util/MainThreadDispatcher.h"
#include "services/adnet/AdNetworkSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using namespace QuorvelSDKSlim;
using Lines = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

// The waits in the tests are sized against these timings, so a change here means checking the
// Frames calls again. For example, Start runs one second, which has to cover the initLatency of
// 0.1 and the first rewarded load after it.
services::AdNetworkSystem::Options NetworkOptions(bool selfClosing)
{
    services::AdNetworkSystem::Options options;
    options.config.initLatency = 0.1;
    options.config.banner = {0.2, 1.0, 0.0, 10.0};
    options.config.interstitial = {0.5, 1.0, 1.0, 0.0};
    options.config.rewarded = {0.5, 1.0, 2.0, 0.0};
    options.selfClosing = selfClosing;
    return options;
}

// A headless world with the SDK settings (ad unit ids), the dispatcher, the network and the adapter
// with its three format children, as the game scene holds them.
class MAXMediationTest : public ::testing::Test
{
protected:
    // The process id keeps test processes that run side by side from sharing a settings file.
    // Tests within one process use the same path in turn, and each removes it at the end.
    explicit MAXMediationTest(bool selfClosing = true)
        : m_Assets(std::filesystem::temp_directory_path() / ("max-mediation-" + std::to_string(::getpid())))
    {
        // The settings file and the asset root have to be in place before the adapter exists,
        // since its SDK key and ad unit ids come from there.
        WriteSettings();
        RegisterSdkCoreTypes();
        // The pointer is borrowed: the fixture does not own the network and must not delete it.
        network = &services::AdNetworkSystem::Install(world, NetworkOptions(selfClosing)).Network();
        world.CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
        // One load batch spans the parent, its three format children and the adapter, which is
        // added last, so the hierarchy is complete when the batch ends.
        world.BeginLoadBatch();
        rk::GameObject* object = world.CreateGameObject("MAXMediation");
        world.CreateGameObject("MAXBanner", object)->AddComponent<MAXBanner>();
        world.CreateGameObject("MAXInterstitial", object)->AddComponent<MAXInterstitial>();
        world.CreateGameObject("MAXRewardVideo", object)->AddComponent<MAXRewardVideo>();
        mediation = object->AddComponent<MAXMediation>();
        world.EndLoadBatch();
    }

    ~MAXMediationTest() override
    {
        // The root is set for the whole process, so it is reset before the directory goes;
        // otherwise the next test would start with a root that no longer exists. The world is
        // still alive here, as members are destroyed after this body.
        rk::AssetPaths::SetRoot({});
        std::filesystem::remove_all(m_Assets);
    }

    void WriteSettings()
    {
        std::filesystem::create_directories(m_Assets / "resources");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the root is set. The banner has an id for each platform, and the tests
        // expect the iOS one.
        std::ofstream(m_Assets / "resources" / "GameSettings.json")
            << R"({"format":1,"type":"GameSettings","General":{},"AdsMediation":{"MAXSDKKey":"test-key",
                 "MAXBannerAdUnitIdIOS":"banner-ios","MAXInterstitialAdUnitIdIOS":"inter-ios",
                 "MAXRewardVideoAdUnitIdIOS":"rv-ios","MAXBannerAdUnitIdAndroid":"banner-android"}})";
        rk::AssetPaths::SetRoot(m_Assets);
    }

    void Frames(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame. 0.05 s divided by the float frame length comes
        // out just under 3, which plain truncation would turn into 2 frames; here it gives 3.
        // Likewise 0.02 s gives one frame and 0.6 s gives 36.
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i)
            world.RunFrame(kFrame);
    }

    // Initialises the adapter and lets the first loads finish.
    void Start()
    {
        mediation->Init([this] { ++initialised; });
        Frames(1.0);
    }

    // Notes a raise and whether it came on the test's (main) thread.
    void Note(std::string line)
    {
        // The flag is sticky: once one callback has come from another thread it stays true, so a
        // single check at the end of a test covers them all.
        offMainThread = offMainThread || std::this_thread::get_id() != m_MainThread;
        lines.push_back(std::move(line));
    }

    std::shared_ptr<RewardVideoEvents> RewardRecord(const std::string& placement)
    {
        // The record starts from an empty RewardVideoEvents and not from the global one, so the
        // test's own callbacks are what it carries. They capture the fixture, so the record must
        // not be raised after the fixture is gone. The close line ends in "rewarded" or "empty"
        // according to the flag it receives.
        auto record = std::make_shared<RewardVideoEvents>();
        record->ResetCallbacks(
            RewardVideoEvents{}, [this](const std::string& p) { Note("success " + p); },
            [this](const std::string& p) { Note("open " + p); },
            [this](const std::string& p, bool rewarded)
            { Note("close " + p + (rewarded ? " rewarded" : " empty")); },
            [this](const std::string& p, const IAdNetworkError& e)
            { Note("fail " + p + " " + e.ToString()); },
            placement);
        return record;
    }

    std::shared_ptr<InterstitialEvents> InterstitialRecord(const std::string& placement)
    {
        // Built like the reward record, but the close carries no flag, so its line is the
        // placement alone. The "shown" line comes between "open" and "close" when an ad runs to
        // its end.
        auto record = std::make_shared<InterstitialEvents>();
        record->ResetCallbacks(
            InterstitialEvents{}, [this](const std::string& p) { Note("shown " + p); },
            [this](const std::string& p) { Note("open " + p); },
            [this](const std::string& p) { Note("close " + p); },
            [this](const std::string& p, const IAdNetworkError& e)
            { Note("fail " + p + " " + e.ToString()); },
            placement);
        return record;
    }

    std::shared_ptr<BannerEvents> BannerRecord(const std::string& placement)
    {
        // A banner has no open or close; its record has shown, hidden, failed and destroyed
        // instead. The placement in each line tells which record was called when several were
        // passed in.
        auto record = std::make_shared<BannerEvents>();
        record->ResetCallbacks(
            BannerEvents{}, [this](const std::string& p) { Note("shown " + p); },
            [this](const std::string& p) { Note("hidden " + p); },
            [this](const std::string& p, const IAdNetworkError& e)
            { Note("failed " + p + " " + e.ToString()); },
            [this](const std::string& p) { Note("destroyed " + p); }, placement);
        return record;
    }

    // A looping source that plays for the whole test.
    rk::AudioSource* PlayingSource()
    {
        rk::AudioSource* source = world.CreateGameObject("Music")->AddComponent<rk::AudioSource>();
        // The clip is silent and looped, so the source keeps playing while a test watches its mute
        // flag.
        source->SetClip(rk::AudioClip::Silent(rk::AudioDevice::Acquire(), "silence", 120.0));
        source->SetLoop(true);
        source->Play();
        return source;
    }

    rk::World world{5};
    services::AdNetwork* network = nullptr;
    MAXMediation* mediation = nullptr;
    int initialised = 0;
    Lines lines;
    bool offMainThread = false;

private:
    std::filesystem::path m_Assets;
    // Taken while the fixture is constructed, which happens on the thread that runs the test and
    // steps the world.
    std::thread::id m_MainThread = std::this_thread::get_id();
};

TEST_F(MAXMediationTest, InitStartsTheSdkWithTheKeyAndCallsBackOnceOnTheMainThread)
{
    int readyEvents = 0;
    // Subscribed before Init, so a ready event raised too early would be counted as well and break
    // the final count of 1.
    mediation->SubscribeOnInterstitialAdReadyEvent(this, [&readyEvents] { ++readyEvents; });
    mediation->Init([this] { Note("initialised"); });
    // No frame has run yet, so this shows that Init only starts the work and does not finish it.
    EXPECT_FALSE(mediation->IsInit());
    Frames(1.0);
    EXPECT_TRUE(mediation->IsInit());
    EXPECT_EQ(lines, Lines{"initialised"});
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(network->SdkKey(), "test-key");
    EXPECT_TRUE(mediation->IsRewardVideoAvailable()) << "the rewarded adapter loads its first video";
    EXPECT_FALSE(mediation->IsInterstitialAvailable());

    // Unlike the rewarded video, the first interstitial has to be asked for.
    mediation->LoadInterstitial();
    Frames(0.6);
    EXPECT_TRUE(mediation->IsInterstitialAvailable());
    EXPECT_EQ(readyEvents, 1);
}

TEST_F(MAXMediationTest, ARewardedVideoOpensRewardsAndClosesInOrderWithTheAudioMutedBetween)
{
    rk::AudioSource* music = PlayingSource();
    Start();
    mediation->ShowRewardVideo(RewardRecord("LevelCompleted_ClaimRV"));
    // Three frames are enough for the video to open but not for its reward, so this catches the
    // state in between, with the audio muted.
    Frames(0.05);
    EXPECT_EQ(lines, Lines{"open LevelCompleted_ClaimRV"});
    EXPECT_TRUE(music->mute());
    Frames(2.0);
    // Extra time for the close, which the adapter holds back for a moment after the network
    // reports it. The reward has to come first for the close to carry "rewarded".
    Frames(0.1);
    EXPECT_EQ(lines, (Lines{"open LevelCompleted_ClaimRV", "success LevelCompleted_ClaimRV",
                            "close LevelCompleted_ClaimRV rewarded"}));
    EXPECT_FALSE(music->mute());
    EXPECT_FALSE(offMainThread);
    Frames(0.6);
    EXPECT_TRUE(mediation->IsRewardVideoAvailable()) << "a new video loads after every close";
}

TEST_F(MAXMediationTest, SimulatedRewardAndFailureReachRecordsBuiltFromTheGlobalOne)
{
    AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Subscribe(this, [this](const std::string& p)
                                                                   { Note("global success " + p); });
    AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Subscribe(
        this, [this](const std::string& p, const IAdNetworkError& e)
        { Note("global fail " + p + " " + e.ToString()); });
    AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Subscribe(
        this, [this](const std::string& p, bool rewarded)
        { Note("global close " + p + (rewarded ? " 1" : " 0")); });
    // No show call came before this, so there is no record from a request. The outcome goes to the
    // global events with the placement "None".
    mediation->RewardVideo()->SimulateShownSuccessAndClose();
    // One frame, about 0.017 s, which is shorter than the 0.05 s delay of the close. The next wait
    // of six frames passes it.
    Frames(0.02);
    EXPECT_EQ(lines, Lines{"global success None"}) << "the close waits 0.05 s";
    Frames(0.1);
    EXPECT_EQ(lines, (Lines{"global success None", "global close None 1"}));

    lines.clear();
    mediation->RewardVideo()->SimulateFailedRewardVideoLoad();
    Frames(0.1);
    // A failed load also ends in a close, with the reward flag false, so a subscriber that waits
    // for the close is released in either case.
    EXPECT_EQ(lines, (Lines{"global fail None 100 : rv-ios", "global close None 0"}));
    // These events are static and the handlers capture this fixture, so a handler left behind
    // would call into a destroyed object in a later test. The checks above are EXPECT and not
    // ASSERT, so a failure still reaches these lines.
    AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Unsubscribe(this);
    AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Unsubscribe(this);
    AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Unsubscribe(this);
}

TEST_F(MAXMediationTest, ARewardArrivingJustAfterTheCloseStillCounts)
{
    Start();
    mediation->ShowRewardVideo(RewardRecord("p"));
    Frames(0.05);
    // The cast relies on the fixture having added a MAXRewardVideo as the rewarded format.
    auto* rewarded = static_cast<MAXRewardVideo*>(mediation->RewardVideo());
    // The network's callbacks are called by hand in the reverse of the usual order, with no frame
    // between them. The delayed close leaves time for the reward, so success is still raised first
    // and the close says "rewarded".
    rewarded->OnRewardedAdDismissedEvent("rv-ios");
    rewarded->OnRewardedAdReceivedRewardEvent("rv-ios");
    Frames(0.1);
    EXPECT_EQ(lines, (Lines{"open p", "success p", "close p rewarded"}));
}

TEST_F(MAXMediationTest, CallbacksForAnAdUnitTheAdapterNeverRequestedChangeNothing)
{
    Start();
    mediation->ShowRewardVideo(RewardRecord("p"));
    Frames(0.05);
    // Drops the "open p" line, so whatever is recorded from here on was caused by the other ad
    // unit.
    lines.clear();
    // Another unit's failure and close must not end the video on screen.
    network->ShowRewardedAd("someone-else", "x");
    // The foreign unit goes through a show before loading, a load and a show after loading, all
    // while the adapter's own video is up.
    network->LoadRewardedAd("someone-else");
    Frames(0.6);
    network->ShowRewardedAd("someone-else", "x");
    Frames(0.1);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(MAXMediationTest, ShowingAnInterstitialWithNothingLoadedRaisesNothingAndLoadsOne)
{
    Start();
    // With nothing loaded the request is dropped, not queued: no callback comes even later, but it
    // does start a load, which is ready 0.6 s on.
    mediation->ShowInterstitial(InterstitialRecord("interstitial"));
    Frames(0.1);
    EXPECT_TRUE(lines.empty());
    Frames(0.5);
    EXPECT_TRUE(mediation->IsInterstitialAvailable());

    mediation->ShowInterstitial(InterstitialRecord("None"));
    // Checked before a frame runs, so the open is raised within the show call itself.
    EXPECT_EQ(lines, Lines{"open None"}) << "opened at once";
    // An assertion, because the next line reads through the result.
    ASSERT_TRUE(network->Showing());
    // The network gets the adapter's own placement, while the record's callbacks keep reporting
    // the "None" it was made with.
    EXPECT_EQ(network->Showing()->placement, "interstitial_android")
        << "a request without placement uses the adapter's";
    Frames(1.2);
    EXPECT_EQ(lines, (Lines{"open None", "shown None", "close None"}));
    Frames(0.6);
    EXPECT_TRUE(mediation->IsInterstitialAvailable()) << "a new one loads after every close";
}

TEST_F(MAXMediationTest, ADummyInterstitialOnlyOpens)
{
    Start();
    // The second argument asks for a dummy. The three seconds are longer than a real interstitial
    // takes to show and close here, so a stray callback would have been recorded.
    mediation->ShowInterstitial(InterstitialRecord("dummy"), true);
    Frames(3.0);
    EXPECT_EQ(lines, Lines{"open dummy"});
    EXPECT_FALSE(network->Showing());
}

TEST_F(MAXMediationTest, TheBannerIsCreatedOnceAtTheFirstShowAndDestroyedOnRequest)
{
    Start();
    mediation->ShowBanner(BannerRecord("None"));
    // The second show reuses the existing banner. Its view keeps the first placement, but later
    // callbacks go to the newer record, which is why the hide and destroy lines below say "Other".
    mediation->ShowBanner(BannerRecord("Other"));
    ASSERT_EQ(network->Banners().size(), 1u);
    // A copy, so these checks do not depend on the network's list, which changes further down.
    const services::BannerView view = network->Banners()[0];
    EXPECT_EQ(view.adUnitId, "banner-ios");
    EXPECT_EQ(view.placement, "banner_android") << "the placement set at creation stays";
    EXPECT_EQ(view.background, glm::vec4(1.0f));
    EXPECT_TRUE(view.visible);
    // Hiding keeps the banner in the network's list with its visible flag off; destroying removes
    // it.
    mediation->HideBanner();
    EXPECT_FALSE(network->Banners()[0].visible);
    mediation->DestroyBanner();
    EXPECT_TRUE(network->Banners().empty());
    // No frame runs after Start, so all of these are raised inside the calls. Destroying raises
    // "destroyed" and then "hidden" once more, even though the banner was hidden already.
    EXPECT_EQ(lines, (Lines{"shown None", "shown Other", "hidden Other", "destroyed Other", "hidden Other"}));
}

TEST_F(MAXMediationTest, ASimulatedBannerFailureBeforeAnyRequestReachesTheGlobalSubscribers)
{
    AdsManagerBase::BannerEventsGlobal.FailedEvent.Subscribe(
        this, [this](const std::string& p, const IAdNetworkError& e)
        { Note("global failed " + p + " " + e.ToString()); });
    // No record has been passed in yet, so the failure falls to the global events. It is raised at
    // once, without a frame.
    mediation->Banner()->SimulateFailedBannerLoad();
    EXPECT_EQ(lines, Lines{"global failed None 100 : banner-ios"});
    AdsManagerBase::BannerEventsGlobal.FailedEvent.Unsubscribe(this);
}

// Creatives that wait for their close control, as in a window.
class MAXMediationManualCloseTest : public MAXMediationTest
{
protected:
    // Passing false turns off self-closing, so an ad stays on screen until the test calls CloseAd.
    MAXMediationManualCloseTest() : MAXMediationTest(false) {}
};

TEST_F(MAXMediationManualCloseTest, ARewardedVideoClosedBeforeItsRewardReportsNoReward)
{
    Start();
    mediation->ShowRewardVideo(RewardRecord("p"));
    Frames(1.0);
    // Closed after one second, before the reward is due.
    network->CloseAd("rv-ios");
    Frames(0.2);
    // A longer wait than the reward needs, to show that none turns up once the video is closed.
    Frames(3.0);
    EXPECT_EQ(lines, (Lines{"open p", "close p empty"}));
}

TEST_F(MAXMediationManualCloseTest, ADisplayFailureReportsTheNetworkCodeAndTheAdUnit)
{
    Start();
    // The interstitial has to be loaded first. Without one, the show call would take the path that
    // raises nothing, and the display failure would not be reached.
    mediation->LoadInterstitial();
    Frames(0.6);
    mediation->ShowRewardVideo(RewardRecord("first"));
    Frames(0.05);
    // Removes the lines of the first video, so only the interstitial's remain.
    lines.clear();
    // The rewarded video is still on screen, so the interstitial cannot display.
    mediation->ShowInterstitial(InterstitialRecord("second"));
    Frames(0.05);
    // The open is raised before the network refuses the display, so a failure can follow an open.
    // The line carries the network's own code and the ad unit that failed.
    EXPECT_EQ(lines, (Lines{"open second", "fail second -23 : inter-ios"}));
}

TEST(MAXMediationWithoutDispatcherTest, OutcomesAreDroppedInsteadOfFailingOffTheMainThread)
{
    RegisterSdkCoreTypes();
    rk::World world{1};
    services::AdNetworkSystem::Install(world, NetworkOptions(true));
    rk::GameObject* object = world.CreateGameObject("MAXMediation");
    // Added without a MainThreadDispatcher in the world. The adapter's results need one to come
    // back to the main thread, so the callback never runs and IsInit stays false.
    MAXMediation* mediation = object->AddComponent<MAXMediation>();
    bool initialised = false;
    mediation->Init([&initialised] { initialised = true; });
    // Sixty frames make the same second that is enough for initialisation when a dispatcher is
    // present.
    for (int i = 0; i < 60; ++i)
        world.RunFrame(kFrame);
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(mediation->IsInit());
}

} // namespace
