/*
 * Tests when the remote settings manager settles, meaning when it raises its update event, and
 * with which result. A test loads the world, connects a backend that answers at once, on Release
 * or never, reports ready and runs time forward; the fixture records each raise with its time and
 * flag. The flag is true only when fetched values changed something before the time-out. Failure,
 * unchanged values and a time-out give false, and each manager settles at most once.
 */
#include "RemoteWorld.h"

#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/remote/RemoteSettingsEditor.h"

using QuorvelSDKSlim::RemoteSettingsManager;
using rk::PlayerPrefs;
using services::RemoteConfigResult;

namespace
{

// Makes a successful answer. The JSON is taken by value so that it can be moved into the result.
RemoteConfigResult Values(nlohmann::json i_Values)
{
    RemoteConfigResult result;
    result.ok = true;
    result.values = std::move(i_Values);
    return result;
}

// Times are compared within two frames, 0.04 s, because a raise can only happen on a frame.
constexpr float kFrame = 0.02f;

using RemoteSettingsManagerTest = RemoteWorld;

TEST_F(RemoteSettingsManagerTest, WakingPreparesTheDefaultsAndTheFlushLabel)
{
    Load();
    // The count is written out, so adding or removing a default means changing it here.
    EXPECT_EQ(remote->FirebaseRemoteConfig.ConfigDefaults.size(), 15u);
    EXPECT_EQ(PlayerPrefs::GetString("FlushDeviceConfig"), "1");
    EXPECT_EQ(managers->RemoteSettings.Get(), remote);
}

TEST_F(RemoteSettingsManagerTest, ABackendCompletingAfterOneSecondSettlesOnceWithTrueThen)
{
    Load();
    // The answer is prepared now but held back until Release.
    ConnectHeld(Values({{"MaxContinueAmount", 3}}));
    ReportReady();
    RunFor(1.0f);
    EXPECT_TRUE(raises.empty());
    Release();
    RunFor(kFrame);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_TRUE(raises[0].isUpdated);
    EXPECT_NEAR(raises[0].time, 1.0f, 2 * kFrame);
    EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 3);
    // Runs to about 4 s in all, well past the 3 s time-out, which would otherwise have raised a
    // second time.
    RunFor(3.0f);
    EXPECT_EQ(raises.size(), 1u) << "the time-out was cancelled";
}

TEST_F(RemoteSettingsManagerTest, ABackendThatNeverCompletesSettlesWithFalseAtTheTimeOut)
{
    Load();
    ConnectSilent();
    ReportReady();
    // The two waits of 2.9 s and 0.2 s put the raise between them, on either side of 3 s.
    RunFor(2.9f);
    EXPECT_TRUE(raises.empty());
    RunFor(0.2f);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_FALSE(raises[0].isUpdated);
    EXPECT_NEAR(raises[0].time, 3.0f, 2 * kFrame);
}

TEST_F(RemoteSettingsManagerTest, TheTimeOutIsTheManagersSetting)
{
    // Set while the scene is being built, so the manager has the new value before the ready signal
    // starts the wait.
    Load(false, [this] { remote->FirebaseRemoteConfigTimeout = 0.5f; });
    ReportReady();
    RunFor(0.6f);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_NEAR(raises[0].time, 0.5f, 2 * kFrame);
}

TEST_F(RemoteSettingsManagerTest, AnAnswerAfterTheTimeOutRaisesNothingMore)
{
    Load();
    ConnectHeld(Values({{"InterstitialMinLevel", 6}}));
    ReportReady();
    RunFor(3.2f);
    // The time-out has already settled with false. The late answer still updates the values but
    // does not raise a second event.
    Release();
    RunFor(1.0f);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_FALSE(raises[0].isUpdated);
    EXPECT_EQ(remote->FirebaseRemoteConfig.InterstitialMinLevel.Value(), 6) << "its values still land";
}

TEST_F(RemoteSettingsManagerTest, AFailedFetchSettlesWithFalseAndKeepsTheStoredValues)
{
    // A device that launched before: its flush label is stored, so the wake keeps its values.
    Load(false,
         []
         {
             // Without this label the wake would flush the stored values, and the 4 could not
             // survive to the end of the test.
             PlayerPrefs::SetString("FlushDeviceConfig", "1");
             PlayerPrefs::SetInt("MaxContinueAmount", 4);
         });
    ConnectHeld(RemoteConfigResult::Failure("the document is array, not a JSON object"));
    // Released before the ready signal, so the failure is there as soon as the fetch is made.
    Release();
    ReportReady();
    RunFor(kFrame * 2);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_FALSE(raises[0].isUpdated);
    EXPECT_LT(raises[0].time, 1.0f) << "a failed fetch settles at once, not at the time-out";
    EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 4);
}

TEST_F(RemoteSettingsManagerTest, FetchingTheValuesAlreadyStoredSettlesWithFalse)
{
    Load();
    // Both values equal the ones already in place, so the fetch succeeds but changes nothing, and
    // the flag reports a change, not a success.
    ConnectAnswering({{"MaxContinueAmount", 1}, {"IsAdsEnabled", true}});
    ReportReady();
    RunFor(kFrame * 2);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_FALSE(raises[0].isUpdated);
}

