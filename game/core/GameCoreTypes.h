#pragma once
// Registration of the game's managers and configuration assets with the scene loader.

namespace QuorvelSDKSlim
{

// Registers the game and storage managers and the configuration asset, and lets the SDK reach the
// configuration (idempotent).
void RegisterGameCoreTypes();

} // namespace QuorvelSDKSlim
