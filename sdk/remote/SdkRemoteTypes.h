#pragma once
// Registration of the remote settings' component types with the scene loader.

namespace QuorvelSDKSlim
{

// Registers the remote-settings manager (idempotent).
void RegisterSdkRemoteTypes();

} // namespace QuorvelSDKSlim
