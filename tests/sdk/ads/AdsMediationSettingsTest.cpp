// The advertising settings: the dummy-ads switch honoured only on development builds, its change event,
// the remote views, and the network choice's enabled-properties.

#include "AdsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/ads/AdsMediation.h"
#include "sdk/ads/AdsMediationEditor.h"
#include "sdk/core/DebugVariablesEditorBase.h"
#include "sdk/core/GameConfigBase.h"
#include "sdk/core/InputVariablesEditorBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using QuorvelSDKSlim::AdsMediation;
using QuorvelSDKSlim::AdsMediationEditor;
using QuorvelSDKSlim::eMediationNetworks;
using QuorvelSDKSlim::ePPNetworks;

// One row: the kind of build, the switch as stored in the settings, and the answer the settings
// should give.
struct DummyCase
{
    bool isDevelopmentBuild;
    bool storedSwitch;
    bool expected;
};

class DummyAdsSwitchTest : public ::testing::TestWithParam<DummyCase>
{
};

// The answer is true only when both inputs are, so the four rows cover the whole truth table. The
// settings object is never handed the world but follows its build flag, so the world has to exist
// before the question is asked.
TEST_P(DummyAdsSwitchTest, OnlyADevelopmentBuildShowsDummyAds)
{
    rk::World world{1};
    world.application().isDevelopmentBuild = GetParam().isDevelopmentBuild;
    AdsMediation settings;
    settings.m_UseDummyAdsOnDevice = GetParam().storedSwitch;
    EXPECT_EQ(settings.UseDummyAdsOnDevice(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Builds, DummyAdsSwitchTest,
                         ::testing::Values(DummyCase{false, true, false}, DummyCase{true, true, true},
                                           DummyCase{true, false, false}, DummyCase{false, false, false}));

// The stored switch starts false, so two toggles raise true and then false. The explicit setter
// raises the event as well, which gives the third entry and leaves the stored switch on.
TEST(AdsMediationTest, TogglingTwiceRaisesTheNewValueEachTime)
{
    rk::World world{1};
    AdsMediation settings;
    std::vector<bool> raised;
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Subscribe(&raised, [&](bool v)
                                                                          { raised.push_back(v); });
    settings.ToggleForceUseDummyAdsOnDevice();
    settings.ToggleForceUseDummyAdsOnDevice();
    settings.SetForceUseDummyAdsOnDevice(true);
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(settings.m_UseDummyAdsOnDevice);
}

// The settings object holds no values of its own for these properties: it is created apart from
// the world, yet a remote value changed afterwards is seen at the next read. The first three
// checks pin the defaults of a fresh store: adverts and rewarded videos on, banner off.
TEST(AdsMediationTest, TheRemoteViewsReadLiveAndTheirSettersWriteDefaultAndValue)
{
    AdsWorld w;
    w.Load();
    AdsMediation settings;
    EXPECT_TRUE(settings.IsAdsEnabled());
    EXPECT_FALSE(settings.IsBannerEnabled());
    EXPECT_TRUE(settings.IsRewardVideosEnabled());
    w.Remote().InterstitialCoolDown.SetValue(25);
    EXPECT_EQ(settings.InterstitialCoolDown(), 25);

    settings.SetIsInterstitialEnabled(true);
    settings.SetInterstitialMinLevel(4);
    settings.SetRewardVideoCoolDown(9);
    EXPECT_TRUE(w.Remote().IsInterstitialEnabled.Value());
    EXPECT_EQ(w.Remote().InterstitialMinLevel.Value(), 4);
    EXPECT_EQ(w.Remote().RewardVideoCoolDown.Value(), 9);
    // The default moved too: a stored value deleted reads the new default.
    rk::PlayerPrefs::DeleteKey("InterstitialMinLevel");
    // With the stored value gone, 4 can only come from the default, so the setter must have
    // changed both.
    EXPECT_EQ(settings.InterstitialMinLevel(), 4);
}

// The enabled properties are views of a single choice, not separate flags. Setting one selects its
// network even when given false, and the others then read as disabled. Mediation and PP networks
// are two independent choices: Orlan replaces Quorvic in the second and leaves the first alone.
TEST(AdsMediationEditorTest, EachEnabledSetterChoosesItsOwnNetworkWhateverItIsGiven)
{
    AdsMediationEditor editor;
    editor.SetIsHalcyraEnabled(false);
    EXPECT_EQ(editor.MediationNetworks, eMediationNetworks::HALCYRA);
    EXPECT_TRUE(editor.IsHalcyraEnabled());
    EXPECT_FALSE(editor.IsMAXEnabled());
    editor.SetIsIronSourceEnabled(false);
    EXPECT_TRUE(editor.IsIronSourceEnabled());
    editor.SetIsQuorvicEnabled(false);
    EXPECT_EQ(editor.PPNetworks, ePPNetworks::QUORVIC);
    editor.SetIsOrlanEnabled(true);
    EXPECT_TRUE(editor.IsOrlanEnabled());
    EXPECT_FALSE(editor.IsQuorvicEnabled());
}

TEST(AdsMediationEditorTest, TheIronSourceKeyOfThisPlatformIsTheNonAndroidOne)
{
    AdsMediationEditor editor;
    // Both keys are filled with different texts so that the result shows which one was picked.
    editor.IronSourceAppleID = "apple-key";
    editor.IronSourceAndroidID = "android-key";
    EXPECT_EQ(editor.IronSourceAppId(), "apple-key");
}

// The configuration the SDK reaches, holding only the groups it reads.
class DummyAdsConfig final : public QuorvelSDKSlim::GameConfigBase
{
public:
    // Both groups are returned by reference to members, so they stay valid only as long as this
    // object does.
    QuorvelSDKSlim::DebugVariablesEditorBase& DebugGroup() override { return debug; }
    QuorvelSDKSlim::InputVariablesEditorBase& InputGroup() override { return input; }

    QuorvelSDKSlim::DebugVariablesEditorBase debug;
    QuorvelSDKSlim::InputVariablesEditorBase input;
};

// The loader lambda captures nothing, so it reaches the running test's configuration through this
// pointer.
DummyAdsConfig* g_DummyAdsConfig = nullptr;

// A development build with dummy adverts switched on in the configuration.
class DummyAdsManagerTest : public ::testing::Test
{
protected:
    // The order matters: the stored switch, the loader and the build flag are all in place before
    // Load wakes the managers, so whatever they read at wake-up already says that dummy adverts
    // are on.
    void SetUp() override
    {
        config.AdsMediation.m_UseDummyAdsOnDevice = true;
        g_DummyAdsConfig = &config;
        QuorvelSDKSlim::GameConfigBase::SetLoader([]() -> QuorvelSDKSlim::GameConfigBase*
                                                  { return g_DummyAdsConfig; });
        w.world.application().isDevelopmentBuild = true;
        w.Load([](QuorvelSDKSlim::FirebaseRemoteConfigBase& r) { r.IsInterstitialEnabled.SetValue(true); });
    }
    // Runs before the fixture's members are destroyed. Without it the loader would stay installed
    // and go on returning the address of a configuration that no longer exists.
    void TearDown() override { QuorvelSDKSlim::GameConfigBase::SetLoader(nullptr); }

    // Declared before the world and so destroyed after it, which lets the managers reach the
    // configuration until they are gone.
    DummyAdsConfig config;
    AdsWorld w;
};

// Being loaded and being allowed to show are separate questions. Dummy adverts always count as
// loaded, even before the start, but a show request is still dropped until the adapter reports
// ready.
TEST_F(DummyAdsManagerTest, DummyAdsReportLoadedBeforeInitButRequestsWaitForTheAdapter)
{
    EXPECT_TRUE(w.ads->IsInterstitialLoaded());
    EXPECT_TRUE(w.ads->IsRewardVideoLoaded());
    w.ads->ShowInterstitial();
    w.ads->ShowRewardVideo([] {}, [] {}, "LevelCompleted_ClaimRV");
    EXPECT_TRUE(w.network->interstitialShows.empty());
    EXPECT_TRUE(w.network->rewardVideoShows.empty());
}

TEST_F(DummyAdsManagerTest, RequestsReachTheAdapterAsDummyShowsEvenWithNothingLoaded)
{
    w.StartAdvertising();
    w.ads->ShowInterstitial();
    std::vector<std::string> answers;
    w.ads->ShowRewardVideo([&] { answers.push_back("success"); }, [&] { answers.push_back("fail"); },
                           "LevelCompleted_ClaimRV");
    // The recorded flag is true for a dummy show. The test never marks either format as available,
    // so the requests get through on the dummy switch alone.
    EXPECT_EQ(w.network->interstitialShows, std::vector<bool>{true});
    EXPECT_EQ(w.network->rewardVideoShows, std::vector<bool>{true});
    // The dummy screen reports the outcome through the record it was handed.
    w.network->PlayRewardVideo(true);
    // A dummy video counts like a real one: the success callback runs once, the failure callback
    // does not, and the watched total goes up.
    EXPECT_EQ(answers, std::vector<std::string>{"success"});
    EXPECT_EQ(w.storage->TotalVideosWatched(), 1);
}

} // namespace
