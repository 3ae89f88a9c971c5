/*
 * Settles the remote configuration once and tells the subscribers. Waking prepares the values; the
 * ready signal, heard only while the manager is enabled, starts a fetch and a time-out side by
 * side. Both end in onFirebaseRemotConfigUpdatedCompletion, where the first to arrive raises the
 * event and a flag turns the other away.
 */
#include "sdk/remote/RemoteSettingsManager.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/analytics/AnalyticsManagerBase.h"

namespace QuorvelSDKSlim
{

namespace
{
// Invoke and CancelInvoke must share this key, or a completed fetch would leave the time-out
// pending.
constexpr const char* k_DelayedCompletion = "onFirebaseRemotConfigUpdatedCompletionDelayed";

// The event's subscribers belong to one world and die with it.
[[maybe_unused]] const bool s_EventResetOnTeardown =
    (rk::World::AddTeardownHook([] { RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Reset(); }), true);
} // namespace

void RemoteSettingsManager::OnWakeEvent()
{
    Singleton<RemoteSettingsManager>::OnWakeEvent();
    FirebaseRemoteConfig.OnWake();
}

void RemoteSettingsManager::OnEnable()
{
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Subscribe(this,
                                                               &RemoteSettingsManager::OnFirebaseInitialized);
}

void RemoteSettingsManager::OnDisable()
{
    Singleton<RemoteSettingsManager>::OnDisable();
    AnalyticsManagerBase::OnFirebaseInitializedEvent.Unsubscribe(
        this, &RemoteSettingsManager::OnFirebaseInitialized);
}

void RemoteSettingsManager::OnFirebaseInitialized()
{
    FirebaseRemoteConfig.OnFirebaseInitialized();
    if (!(IsRunningInEditor() && IgnoreRemoteConfigInEditor))
    {
        // The handler runs on the main thread while the values live, and the values live with this manager.
        FirebaseRemoteConfig.Fetch([this](bool i_IsUpdated)
                                   { onFirebaseRemotConfigUpdatedCompletion(i_IsUpdated); });
    }
    // Scheduled even when the fetch is skipped or no backend is connected, so the event does not
    // depend on an answer. With the default 3 seconds, a fetch that arrives after 4 still writes
    // its values, but subscribers have already been told false.
    Invoke(k_DelayedCompletion, FirebaseRemoteConfigTimeout,
           [this] { onFirebaseRemotConfigUpdatedCompletionDelayed(); });
}

void RemoteSettingsManager::SetProductionMode()
{
    FirebaseRemoteConfig.FetchTimeSpanHours = 6;
}

void RemoteSettingsManager::SetTestMode()
{
    FirebaseRemoteConfig.FetchTimeSpanHours = 0;
}

void RemoteSettingsManager::ClearAllSavedData()
{
    rk::PlayerPrefs::DeleteAll();
}

bool RemoteSettingsManager::IsRunningInEditor() const
{
    return rk::Application::isEditor();
}

void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated)
{
    if (m_IsFirebaseRemoteCalled)
        return;
    // Set before the event is raised, so a subscriber that leads back here cannot raise it twice.
    m_IsFirebaseRemoteCalled = true;
    CancelInvoke(k_DelayedCompletion);
    OnFirebaseRemotConfigUpdated.Invoke(i_IsUpdated);
}

void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletionDelayed()
{
    onFirebaseRemotConfigUpdatedCompletion(false);
}

} // namespace QuorvelSDKSlim
