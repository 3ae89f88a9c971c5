#pragma once
// The analytics manager: the one place through which the game reports to outside analytics services.

#include "engine/core/Event.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/eExecutionOrder.h"

namespace QuorvelSDKSlim
{

class AnalyticsManager;

// Reports the game's events; also relays the remote-configuration backend's ready signal.
class AnalyticsManagerBase : public Singleton<AnalyticsManager>
{
public:
    // Wakes after storage, before ads.
    static constexpr int ExecutionOrder = eExecutionOrder::AnalyticsManager;

    // Raised when the remote-configuration backend reports itself ready.
    static inline rk::Event<void()> OnFirebaseInitializedEvent;

    // Called by the remote-configuration backend once it is ready: raises OnFirebaseInitializedEvent.
    static void OnFirebaseInitialized();
};

} // namespace QuorvelSDKSlim
