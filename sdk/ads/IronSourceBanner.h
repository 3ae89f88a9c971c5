#pragma once
// The ironSource banner shell: no network calls, only the callback handling.

#include "engine/scene/Fields.h"
#include "sdk/ads/IBanner.h"
#include "sdk/ads/IronSourceError.h"

#include <memory>
#include <string>

namespace QuorvelSDKSlim
{

// Requests do nothing; the network's callbacks (or the simulated failure) raise on the kept record.
class IronSourceBanner : public IBanner
{
public:
    // The type's name.
    static constexpr const char* ClassName = "IronSourceBanner";

    // The last record handed in.
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
    // The banner view exists in the network.
    bool m_IsBannerRequested = false;
    // Placement used when a request has none.
    std::string AndroidPlacementId = "banner_android";
    // iOS counterpart; not read on Android.
    std::string IOSPlacementId = "banner_ios";

    // The banner's ad unit: the ironSource application key.
    static std::string m_BannerAdUnitId();

    void Initialize() override {}
    void ShowBanner(std::shared_ptr<BannerEvents>) override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    // Reports a load failure (always code 100, "Dummy Description").
    void SimulateFailedBannerLoad() override;
    void OnPauseNotification(bool) override {}

    // Network callback: the banner failed to load.
    void BannerAdLoadFailedEvent(const IronSourceError& i_Error);
    // Network callback: the banner's full screen was dismissed.
    void BannerAdScreenDismissedEvent();
    // Network callback: the banner was destroyed.
    void BannerAdDestroyedEvent();
    // Network callback: the banner's full screen was presented.
    void BannerAdScreenPresentedEvent();

    // The adapter's serialised fields.
    static void DescribeFields(rk::Fields<IronSourceBanner>& f)
    {
        f("m_IsBannerRequested", &IronSourceBanner::m_IsBannerRequested)(
            "AndroidPlacementId", &IronSourceBanner::AndroidPlacementId)("IOSPlacementId",
                                                                         &IronSourceBanner::IOSPlacementId);
    }
};

} // namespace QuorvelSDKSlim
