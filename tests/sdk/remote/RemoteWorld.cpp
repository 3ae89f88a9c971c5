/*
 * Builds the remote-settings scene and scripts the backend that feeds it. The connecting methods
 * differ in the loader they hand to Connect: one answers at once, the others wait for Release or a
 * cancel. Outcomes reach the managers while RunFor steps the frames, and raises of the updated
 * event are collected with their game time.
 */
#include "RemoteWorld.h"

#include "engine/core/Time.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/core/SdkCoreTypes.h"
#include "sdk/remote/SdkRemoteTypes.h"
#include "sdk/util/MainThreadDispatcher.h"

#include <cmath>

using QuorvelSDKSlim::FirebaseRemoteConfigBase;
using QuorvelSDKSlim::RemoteSettingsManager;
using services::RemoteConfigOptions;
using services::RemoteConfigResult;

void RemoteWorld::Load(bool i_InEditor, const std::function<void()>& i_BeforeWake)
{
    // The batch holds back waking until EndLoadBatch, so the reference to the manager is set and
    // i_BeforeWake has seeded the store before anything wakes.
    world.BeginLoadBatch();
    world.CreateGameObject("MainThreadDispatcher")->AddComponent<QuorvelSDKSlim::MainThreadDispatcher>();
    rk::GameObject* holder = world.CreateGameObject("Managers");
    managers = holder->AddComponent<QuorvelSDKSlim::Managers>();
    rk::GameObject* child = world.CreateGameObject("RemoteSettings", holder);
    remote = i_InEditor ? child->AddComponent<EditorRemoteSettingsManager>()
                        : child->AddComponent<RemoteSettingsManager>();
    managers->RemoteSettings = remote;
    if (i_BeforeWake)
        i_BeforeWake();
    world.EndLoadBatch();
    // Subscribed after the wake, so recording begins here.
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Subscribe(
        this,
        [this](bool i_IsUpdated) {
            raises.push_back({rk::Time::time(), i_IsUpdated});
        });
}

void RemoteWorld::ConnectAnswering(const nlohmann::json& i_Values)
{
    Connect(
        [i_Values](const RemoteConfigOptions&, const std::atomic<bool>&)
        {
            RemoteConfigResult result;
            result.ok = true;
            result.values = i_Values;
            return result;
        });
    m_Backend->Wait();
}

void RemoteWorld::ConnectHeld(RemoteConfigResult i_Result)
{
    // The future is shared because a std::function needs a copyable callable. A promise gives out
    // its future once, so a test can hold one fetch at most.
    Connect(
        [released = m_Release.get_future().share(), i_Result](const RemoteConfigOptions&,
                                                              const std::atomic<bool>& i_Cancel)
        {
            // Waits in 2 ms slices so that a cancel is noticed; a plain wait would block forever
            // on a fetch nobody releases.
            while (released.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
                if (i_Cancel)
                    return RemoteConfigResult::Failure("cancelled");
            return i_Result;
        });
}

void RemoteWorld::ConnectSilent()
{
    ConnectHeld(RemoteConfigResult::Failure("never"));
}

void RemoteWorld::Release()
{
    // A second call in the same test would throw, as a promise can be fulfilled once.
    m_Release.set_value();
    m_Backend->Wait();
}

void RemoteWorld::RunFor(float i_Seconds)
{
    // Rounding keeps a quotient just below a whole number from losing a frame; 0.5 s gives 25
    // frames.
    const int frames = static_cast<int>(std::lround(i_Seconds / 0.02f));
    for (int i = 0; i < frames; ++i)
        world.RunFrame(0.02f);
}

void RemoteWorld::ReportReady()
{
    QuorvelSDKSlim::AnalyticsManagerBase::OnFirebaseInitialized();
}

void RemoteWorld::SetUp()
{
    rk::RegisterSceneTypes();
    QuorvelSDKSlim::RegisterSdkCoreTypes();
    QuorvelSDKSlim::RegisterSdkRemoteTypes();
}

void RemoteWorld::TearDown()
{
    // Runs before the fixture's members are destroyed, so the backend is let go while the world
    // still exists.
    FirebaseRemoteConfigBase::ConnectBackend(nullptr);
    m_Backend.reset();
}

void RemoteWorld::Connect(services::RemoteConfigBackend::Loader i_Loader)
{
    RemoteConfigOptions options;
    options.source = "scripted";
    m_Backend = std::make_shared<services::RemoteConfigBackend>(options, std::move(i_Loader));
    FirebaseRemoteConfigBase::ConnectBackend(m_Backend);
}
