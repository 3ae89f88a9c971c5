/*
 * Plays rewarded videos through the ad network and turns the network's callbacks into calls on the
 * event record last handed in. Initialize registers the listener and requests the first video, and
 * ShowRewardVideo keeps the record and asks for the display. Four static outcome methods post
 * their work to the main thread, where the record and the reward flag are touched. Dummy shows and
 * the Simulate methods enter the same outcome methods without a network display.
 */
#include "sdk/ads/MAXRewardVideo.h"

#include "engine/core/Application.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/MAXMediation.h"
#include "sdk/util/Utils.h"
#include "services/adnet/AdNetwork.h"

namespace QuorvelSDKSlim
{

std::string MAXRewardVideo::m_RewardVideoAdUnitId()
{
    // This platform is not Android, so the other platform's id is the one in force.
    return MAXMediation::Settings().MAXRewardVideoAdUnitIdIOS;
}

void MAXRewardVideo::Initialize()
{
    m_Sdk = &MAXMediation::Sdk();
    // The callbacks hold the adapter weakly and the network by address (it outlives every adapter): one
    // may still be delivered while the adapter is being destroyed.
    const rk::Ref<MAXRewardVideo> self(this);
    // Copied to a local so that the callbacks capture the pointer itself and never read m_Sdk
    // through an adapter that may be going away.
    services::AdNetwork* sdk = m_Sdk;
    const std::string unit = m_RewardVideoAdUnitId();
    services::AdNetworkCallbacks callbacks;
    // Load results and clicks raise nothing; readiness is asked of the network when it is needed.
    callbacks.rewardedLoaded = [](const std::string&) {};
    callbacks.rewardedLoadFailed = [](const std::string&, int) {};
    callbacks.rewardedClicked = [](const std::string&) {};
    callbacks.rewardedDisplayFailed = [self, sdk, unit](const std::string& i_AdUnitId, int i_ErrorCode)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "rewarded display failed"))
            FailedToDisplay(self, *sdk, i_AdUnitId, i_ErrorCode);
    };
    callbacks.rewardedDisplayed = [self, unit](const std::string& i_AdUnitId)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "rewarded displayed"))
            Displayed(self);
    };
    callbacks.rewardedReceivedReward = [self, unit](const std::string& i_AdUnitId, const services::AdReward&)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "rewarded reward received"))
            ReceivedReward(self);
    };
    callbacks.rewardedHidden = [self, sdk, unit](const std::string& i_AdUnitId)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "rewarded hidden"))
            Dismissed(self, *sdk, i_AdUnitId);
    };
    // The adapter's address is the listener key, the same one OnDestroy passes to remove it.
    m_Sdk->AddListener(this, std::move(callbacks));
    m_Sdk->LoadRewardedAd(unit);
}

bool MAXRewardVideo::IsRewardVideoAvailable()
{
    return Network().IsRewardedAdReady(m_RewardVideoAdUnitId());
}

void MAXRewardVideo::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd)
{
    // Stored before either path, because the posted outcomes read this member when they run, not
    // when they are posted.
    m_RewardVideoEventsDummy = std::move(i_RewardVideoEvents);
    const std::string unit = m_RewardVideoAdUnitId();
    // A dummy show reports only the display; SimulateShownSuccessAndClose can then supply the
    // reward and the close.
    if (i_IsDummyAd)
    {
        OnRewardedAdDisplayedEvent(unit);
        return;
    }
    services::AdNetwork& sdk = Network();
    // The editor skips the readiness test. Elsewhere, a video that is not ready means no show call
    // and no event.
    if (rk::Application::isEditor() || sdk.IsRewardedAdReady(unit))
        sdk.ShowRewardedAd(unit, m_RewardVideoEventsDummy ? m_RewardVideoEventsDummy->PlacementId
                                                          : STR_NoPlacement);
}

void MAXRewardVideo::SimulateShownSuccessAndClose()
{
    EnsureRecord();
    const std::string unit = m_RewardVideoAdUnitId();
    // The reward is posted without delay and the close 0.05 s later, so OnClosed receives true.
    OnRewardedAdReceivedRewardEvent(unit);
    OnRewardedAdDismissedEvent(unit);
}

void MAXRewardVideo::SimulateFailedRewardVideoLoad()
{
    EnsureRecord();
    const std::string unit = m_RewardVideoAdUnitId();
    // OnFailed is posted first with code 100, and OnClosed follows after the close delay with the
    // reward flag as it then stands.
    OnRewardedAdFailedToDisplayEvent(unit, k_SimulatedErrorCode);
    OnRewardedAdDismissedEvent(unit);
}

