#pragma once
// Registration of the SDK utilities' component types with the scene loader.

namespace QuorvelSDKSlim
{

// Registers the main-thread dispatcher (idempotent).
void RegisterSdkUtilTypes();

} // namespace QuorvelSDKSlim
