#pragma once
// Owns the remote values and announces, once per run, that the remote configuration has settled.

#include "engine/core/Event.h"
#include "sdk/core/Singleton.h"
#include "sdk/remote/FirebaseRemoteConfig.h"

namespace QuorvelSDKSlim
{

// Settles when the backend's fetch completes or its time-out runs out, whichever comes first.
class RemoteSettingsManager : public Singleton<RemoteSettingsManager>
{
public:
    // Raised once per run when the configuration settled, with whether the backend changed values.
    static inline rk::Event<FirebaseRemoteConfigUpdatedEvent> OnFirebaseRemotConfigUpdated;

    // Seconds of game time to wait for the fetch before settling without it.
    float FirebaseRemoteConfigTimeout = 3.0f;
    // Inside the editor, skip the fetch (the time-out still settles).
    bool IgnoreRemoteConfigInEditor = false;
    // The remote values.
    QuorvelSDKSlim::FirebaseRemoteConfig FirebaseRemoteConfig;

    // Prepares the values: defaults and the device flush.
    void OnWakeEvent() override;
    // Waits for the backend's ready signal.
    void OnEnable() override;
    // Stops waiting for the backend's ready signal.
    void OnDisable() override;

    // The backend is ready: fetch, and settle without the fetch once the time-out runs out.
    void OnFirebaseInitialized();
    // Fetched values stay fresh for 6 hours.
    void SetProductionMode();
    // Every fetch asks the backend again.
    void SetTestMode();
    // Developer operation: deletes every key of the persistent store, not only the remote values.
    void ClearAllSavedData();
    // Whether the updated event was raised this run.
    bool IsFirebaseRemoteCalled() const { return m_IsFirebaseRemoteCalled; }

    // The manager's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        Singleton<RemoteSettingsManager>::DescribeFields(f);
        f("FirebaseRemoteConfigTimeout", &RemoteSettingsManager::FirebaseRemoteConfigTimeout)(
            "IgnoreRemoteConfigInEditor", &RemoteSettingsManager::IgnoreRemoteConfigInEditor)(
            "FirebaseRemoteConfig", &RemoteSettingsManager::FirebaseRemoteConfig);
    }

protected:
    // Whether the process runs inside the engine's editor.
    virtual bool IsRunningInEditor() const;

private:
    // Raises the updated event the first time only, cancelling the pending time-out.
    void onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated);
    // The time-out ran out: settle without updated values.
    void onFirebaseRemotConfigUpdatedCompletionDelayed();

    // The updated event has been raised this run.
    bool m_IsFirebaseRemoteCalled = false;
};

} // namespace QuorvelSDKSlim
