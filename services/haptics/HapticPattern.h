#pragma once
// The seven standard vibration patterns a phone haptics library offers.

namespace services
{

// Standard patterns, numbered as the haptics libraries number them.
enum class HapticPattern
{
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

} // namespace services
