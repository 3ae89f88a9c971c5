#pragma once
// Pointer button states; kept for gesture-driven games, unused by this one.

namespace QuorvelSDKSlim
{

// Whether the pointer is up or down.
enum class eMouseState : int
{
    // Not pressed.
    Up = 0,
    // Pressed.
    Down = 1,
};

} // namespace QuorvelSDKSlim
