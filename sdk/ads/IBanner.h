#pragma once
// A network adapter's banner format.

#include "engine/core/Component.h"
#include "sdk/ads/BannerEvents.h"

#include <memory>

namespace QuorvelSDKSlim
{

// The banner operations the mediation forwards unchanged.
class IBanner : public rk::Component
{
public:
    // Subscribes to the network's banner callbacks.
    virtual void Initialize() = 0;
    // Shows the banner; later outcomes are raised on `i_BannerEvents`.
    virtual void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) = 0;
    // Hides the banner.
    virtual void HideBanner() = 0;
    // Destroys the banner view.
    virtual void DestroyBanner() = 0;
    // Reports a load failure without the network.
    virtual void SimulateFailedBannerLoad() = 0;
    // The application was paused (true) or resumed (false).
    virtual void OnPauseNotification(bool i_Pause) = 0;
};

} // namespace QuorvelSDKSlim
