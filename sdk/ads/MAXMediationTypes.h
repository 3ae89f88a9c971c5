#pragma once
// Registration of the MAX adapter's component types with the scene loader.

namespace QuorvelSDKSlim
{

// Registers MAXMediation and its three format adapters (idempotent).
void RegisterMAXMediationTypes();

} // namespace QuorvelSDKSlim
