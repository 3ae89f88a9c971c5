/*
 * Maps the text name RemoteSettingsManager to its component type in the shared type registry.
 */
#include "sdk/remote/SdkRemoteTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/remote/RemoteSettingsManager.h"

namespace QuorvelSDKSlim
{

void RegisterSdkRemoteTypes()
{
    rk::TypeRegistry::Instance().RegisterComponent<RemoteSettingsManager>("RemoteSettingsManager");
}

} // namespace QuorvelSDKSlim
