#pragma once
// Knows whether a bottom banner is up and how tall it is, for layouts that must keep clear of it.

#include "engine/scene/Fields.h"
#include "sdk/core/Singleton.h"

namespace rk
{
class RectTransform;
}

namespace QuorvelSDKSlim
{

// Follows the ads manager's banner events; a banner counts from its show request until it is hidden.
class BannerHelpManager : public Singleton<BannerHelpManager>
{
public:
    // The banner's height in pixels on this screen: 90, 50 or 32 density-independent units by the screen's
    // height. A desktop reports no density; there one pixel is one unit, as the ad network draws it.
    static int getBannerSize();
    // The banner's height in the units of `i_Canvas` (its vertical scale, and a canvas's own scale factor,
    // taken out); 0 when no banner is up or there is no rectangle.
    float GetBannerSize(const rk::RectTransform* i_Canvas) const;
    // Whether a banner is up.
    bool IsHaveBanner() const { return m_IsHaveBanner; }

    // Follows the banner events.
    void OnEnable() override;
    // Stops following them.
    void OnDisable() override;

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<BannerHelpManager>& f);

private:
    // A banner was asked to show.
    void AdsManager_OnBannerShown();
    // The banner was hidden.
    void AdsManager_OnBannerHidden();

    // Whether a banner is up.
    bool m_IsHaveBanner = false;
};

} // namespace QuorvelSDKSlim
