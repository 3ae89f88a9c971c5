#pragma once
// The mediation networks an adapter exists for.

namespace QuorvelSDKSlim
{

// Chosen mediation network, stored as an integer.
enum class eMediationNetworks : int
{
    None = 0,
    ironSource = 1,
    MAX = 2,
    HALCYRA = 3,
};

} // namespace QuorvelSDKSlim
