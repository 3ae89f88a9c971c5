#include "sdk/analytics/AnalyticsManagerBase.h"

#include "engine/core/World.h"

namespace QuorvelSDKSlim
{

namespace
{
// The ready signal's subscribers belong to one world and die with it.
[[maybe_unused]] const bool s_EventsResetOnTeardown =
    (rk::World::AddTeardownHook([] { AnalyticsManagerBase::OnFirebaseInitializedEvent.Reset(); }), true);
} // namespace

void AnalyticsManagerBase::OnFirebaseInitialized()
{
    OnFirebaseInitializedEvent.Invoke();
}

} // namespace QuorvelSDKSlim