TEST_F(RemoteSettingsManagerTest, WithoutABackendTheReadySignalStillSettlesAtTheTimeOut)
{
    Load();
    ReportReady();
    RunFor(3.1f);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_FALSE(raises[0].isUpdated);
}

TEST_F(RemoteSettingsManagerTest, WithoutTheReadySignalNothingIsRaised)
{
    Load();
    ConnectAnswering({{"MaxContinueAmount", 2}});
    // Longer than the time-out, which shows that the wait starts with the ready signal and not
    // with the load.
    RunFor(5.0f);
    EXPECT_TRUE(raises.empty());
    EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), 1) << "no fetch was asked for";
}

struct EditorCase
{
    bool inEditor;
    bool ignoreInEditor;
    // The expected outcome: whether the fetch is made for the two switches above.
    bool fetches;
};

// RemoteWorld is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class EditorFetchTest : public RemoteWorld, public ::testing::WithParamInterface<EditorCase>
{
};

TEST_P(EditorFetchTest, OnlyTheEditorWithTheIgnoreSwitchSkipsTheFetch)
{
    const EditorCase& c = GetParam();
    // The switch is set during the load, so it is in place before the ready signal.
    Load(c.inEditor, [this, &c] { remote->IgnoreRemoteConfigInEditor = c.ignoreInEditor; });
    ConnectAnswering({{"MaxContinueAmount", 5}});
    ReportReady();
    RunFor(3.1f);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_EQ(raises[0].isUpdated, c.fetches);
    // A fetch that is made settles at once, because the backend answers straight away. A skipped
    // one leaves the time-out to settle it, so it raises false at 3 s and keeps the default of 1.
    EXPECT_NEAR(raises[0].time, c.fetches ? 0.0f : 3.0f, 2 * kFrame);
    EXPECT_EQ(remote->FirebaseRemoteConfig.MaxContinueAmount.Value(), c.fetches ? 5 : 1);
}

// All four combinations of the switches. The ignore switch counts only in the editor, so the first
// row alone skips the fetch.
INSTANTIATE_TEST_SUITE_P(Modes, EditorFetchTest,
                         ::testing::Values(EditorCase{true, true, false}, EditorCase{true, false, true},
                                           EditorCase{false, true, true}, EditorCase{false, false, true}));

TEST_F(RemoteSettingsManagerTest, ReEnablingAfterTheSettleNeverRaisesAgain)
{
    Load();
    ReportReady();
    RunFor(3.1f);
    ASSERT_EQ(raises.size(), 1u);
    remote->SetEnabled(false);
    remote->SetEnabled(true);
    ReportReady();
    // Longer than the 3 s time-out, so a wait started again by the second ready signal would have
    // shown up.
    RunFor(3.5f);
    EXPECT_EQ(raises.size(), 1u);
    EXPECT_TRUE(remote->IsFirebaseRemoteCalled());
}

TEST_F(RemoteSettingsManagerTest, ADisabledManagerIgnoresTheReadySignal)
{
    Load();
    // The baseline may include other handlers; the manager accounts for exactly one of them.
    const std::size_t listening =
        QuorvelSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent.HandlerCount();
    remote->SetEnabled(false);
    EXPECT_EQ(QuorvelSDKSlim::AnalyticsManagerBase::OnFirebaseInitializedEvent.HandlerCount(), listening - 1);
    ReportReady();
    RunFor(3.5f);
    EXPECT_TRUE(raises.empty());
}

TEST_F(RemoteSettingsManagerTest, ProductionAndTestModesSetTheFetchInterval)
{
    Load();
    remote->SetTestMode();
    EXPECT_EQ(remote->FirebaseRemoteConfig.FetchTimeSpanHours, 0);
    remote->SetProductionMode();
    EXPECT_EQ(remote->FirebaseRemoteConfig.FetchTimeSpanHours, 6);
}

TEST_F(RemoteSettingsManagerTest, ClearingAllSavedDataEmptiesTheWholeStore)
{
    Load();
    // A key that has nothing to do with the remote values, to show that the whole store is
    // cleared.
    PlayerPrefs::SetInt("CoinsAmount", 12);
    // Stored as false, so the true at the end can only be the default coming back.
    remote->FirebaseRemoteConfig.IsAdsEnabled.SetValue(false);
    remote->ClearAllSavedData();
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinsAmount"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FlushDeviceConfig"));
    EXPECT_TRUE(remote->FirebaseRemoteConfig.IsAdsEnabled.Value());
}

TEST_F(RemoteSettingsManagerTest, TheSettingsGroupReadsAndWritesTheHoldersManager)
{
    Load();
    // The group is given no manager and no world, so it has to find the holder by itself.
    QuorvelSDKSlim::RemoteSettingsEditor group;
    EXPECT_EQ(group.RemoteSettingsManager(), remote);
    // Writing null goes through to the holder, which is then empty until the next call puts the
    // manager back.
    group.SetRemoteSettingsManager(nullptr);
    EXPECT_EQ(managers->RemoteSettings.Get(), nullptr);
    group.SetRemoteSettingsManager(remote);
    EXPECT_EQ(managers->RemoteSettings.Get(), remote);
}

} // namespace
