#pragma once
// The ironSource rewarded-video shell: no network calls, only the callback handling.

#include "sdk/ads/IRewardVideo.h"
#include "sdk/ads/IronSourceError.h"
#include "sdk/ads/IronSourcePlacement.h"

#include <memory>
#include <string>

namespace QuorvelSDKSlim
{

// Nothing is ever loaded; the network's callbacks (or the simulated ones) raise on the kept record on
// the main thread, the close 0.05 s after the network's.
class IronSourceRewardVideo : public IRewardVideo
{
public:
    // The type's name.
    static constexpr const char* ClassName = "IronSourceRewardVideo";
    // Seconds from the network's closed callback to the close raise.
    static constexpr float k_CloseDelay = 0.05f;

    // The last record handed in.
    std::shared_ptr<RewardVideoEvents> m_RewardVideoEventsDummy;
    // The reward was received for the video on screen (main thread only).
    bool m_IsRVSuccess = false;

    void Initialize() override {}
    // Never: nothing is loaded without a network.
    bool IsRewardVideoAvailable() override { return false; }
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents>, bool = false) override {}
    // Reports the reward, then the close.
    void SimulateShownSuccessAndClose() override;
    // Reports a display failure (always code 100, "Dummy Description"), then the close.
    void SimulateFailedRewardVideoLoad() override;

    // Network callback: availability changed (nothing to do).
    void RewardedVideoAvailabilityChangedEvent(bool) {}
    // Network callback: the display failed.
    void RewardedVideoAdShowFailedEvent(const IronSourceError& i_Error);
    // Network callback: displayed.
    void RewardedVideoAdOpenedEvent();
    // Network callback: the reward was earned.
    void RewardedVideoAdRewardedEvent(const IronSourcePlacement& i_Placement);
    // Network callback: closed.
    void RewardedVideoAdClosedEvent();

private:
    // Runs `i_Step` with this adapter on the main thread after `i_Delay` seconds, while it lives.
    void OnMainThread(void (*i_Step)(IronSourceRewardVideo&), float i_Delay = 0.0f);
    // The kept record, created from the global one when missing.
    RewardVideoEvents& EnsureRecord();
};

} // namespace QuorvelSDKSlim
