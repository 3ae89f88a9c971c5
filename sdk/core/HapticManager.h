#pragma once
// Short vibration patterns at gameplay moments, gated by the build's switch and the player's setting.

#include "engine/core/Component.h"
#include "sdk/core/eHapticType.h"
#include "services/haptics/HapticPattern.h"
#include "services/haptics/HapticPlayer.h"

namespace QuorvelSDKSlim
{

// Plays patterns through its own haptics player; the managers holder references it.
class HapticManager : public rk::Component
{
public:
    // A manager whose player stamps records with the world's real time.
    HapticManager();

    // Plays `i_Kind` when the holder exists, its IsHapticEnabled is set and the player has vibration on.
    void Haptic(services::HapticPattern i_Kind, bool i_DefaultToRegularVibrate = false,
                bool i_AllowVibrationOnLegacyDevices = true);
    // Plays the service pattern of the same name (Success for an unknown value), with the default flags.
    void Haptic(eHapticType i_Kind);
    // A plain device vibration; no game code calls it.
    void DummyFunction();

    // The haptics player everything plays through (tests read its records).
    services::HapticPlayer& Player() { return m_Player; }

    // The service pattern named like `i_Kind`; Success for a value outside the seven.
    static services::HapticPattern ToPattern(eHapticType i_Kind);

private:
    // The holder exists, its IsHapticEnabled is set and the stored setting has vibration on.
    static bool IsAllowed();

    // The player every pattern goes through.
    services::HapticPlayer m_Player;
};

} // namespace QuorvelSDKSlim
