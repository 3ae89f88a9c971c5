#pragma once
// Registration of the developer aids' component types with the scene loader.

namespace QuorvelSDKSlim
{

// Registers the game-loop panel and buttons, the frame-rate counter and its toggle, the testing buttons
// (idempotent).
void RegisterSdkDebugTypes();

} // namespace QuorvelSDKSlim
