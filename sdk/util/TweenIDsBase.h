#pragma once
// The SDK's registry of tween ids, and the ids a game reset spares.

#include <array>
#include <vector>

// Tween ids named by the SDK.
class TweenIDsBase
{
public:
    // The rate-us popup's rays.
    static constexpr int RateUsRays = -100;
    // Tweens that survive a game reset.
    static constexpr int NoKillOnReset = -90;
    // The default id of the tween animation components.
    static constexpr int Default = -80;

    // The SDK's ids spared by a game reset.
    static constexpr std::array<int, 2> IdsBase{RateUsRays, NoKillOnReset};

    // The SDK's spared ids followed by the game's, built once on first use.
    static const std::vector<int>& IdsToExcludeFromGameReset();
};
