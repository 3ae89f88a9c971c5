#pragma once
// The full-screen advert on screen now, as the creative overlay draws it.

#include "services/adnet/AdFormat.h"

#include <string>

namespace services
{

// A snapshot of the creative being shown.
struct ShowingAd
{
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    // Network time the creative appeared.
    double startedAt = 0.0;
    // Seconds it plays.
    double duration = 0.0;
    // Rewarded only: whether the reward was granted.
    bool rewardGranted = false;
};

} // namespace services
