#pragma once
// The publisher network's interstitial shell.

#include "sdk/ads/IInterstitial.h"

namespace QuorvelSDKSlim
{

// Always reports an interstitial available and shows nothing: no request raises any outcome.
class OrlanInterstitial : public IInterstitial
{
public:
    void Initialize() override {}
    // Always.
    bool IsInterstitialAvailable() override { return true; }
    void ShowInterstitial(std::shared_ptr<InterstitialEvents>, bool) override {}
    void LoadInterstitial() override {}
    void SimulateShownSuccessAndClose() override {}
    void SimulateFailedInterstitialLoad() override {}
};

} // namespace QuorvelSDKSlim
