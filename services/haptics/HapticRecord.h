#pragma once
// One vibration request as the haptics service received it.

#include "services/haptics/HapticPattern.h"

namespace services
{

// A played pattern with the moment it played and the options it came with.
struct HapticRecord
{
    // The pattern asked for.
    HapticPattern pattern = HapticPattern::Selection;
    // Seconds on the player's clock.
    double time = 0.0;
    // Whether a plain vibration was allowed where the pattern is unsupported.
    bool defaultToRegularVibrate = false;
    // Whether devices without pattern support may vibrate at all.
    bool allowVibrationOnLegacyDevices = true;
    // Whether a connected controller rumbled it.
    bool rumbled = false;
};

} // namespace services
