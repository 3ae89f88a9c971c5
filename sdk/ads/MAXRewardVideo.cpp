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
    const std::string unit = m_RewardVideoAdUnitId();
    services::AdNetworkCallbacks callbacks;
    callbacks.rewardedLoaded = [](const std::string&) {};
    callbacks.rewardedLoadFailed = [](const std::string&, int) {};
    callbacks.rewardedClicked = [](const std::string&) {};
    callbacks.rewardedDisplayFailed = [object = this, unit](const std::string& i_AdUnitId, int i_ErrorCode)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "rewarded display failed"))
            object->OnRewardedAdFailedToDisplayEvent(i_AdUnitId, i_ErrorCode);
    };
    callbacks.rewardedDisplayed = [object = this, unit](const std::string& i_AdUnitId)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "rewarded displayed"))
            object->OnRewardedAdDisplayedEvent(i_AdUnitId);
    };
    callbacks.rewardedReceivedReward =
        [object = this, unit](const std::string& i_AdUnitId, const services::AdReward&)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "rewarded reward received"))
            object->OnRewardedAdReceivedRewardEvent(i_AdUnitId);
    };
    callbacks.rewardedHidden = [object = this, unit](const std::string& i_AdUnitId)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "rewarded hidden"))
            object->OnRewardedAdDismissedEvent(i_AdUnitId);
    };
    m_Sdk->AddListener(this, std::move(callbacks));
    m_Sdk->LoadRewardedAd(unit);
}

bool MAXRewardVideo::IsRewardVideoAvailable()
{
    return Network().IsRewardedAdReady(m_RewardVideoAdUnitId());
}

void MAXRewardVideo::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd)
{
    m_RewardVideoEventsDummy = std::move(i_RewardVideoEvents);
    const std::string unit = m_RewardVideoAdUnitId();
    if (i_IsDummyAd)
    {
        OnRewardedAdDisplayedEvent(unit);
        return;
    }
    services::AdNetwork& sdk = Network();
    if (rk::Application::isEditor() || sdk.IsRewardedAdReady(unit))
        sdk.ShowRewardedAd(unit, m_RewardVideoEventsDummy ? m_RewardVideoEventsDummy->PlacementId
                                                          : STR_NoPlacement);
}

void MAXRewardVideo::SimulateShownSuccessAndClose()
{
    EnsureRecord();
    const std::string unit = m_RewardVideoAdUnitId();
    OnRewardedAdReceivedRewardEvent(unit);
    OnRewardedAdDismissedEvent(unit);
}

void MAXRewardVideo::SimulateFailedRewardVideoLoad()
{
    EnsureRecord();
    const std::string unit = m_RewardVideoAdUnitId();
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
    const rk::Ref<MAXRewardVideo> self(this);
    MAXMediation::PostToMainThread(
        [self]
        {
            if (!self)
                return;
            Utils::MuteAllAudioSources();
            if (self->m_RewardVideoEventsDummy)
                self->m_RewardVideoEventsDummy->OnOpened();
        });
}

void MAXRewardVideo::OnRewardedAdReceivedRewardEvent(const std::string& /*i_AdUnitId*/)
{
    const rk::Ref<MAXRewardVideo> self(this);
    MAXMediation::PostToMainThread(
        [self]
        {
            if (!self)
                return;
            self->m_IsRVSuccess = true;
            if (self->m_RewardVideoEventsDummy)
                self->m_RewardVideoEventsDummy->OnSuccess();
        });
}

void MAXRewardVideo::OnRewardedAdDismissedEvent(const std::string& i_AdUnitId)
{
    const rk::Ref<MAXRewardVideo> self(this);
    MAXMediation::PostToMainThread(
        [self]
        {
            if (!self)
                return;
            if (self->m_RewardVideoEventsDummy)
                self->m_RewardVideoEventsDummy->OnClosed(self->m_IsRVSuccess);
            self->m_IsRVSuccess = false;
            Utils::UnMuteAllAudioSources();
        },
        k_CloseDelay);
    Network().LoadRewardedAd(i_AdUnitId);
}

void MAXRewardVideo::OnRewardedAdFailedToDisplayEvent(const std::string& i_AdUnitId, int i_ErrorCode)
{
    const rk::Ref<MAXRewardVideo> self(this);
    MAXMediation::PostToMainThread(
        [self, i_AdUnitId, i_ErrorCode]
        {
            if (!self)
                return;
            if (self->m_RewardVideoEventsDummy)
                self->m_RewardVideoEventsDummy->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
            Utils::UnMuteAllAudioSources();
        });
    Network().LoadRewardedAd(i_AdUnitId);
}

void MAXRewardVideo::EnsureRecord()
{
    if (m_RewardVideoEventsDummy)
        return;
    m_RewardVideoEventsDummy = std::make_shared<RewardVideoEvents>();
    m_RewardVideoEventsDummy->InjectCallBacks(AdsManagerBase::RewardVideoEventsGlobal, true);
}

services::AdNetwork& MAXRewardVideo::Network()
{
    return m_Sdk ? *m_Sdk : MAXMediation::Sdk();
}

} // namespace QuorvelSDKSlim
