#pragma once
// Registration of the SDK core's component and asset types with the scene loader.

namespace QuorvelSDKSlim
{

// Registers the managers holder and the SDK settings asset (idempotent).
void RegisterSdkCoreTypes();

} // namespace QuorvelSDKSlim
