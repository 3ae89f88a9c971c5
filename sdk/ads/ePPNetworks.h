#pragma once
// The publisher networks an adapter exists for.

namespace QuorvelSDKSlim
{

// Chosen publisher network, stored as an integer.
enum class ePPNetworks : int
{
    None = 0,
    ORLAN = 1,
    QUORVIC = 2,
};

} // namespace QuorvelSDKSlim
