#pragma once
// Registration of the network-less adapter shells (ironSource, publisher) for scene files.

namespace QuorvelSDKSlim
{

// Registers the ironSource and publisher adapter components.
void RegisterAdAdapterShellTypes();

} // namespace QuorvelSDKSlim
