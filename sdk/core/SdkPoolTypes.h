#pragma once
// Registration of the SDK's name-keyed spawner components with the scene loader.

namespace QuorvelSDKSlim
{

// Registers the spawner and the spawner breeder (idempotent).
void RegisterSdkPoolTypes();

} // namespace QuorvelSDKSlim
