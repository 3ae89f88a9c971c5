/*
 * Connects the backend to the remote values, then signals readiness once. The signal waits for the
 * first scene load that finds a remote-settings manager. That manager answers it with a fetch, so
 * the constructor connects the backend before it listens for scene loads.
 */
#include "sdk/remote/RemoteConfigConnection.h"

#include "engine/core/World.h"
#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/remote/FirebaseRemoteConfigBase.h"
#include "sdk/remote/RemoteSettingsManager.h"
#include "services/remoteconfig/RemoteConfigBackend.h"

namespace QuorvelSDKSlim
{

RemoteConfigConnection::RemoteConfigConnection(rk::World& i_World, services::RemoteConfigOptions i_Options)
    : RemoteConfigConnection(i_World, std::make_shared<services::RemoteConfigBackend>(std::move(i_Options)))
{
}

RemoteConfigConnection::RemoteConfigConnection(rk::World& i_World,
                                               std::shared_ptr<services::RemoteConfigBackend> i_Backend)
    : m_World(i_World), m_Backend(std::move(i_Backend))
{
    FirebaseRemoteConfigBase::ConnectBackend(m_Backend);
    m_World.sceneLoaded.Subscribe(this, [this](rk::Scene* i_Scene) { OnSceneLoaded(i_Scene); });
}

RemoteConfigConnection::~RemoteConfigConnection()
{
    m_World.sceneLoaded.Unsubscribe(this);
    // Another connection may have put its own backend in place since; that one stays connected.
    if (FirebaseRemoteConfigBase::Backend() == m_Backend)
        FirebaseRemoteConfigBase::ConnectBackend(nullptr);
}

void RemoteConfigConnection::OnSceneLoaded(rk::Scene*)
{
    // The manager subscribed to the ready signal when the scene's load enabled it.
    if (m_IsReported || RemoteSettingsManager::IsInstanceNull())
        return;
    // A scene without a manager returns above with the flag still clear, so the next load tries
    // again.
    m_IsReported = true;
    AnalyticsManagerBase::OnFirebaseInitialized();
}

} // namespace QuorvelSDKSlim
