#pragma once
// The publisher network's banner shell: it raises its outcomes without any SDK.

#include "engine/scene/Fields.h"
#include "sdk/ads/IBanner.h"

#include <memory>
#include <string>

namespace QuorvelSDKSlim
{

// A show is reported shown at once; a hide reports destroyed, then hidden. Raises need a kept record.
class OrlanBanner : public IBanner
{
public:
    // The last record handed in.
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
    // A banner was requested.
    bool m_IsBannerRequested = false;
    // Placement of this platform.
    std::string AndroidPlacementId = "banner_android";
    // iOS counterpart; not read on Android.
    std::string IOSPlacementId = "banner_ios";

    // The placement of the running platform.
    const std::string& PlatformPlacementIds() const { return AndroidPlacementId; }

    void Initialize() override {}
    // Keeps the record, marks the banner requested and reports it shown.
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    // Reports the kept record's banner shown.
    void ShowBanner();
    // Reports destroyed, then hidden.
    void HideBanner() override;
    // Does nothing.
    void DestroyBanner() override {}
    // Does nothing.
    void SimulateFailedBannerLoad() override {}
    // Does nothing.
    void OnPauseNotification(bool) override {}

    // SDK callback: the banner's screen was presented.
    void OnAdScreenPresented();
    // SDK callback: the banner's screen was dismissed.
    void OnAdScreenDismissed();
    // SDK callback: the banner was destroyed.
    void OnAdDestroyed();

    // The adapter's serialised fields.
    static void DescribeFields(rk::Fields<OrlanBanner>& f)
    {
        f("m_IsBannerRequested", &OrlanBanner::m_IsBannerRequested)(
            "AndroidPlacementId", &OrlanBanner::AndroidPlacementId)("IOSPlacementId",
                                                                    &OrlanBanner::IOSPlacementId);
    }
};

} // namespace QuorvelSDKSlim
