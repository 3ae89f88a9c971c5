#pragma once
// The game's own tween ids.

#include "sdk/util/TweenIDsBase.h"

#include <array>

// Tween ids the game adds to the SDK's.
class TweenIDs : public TweenIDsBase
{
public:
    // An example id that survives the game reset's kill-all.
    static constexpr int Example = 1;

    // The game's ids spared by a game reset.
    static constexpr std::array<int, 1> Ids{Example};
};
