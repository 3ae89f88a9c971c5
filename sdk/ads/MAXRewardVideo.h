#pragma once
// The rewarded-video format over the local ad network.

#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/ads/IRewardVideo.h"

#include <memory>
#include <string>

namespace services
{
class AdNetwork;
}

namespace QuorvelSDKSlim
{

// Shows loaded videos and reports open, reward and close on the main thread (the close 0.05 s after the
// network's, so a late reward still counts), with the audio muted while a video plays.
class MAXRewardVideo : public IRewardVideo
{
public:
    // The type's name.
    static constexpr const char* ClassName = "MAXRewardVideo";
    // The error code of a simulated display failure.
    static constexpr int k_SimulatedErrorCode = 100;
    // Seconds from the network's hidden callback to the close raise.
    static constexpr float k_CloseDelay = 0.05f;

    // The last record handed in (main thread only).
    std::shared_ptr<RewardVideoEvents> m_RewardVideoEventsDummy;
    // The reward was received for the video on screen (main thread only).
    bool m_IsRVSuccess = false;

    // The rewarded video's ad unit id from the SDK settings.
    static std::string m_RewardVideoAdUnitId();

    void Initialize() override;
    bool IsRewardVideoAvailable() override;
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                         bool i_IsDummyAd = false) override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedRewardVideoLoad() override;
    // Stops listening to the network.
    void OnDestroy() override;

    // Displayed: posts the mute, then OnOpened.
    void OnRewardedAdDisplayedEvent(const std::string& i_AdUnitId);
    // Reward received: posts the reward flag, then OnSuccess.
    void OnRewardedAdReceivedRewardEvent(const std::string& i_AdUnitId);
    // Hidden: posts OnClosed with the flag and the unmute 0.05 s later, then loads the next one.
    void OnRewardedAdDismissedEvent(const std::string& i_AdUnitId);
    // Display failed: posts OnFailed and the unmute, then loads the next one.
    void OnRewardedAdFailedToDisplayEvent(const std::string& i_AdUnitId, int i_ErrorCode);

    // Serialised fields, in file order (none).
    static void DescribeFields(rk::Fields<MAXRewardVideo>&) {}

private:
    // The four outcomes, from any thread: they touch the adapter only through `i_Self` on the main thread.
    static void Displayed(rk::Ref<MAXRewardVideo> i_Self);
    static void ReceivedReward(rk::Ref<MAXRewardVideo> i_Self);
    static void Dismissed(rk::Ref<MAXRewardVideo> i_Self, services::AdNetwork& i_Sdk,
                          const std::string& i_AdUnitId);
    static void FailedToDisplay(rk::Ref<MAXRewardVideo> i_Self, services::AdNetwork& i_Sdk,
                                const std::string& i_AdUnitId, int i_ErrorCode);
    // The network of the world this adapter was initialised in.
    services::AdNetwork& Network();

    // Set by Initialize on the main thread.
    services::AdNetwork* m_Sdk = nullptr;

    // Keeps a record built from the global one when none was handed in.
    void EnsureRecord();
};

} // namespace QuorvelSDKSlim
