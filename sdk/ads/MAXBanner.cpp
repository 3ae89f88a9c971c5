/*
 * Drives one banner view in the ad network and reports to the last record handed in. The first
 * ShowBanner creates the view, later calls only show it again, and DestroyBanner clears the flag
 * so that the next show creates a new one. Shown, hidden and destroyed are raised right after the
 * request to the network, without waiting for an answer; only load failures come back through the
 * listener set up by Initialize.
 */
#include "sdk/ads/MAXBanner.h"

#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/MAXMediation.h"
#include "services/adnet/AdNetwork.h"

namespace QuorvelSDKSlim
{

std::string MAXBanner::m_BannerAdUnitId()
{
    // This platform is not Android, so the other platform's id is the one in force.
    return MAXMediation::Settings().MAXBannerAdUnitIdIOS;
}

void MAXBanner::Initialize()
{
    // Kept so that later requests and OnDestroy reach the network the listener was added to, even
    // if the current world has changed.
    m_Sdk = &MAXMediation::Sdk();
    const rk::Ref<MAXBanner> self(this);
    services::AdNetworkCallbacks callbacks;
    callbacks.bannerLoadFailed =
        [self, unit = m_BannerAdUnitId()](const std::string& i_AdUnitId, int i_ErrorCode)
    {
        if (!MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "banner load failed"))
            return;
        // Subscribers of the records (ads manager, analytics) are main-thread code.
        MAXMediation::PostToMainThread(
            [self, i_AdUnitId, i_ErrorCode]
            {
                if (self)
                    self->OnBannerAdLoadFailedEvent(i_AdUnitId, i_ErrorCode);
            });
    };
    m_Sdk->AddListener(this, std::move(callbacks));
}

void MAXBanner::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents)
{
    m_BannerEventsDummy = std::move(i_BannerEvents);
    services::AdNetwork& sdk = Network();
    const std::string unit = m_BannerAdUnitId();
    if (!m_IsBannerRequested)
    {
        m_IsBannerRequested = true;
        // Removes any view the network still holds for this unit before a new one is created.
        sdk.DestroyBanner(unit);
        sdk.CreateBanner(unit);
        sdk.SetBannerBackgroundColor(unit, glm::vec4(1.0f));
        // Chosen only at creation: without a record, or with STR_NoPlacement, the banner uses
        // AndroidPlacementId. A later record's placement has no effect until the banner is
        // destroyed.
        const bool placed = m_BannerEventsDummy && m_BannerEventsDummy->PlacementId != STR_NoPlacement;
        sdk.SetBannerPlacement(unit, placed ? m_BannerEventsDummy->PlacementId : AndroidPlacementId);
    }
    sdk.ShowBanner(unit);
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnShown();
}

void MAXBanner::HideBanner()
{
    Network().HideBanner(m_BannerAdUnitId());
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnHidden();
}

void MAXBanner::DestroyBanner()
{
    Network().DestroyBanner(m_BannerAdUnitId());
    // Cleared before the record check, so the next show creates the view again even when there is
    // no record to notify.
    m_IsBannerRequested = false;
    if (!m_BannerEventsDummy)
        return;
    m_BannerEventsDummy->OnDestroyed();
    m_BannerEventsDummy->OnHidden();
}

void MAXBanner::SimulateFailedBannerLoad()
{
    if (!m_BannerEventsDummy)
    {
        m_BannerEventsDummy = std::make_shared<BannerEvents>();
        m_BannerEventsDummy->InjectCallBacks(AdsManagerBase::BannerEventsGlobal, true);
    }
    // Called directly, without the ad unit check or the post, so the simulation must run on the
    // main thread.
    OnBannerAdLoadFailedEvent(m_BannerAdUnitId(), k_SimulatedErrorCode);
}

void MAXBanner::OnPauseNotification(bool /*i_Pause*/) {}

void MAXBanner::OnBannerAdLoadFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode)
{
    // The ad unit id is passed where the error's text goes.
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
}

void MAXBanner::OnDestroy()
{
    // Null when Initialize never ran; then there is no listener to remove.
    if (m_Sdk)
        m_Sdk->RemoveListener(this);
}

services::AdNetwork& MAXBanner::Network()
{
    return m_Sdk ? *m_Sdk : MAXMediation::Sdk();
}

} // namespace QuorvelSDKSlim
