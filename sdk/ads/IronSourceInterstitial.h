#pragma once
// The ironSource interstitial shell: no network calls, only the callback handling.

#include "engine/scene/Fields.h"
#include "sdk/ads/IInterstitial.h"
#include "sdk/ads/IronSourceError.h"

#include <memory>
#include <string>

namespace QuorvelSDKSlim
{

// Nothing is ever loaded; the network's callbacks (or the simulated ones) raise on the kept record,
// the displayed and closed outcomes on the main thread.
class IronSourceInterstitial : public IInterstitial
{
public:
    // The type's name.
    static constexpr const char* ClassName = "IronSourceInterstitial";

    // The last record handed in.
    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy;
    // Placement used when a request has none.
    std::string AndroidPlacementId = "interstitial_android";
    // iOS counterpart; not read on Android.
    std::string IOSPlacementId = "interstitial_ios";

    void Initialize() override {}
    // Never: nothing is loaded without a network.
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial(std::shared_ptr<InterstitialEvents>, bool) override {}
    void LoadInterstitial() override {}
    // Reports a display, then a close.
    void SimulateShownSuccessAndClose() override;
    // Builds the failure the network would report; a failed load raises nothing.
    void SimulateFailedInterstitialLoad() override;

    // Network callback: loaded (nothing to do).
    void InterstitialAdReadyEvent() {}
    // Network callback: the load failed (nothing to do).
    void InterstitialAdLoadFailedEvent(const IronSourceError&) {}
    // Network callback: the display failed; raised at once.
    void InterstitialAdShowFailedEvent(const IronSourceError& i_Error);
    // Network callback: opened; raised at once.
    void InterstitialAdOpenedEvent();
    // Network callback: displayed; raised on the main thread, then the audio is muted.
    void InterstitialAdShowSucceededEvent();
    // Network callback: closed; raised on the main thread, then the audio is unmuted.
    void InterstitialAdClosedEvent();

    // The adapter's serialised fields.
    static void DescribeFields(rk::Fields<IronSourceInterstitial>& f)
    {
        f("AndroidPlacementId", &IronSourceInterstitial::AndroidPlacementId)(
            "IOSPlacementId", &IronSourceInterstitial::IOSPlacementId);
    }

private:
    // Raises `i_Raise` on the kept record on the main thread, while this adapter lives.
    void RaiseOnMainThread(void (*i_Raise)(InterstitialEvents&));
};

} // namespace QuorvelSDKSlim
