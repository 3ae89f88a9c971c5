#pragma once
// A network adapter's rewarded-video format.

#include "engine/core/Component.h"
#include "sdk/ads/RewardVideoEvents.h"

#include <memory>

namespace QuorvelSDKSlim
{

// The rewarded-video operations the mediation forwards unchanged.
class IRewardVideo : public rk::Component
{
public:
    // Subscribes to the network's rewarded callbacks and requests the first load.
    virtual void Initialize() = 0;
    // A video is loaded and can be shown now.
    virtual bool IsRewardVideoAvailable() = 0;
    // Shows a video (or, as a dummy, only reports it opened); outcomes go to `i_RewardVideoEvents`.
    virtual void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                                 bool i_IsDummyAd = false) = 0;
    // Reports the reward followed by a close, without the network.
    virtual void SimulateShownSuccessAndClose() = 0;
    // Reports a display failure followed by a close, without the network.
    virtual void SimulateFailedRewardVideoLoad() = 0;
};

} // namespace QuorvelSDKSlim
