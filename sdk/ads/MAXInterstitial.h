#pragma once
// The interstitial format over the local ad network.

#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/ads/IInterstitial.h"

#include <memory>
#include <string>

namespace services
{
class AdNetwork;
}

namespace QuorvelSDKSlim
{

// Shows loaded interstitials, reports display and close on the main thread with the audio muted between,
// and loads a new one after every close or display failure. Failed loads are not retried.
class MAXInterstitial : public IInterstitial
{
public:
    // The type's name.
    static constexpr const char* ClassName = "MAXInterstitial";

    // The last record handed in (main thread only).
    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
    // Placement used when a request has none.
    std::string AndroidPlacementId = "interstitial_android";
    // The iOS counterpart; not read here.
    std::string IOSPlacementId = "interstitial_ios";

    // The placement used when a request has none.
    const std::string& PlatformPlacementId() const { return AndroidPlacementId; }
    // The interstitial's ad unit id from the SDK settings.
    static std::string m_InterstitialAdUnitId();

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                          bool i_IsDummyAd) override;
    void LoadInterstitial() override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override;
    // Stops listening to the network.
    void OnDestroy() override;

    // Displayed: posts OnShownSuccess, then the mute.
    void OnInterstitialAdShowSucceededEvent(const std::string& i_AdUnitId);
    // Hidden: loads the next one, then posts OnClosed and the unmute.
    void OnInterstitialAdClosedEvent(const std::string& i_AdUnitId);
    // Display failed: posts OnShownFailed, then loads the next one.
    void OnInterstitialAdShowFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode);

    // Serialised fields, in file order.
    static void DescribeFields(rk::Fields<MAXInterstitial>& f)
    {
        f("AndroidPlacementId", &MAXInterstitial::AndroidPlacementId)("IOSPlacementId",
                                                                      &MAXInterstitial::IOSPlacementId);
    }

private:
    // The three outcomes, from any thread: they touch the adapter only through `i_Self` on the main thread.
    static void ShowSucceeded(rk::Ref<MAXInterstitial> i_Self);
    static void Closed(rk::Ref<MAXInterstitial> i_Self, services::AdNetwork& i_Sdk,
                       const std::string& i_AdUnitId);
    static void ShowFailed(rk::Ref<MAXInterstitial> i_Self, services::AdNetwork& i_Sdk,
                           const std::string& i_AdUnitId, int i_ErrorCode);
    // The network of the world this adapter was initialised in.
    services::AdNetwork& Network();

    // Set by Initialize on the main thread.
    services::AdNetwork* m_Sdk = nullptr;

    // Keeps a record built from the global one when none was handed in.
    void EnsureRecord();
};

} // namespace QuorvelSDKSlim
