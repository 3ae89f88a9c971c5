#pragma once
// A network adapter's interstitial format.

#include "engine/core/Component.h"
#include "sdk/ads/InterstitialEvents.h"

#include <memory>

namespace QuorvelSDKSlim
{

// The interstitial operations the mediation forwards unchanged.
class IInterstitial : public rk::Component
{
public:
    // Subscribes to the network's interstitial callbacks.
    virtual void Initialize() = 0;
    // An interstitial is loaded and can be shown now.
    virtual bool IsInterstitialAvailable() = 0;
    // Shows an interstitial (or, as a dummy, only reports it opened); outcomes go to `i_InterstitialEvents`.
    virtual void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                  bool i_IsDummyAd) = 0;
    // Requests a load.
    virtual void LoadInterstitial() = 0;
    // Reports a display followed by a close, without the network.
    virtual void SimulateShownSuccessAndClose() = 0;
    // Reports a failed load, without the network.
    virtual void SimulateFailedInterstitialLoad() = 0;
};

} // namespace QuorvelSDKSlim
