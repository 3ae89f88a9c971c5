/*
 * Raises banner events on the last record given without displaying anything; a show and the
 * presented callback share one path, a hide and the destroyed callback another.
 */
#include "sdk/ads/OrlanBanner.h"

namespace QuorvelSDKSlim
{

void OrlanBanner::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents)
{
    // Stored first because the ShowBanner() call below reads it; a null record raises nothing.
    m_BannerEventsDummy = std::move(i_BannerEvents);
    m_IsBannerRequested = true;
    ShowBanner();
}

void OrlanBanner::ShowBanner()
{
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnShown();
}

void OrlanBanner::HideBanner()
{
    OnAdDestroyed();
}

void OrlanBanner::OnAdScreenPresented()
{
    ShowBanner();
}

void OrlanBanner::OnAdScreenDismissed()
{
    if (m_BannerEventsDummy)
        m_BannerEventsDummy->OnHidden();
}

void OrlanBanner::OnAdDestroyed()
{
    if (!m_BannerEventsDummy)
        return;
    m_BannerEventsDummy->OnDestroyed();
    m_BannerEventsDummy->OnHidden();
}

} // namespace QuorvelSDKSlim
