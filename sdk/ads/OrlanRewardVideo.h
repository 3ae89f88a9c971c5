#pragma once
// The publisher network's rewarded-video shell.

#include "sdk/ads/IRewardVideo.h"

namespace QuorvelSDKSlim
{

// Always reports a video available and shows nothing: no request raises any outcome.
class OrlanRewardVideo : public IRewardVideo
{
public:
    void Initialize() override {}
    // Always.
    bool IsRewardVideoAvailable() override { return true; }
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents>, bool = false) override {}
    void SimulateShownSuccessAndClose() override {}
    void SimulateFailedRewardVideoLoad() override {}
};

} // namespace QuorvelSDKSlim
