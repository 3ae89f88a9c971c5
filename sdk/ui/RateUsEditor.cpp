/*
 * Reads and writes the remote-config value that enables the rate-us popup; the settings group
 * keeps no copy of its own.
 */
#include "sdk/ui/RateUsEditor.h"

#include "sdk/remote/RemoteSettingsManager.h"

namespace QuorvelSDKSlim
{

bool RateUsEditor::IsRateUsEnabled() const
{
    return RemoteSettingsManager::Instance()->FirebaseRemoteConfig.IsRateUsEnabled.Value();
}

void RateUsEditor::SetIsRateUsEnabled(bool i_Value) const
{
    RemoteSettingsManager::Instance()->FirebaseRemoteConfig.IsRateUsEnabled.SetToDefaultValue(i_Value, true);
}

} // namespace QuorvelSDKSlim
