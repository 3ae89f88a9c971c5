#pragma once
// What the local network tells its client, one callback per event; every one is optional.

#include "services/adnet/AdReward.h"

#include <functional>
#include <string>

namespace services
{

// Set on the network as a whole; called on the network's worker thread, never on the caller's.
struct AdNetworkCallbacks
{
    // An ad unit id.
    using Unit = std::function<void(const std::string&)>;
    // An ad unit id and an error code (AdNetworkErrorCodes).
    using UnitError = std::function<void(const std::string&, int)>;

    // The SDK finished initialising.
    std::function<void()> sdkInitialized;
    Unit bannerLoaded;
    UnitError bannerLoadFailed;
    Unit interstitialLoaded;
    UnitError interstitialLoadFailed;
    Unit interstitialDisplayed;
    UnitError interstitialDisplayFailed;
    Unit interstitialClicked;
    // The interstitial left the screen.
    Unit interstitialHidden;
    Unit rewardedLoaded;
    UnitError rewardedLoadFailed;
    Unit rewardedDisplayed;
    UnitError rewardedDisplayFailed;
    Unit rewardedClicked;
    // The rewarded video played its full duration.
    std::function<void(const std::string&, const AdReward&)> rewardedReceivedReward;
    // The rewarded video left the screen.
    Unit rewardedHidden;
};

} // namespace services
