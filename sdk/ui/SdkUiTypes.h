#pragma once
// Registration of the SDK interface's component types with the scene loader.

namespace QuorvelSDKSlim
{

// Registers the menu framework, the buttons and toggles and the other interface components (idempotent).
void RegisterSdkUiTypes();

} // namespace QuorvelSDKSlim
