#pragma once
// When the rate-us popup may appear.

namespace QuorvelSDKSlim
{

// The moment of a level at which the popup may be offered; there is no value 0.
enum class ePopupMode
{
    LevelLoad = 1,
    LevelComplete = 2
};

} // namespace QuorvelSDKSlim
