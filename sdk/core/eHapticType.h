#pragma once
// The SDK's names for the seven vibration patterns, numbered as the haptics libraries number them.

namespace QuorvelSDKSlim
{

// A vibration pattern as game code names it; HapticManager maps it to the haptics service's pattern.
enum class eHapticType : int
{
    // A light tick for a selection change.
    Selection = 0,
    // Something went right.
    Success = 1,
    // Something needs attention.
    Warning = 2,
    // Something went wrong.
    Failure = 3,
    // A light tap.
    LightImpact = 4,
    // A medium tap.
    MediumImpact = 5,
    // A heavy tap.
    HeavyImpact = 6,
};

} // namespace QuorvelSDKSlim
