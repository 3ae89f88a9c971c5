/*
 * Tells layouts how much room the bottom banner takes. While the component is enabled, the ads
 * manager's shown and hidden events flip one flag, and GetBannerSize() reads it before converting
 * the pixel height into canvas units. The static getBannerSize() does not look at the flag and
 * gives a height even when no banner is up.
 */
#include "sdk/ads/BannerHelpManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdsManagerBase.h"
#include "services/adnet/BannerLayout.h"

namespace QuorvelSDKSlim
{

void BannerHelpManager::DescribeFields(rk::Fields<BannerHelpManager>& f)
{
    Singleton<BannerHelpManager>::DescribeFields(f);
    f("m_IsHaveBanner", &BannerHelpManager::m_IsHaveBanner);
}

int BannerHelpManager::getBannerSize()
{
    // The same rule and density the network draws its banner with, so the two always agree.
    return services::BannerLayout::PixelHeight(services::BannerLayout::EffectiveDpi(rk::Screen::dpi()),
                                               rk::Screen::height());
}

float BannerHelpManager::GetBannerSize(const rk::RectTransform* i_Canvas) const
{
    if (!m_IsHaveBanner || !i_Canvas)
        return 0.0f;
    // Dividing pixels by the combined scale gives canvas units: a 150-pixel banner under a
    // transform scale of 1 and a scale factor of 3 takes 150 / 3 = 50 units.
    float scale = i_Canvas->transform()->localScale().y;
    // Our canvases scale to the screen apart from their transform.
    if (const rk::Canvas* canvas = i_Canvas->GetComponent<rk::Canvas>())
        scale *= canvas->ScaleFactor();
    // A canvas scaled to zero gets 0 instead of a division by zero.
    return scale != 0.0f ? static_cast<float>(getBannerSize()) / scale : 0.0f;
}

void BannerHelpManager::OnEnable()
{
    AdsManagerBase::OnBannerShown.Subscribe(this, &BannerHelpManager::AdsManager_OnBannerShown);
    AdsManagerBase::OnBannerHidden.Subscribe(this, &BannerHelpManager::AdsManager_OnBannerHidden);
}

void BannerHelpManager::OnDisable()
{
    Singleton<BannerHelpManager>::OnDisable();
    // The flag is not reset here, so it keeps its last value until a banner event arrives after
    // the component is enabled again.
    AdsManagerBase::OnBannerShown.Unsubscribe(this, &BannerHelpManager::AdsManager_OnBannerShown);
    AdsManagerBase::OnBannerHidden.Unsubscribe(this, &BannerHelpManager::AdsManager_OnBannerHidden);
}

void BannerHelpManager::AdsManager_OnBannerShown()
{
    m_IsHaveBanner = true;
}

void BannerHelpManager::AdsManager_OnBannerHidden()
{
    m_IsHaveBanner = false;
}

} // namespace QuorvelSDKSlim
