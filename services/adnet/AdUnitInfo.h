#pragma once
// One line of the mediation debugger: an ad unit, its state and its counts.

#include "services/adnet/AdFormat.h"
#include "services/adnet/AdUnitState.h"

#include <string>

namespace services
{

// A snapshot of one ad unit.
struct AdUnitInfo
{
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    AdUnitState state = AdUnitState::Idle;
    // Placement of the last show (banners: the one set on the view).
    std::string placement;
    // Load requests, filled loads and shows so far.
    int loads = 0;
    int fills = 0;
    int shows = 0;
    // Banners only: whether the view is shown.
    bool visible = false;
};

} // namespace services
