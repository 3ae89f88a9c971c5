#pragma once
// The banner format over the local ad network.

#include "engine/scene/Fields.h"
#include "sdk/ads/IBanner.h"

#include <memory>
#include <string>

namespace services
{
class AdNetwork;
}

namespace QuorvelSDKSlim
{

// Creates the network's bottom banner on the first show and reports through the last record handed in.
class MAXBanner : public IBanner
{
public:
    // The type's name.
    static constexpr const char* ClassName = "MAXBanner";
    // The error code of a simulated load failure.
    static constexpr int k_SimulatedErrorCode = 100;

    // The last record handed in (main thread only).
    std::shared_ptr<BannerEvents> m_BannerEventsDummy;
    // The banner view exists in the network.
    bool m_IsBannerRequested = false;
    // Placement used when a request has none.
    std::string AndroidPlacementId = "banner_android";
    // The iOS counterpart; not read here.
    std::string IOSPlacementId = "banner_ios";

    // The placement used when a request has none.
    const std::string& PlatformPlacementId() const { return AndroidPlacementId; }
    // The banner's ad unit id from the SDK settings.
    static std::string m_BannerAdUnitId();

    void Initialize() override;
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void SimulateFailedBannerLoad() override;
    // Does nothing: the banner keeps its state across a pause.
    void OnPauseNotification(bool i_Pause) override;
    // The network's load-failure callback (main thread): raises OnFailed on the kept record.
    void OnBannerAdLoadFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode);
    // Stops listening to the network.
    void OnDestroy() override;

    // Serialised fields, in file order.
    static void DescribeFields(rk::Fields<MAXBanner>& f)
    {
        f("m_IsBannerRequested", &MAXBanner::m_IsBannerRequested)(
            "AndroidPlacementId", &MAXBanner::AndroidPlacementId)("IOSPlacementId",
                                                                  &MAXBanner::IOSPlacementId);
    }

private:
    // The network of the world this adapter was initialised in.
    services::AdNetwork& Network();

    // Set by Initialize on the main thread, before any callback can arrive.
    services::AdNetwork* m_Sdk = nullptr;
};

} // namespace QuorvelSDKSlim