void MAXRewardVideo::OnDestroy()
{
    if (m_Sdk)
        m_Sdk->RemoveListener(this);
}

void MAXRewardVideo::OnRewardedAdDisplayedEvent(const std::string& /*i_AdUnitId*/)
{
    Displayed(rk::Ref<MAXRewardVideo>(this));
}

void MAXRewardVideo::OnRewardedAdReceivedRewardEvent(const std::string& /*i_AdUnitId*/)
{
    ReceivedReward(rk::Ref<MAXRewardVideo>(this));
}

void MAXRewardVideo::OnRewardedAdDismissedEvent(const std::string& i_AdUnitId)
{
    Dismissed(rk::Ref<MAXRewardVideo>(this), Network(), i_AdUnitId);
}

void MAXRewardVideo::OnRewardedAdFailedToDisplayEvent(const std::string& i_AdUnitId, int i_ErrorCode)
{
    FailedToDisplay(rk::Ref<MAXRewardVideo>(this), Network(), i_AdUnitId, i_ErrorCode);
}

void MAXRewardVideo::Displayed(rk::Ref<MAXRewardVideo> i_Self)
{
    MAXMediation::PostToMainThread(
        [i_Self]
        {
            // Tested when the action runs, since the adapter may have been destroyed after the
            // post.
            if (!i_Self)
                return;
            Utils::MuteAllAudioSources();
            if (i_Self->m_RewardVideoEventsDummy)
                i_Self->m_RewardVideoEventsDummy->OnOpened();
        });
}

void MAXRewardVideo::ReceivedReward(rk::Ref<MAXRewardVideo> i_Self)
{
    MAXMediation::PostToMainThread(
        [i_Self]
        {
            if (!i_Self)
                return;
            i_Self->m_IsRVSuccess = true;
            if (i_Self->m_RewardVideoEventsDummy)
                i_Self->m_RewardVideoEventsDummy->OnSuccess();
        });
}

void MAXRewardVideo::Dismissed(rk::Ref<MAXRewardVideo> i_Self, services::AdNetwork& i_Sdk,
                               const std::string& i_AdUnitId)
{
    // The delay lets a reward that arrives after the hidden callback set the flag first. With
    // hidden at 10.00 s and the reward run at 10.03 s, the close at 10.05 s still reports true.
    MAXMediation::PostToMainThread(
        [i_Self]
        {
            if (!i_Self)
                return;
            if (i_Self->m_RewardVideoEventsDummy)
                i_Self->m_RewardVideoEventsDummy->OnClosed(i_Self->m_IsRVSuccess);
            // Cleared only after OnClosed has read it, so that the next video starts unrewarded.
            i_Self->m_IsRVSuccess = false;
            Utils::UnMuteAllAudioSources();
        },
        k_CloseDelay);
    // Requested at once on the calling thread, not after the close delay, and through i_Sdk so
    // that it does not depend on the adapter.
    i_Sdk.LoadRewardedAd(i_AdUnitId);
}

void MAXRewardVideo::FailedToDisplay(rk::Ref<MAXRewardVideo> i_Self, services::AdNetwork& i_Sdk,
                                     const std::string& i_AdUnitId, int i_ErrorCode)
{
    // The unit id is captured by value because the caller's string may be gone when the action
    // runs.
    MAXMediation::PostToMainThread(
        [i_Self, i_AdUnitId, i_ErrorCode]
        {
            if (!i_Self)
                return;
            if (i_Self->m_RewardVideoEventsDummy)
                i_Self->m_RewardVideoEventsDummy->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
            Utils::UnMuteAllAudioSources();
        });
    i_Sdk.LoadRewardedAd(i_AdUnitId);
}

void MAXRewardVideo::EnsureRecord()
{
    // A record from an earlier show is kept as it is, so a simulation reaches that show's
    // handlers; the global ones are added only to a fresh record.
    if (m_RewardVideoEventsDummy)
        return;
    m_RewardVideoEventsDummy = std::make_shared<RewardVideoEvents>();
    m_RewardVideoEventsDummy->InjectCallBacks(AdsManagerBase::RewardVideoEventsGlobal, true);
}

services::AdNetwork& MAXRewardVideo::Network()
{
    // Falls back to the current world's network while Initialize has not run.
    return m_Sdk ? *m_Sdk : MAXMediation::Sdk();
}

} // namespace QuorvelSDKSlim
