/*
 * Turns ironSource banner callbacks into outcomes on the kept banner record. With no record, a
 * callback is dropped silently. The simulated failure takes the same path as a real one.
 */
#include "sdk/ads/IronSourceBanner.h"

#include "sdk/ads/AdAdapterUtils.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/core/GameSettings.h"

namespace QuorvelSDKSlim
{

std::string IronSourceBanner::m_BannerAdUnitId()
{
    const GameSettings* settings = GameSettings::Instance();
    return settings ? settings->AdsMediation.IronSourceAppId() : std::string(STR_NoPlacement);
}

void IronSourceBanner::SimulateFailedBannerLoad()
{
    // Runs first because the failure handler below raises nothing while the record is null.
    AdAdapterUtils::EnsureRecord(m_BannerEventsDummy, AdsManagerBase::BannerEventsGlobal);
    BannerAdLoadFailedEvent(IronSourceError(100, "Simulated Banner Error"));
}

void IronSourceBanner::BannerAdLoadFailedEvent(const IronSourceError& i_Error)
{
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnFailed(IAdNetworkError(i_Error.getErrorCode(), i_Error.getDescription()));
}

void IronSourceBanner::BannerAdScreenDismissedEvent()
{
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnHidden();
}

void IronSourceBanner::BannerAdDestroyedEvent()
{
    if (!m_BannerEventsDummy)
        return;
    // Destruction raises two outcomes, destroyed and then hidden, so listeners that follow only
    // the hidden outcome also learn that the banner is gone.
    m_BannerEventsDummy->OnDestroyed();
    m_BannerEventsDummy->OnHidden();
}

void IronSourceBanner::BannerAdScreenPresentedEvent()
{
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnShown();
}

} // namespace QuorvelSDKSlim
