/*
 * Shows interstitials from the ad network and keeps the next one loading. Initialize registers
 * callbacks that drop foreign ad units and pass the rest to ShowSucceeded, Closed and ShowFailed;
 * the public On... handlers lead to the same three functions, so real and simulated outcomes share
 * one path. Record events and audio changes are posted to the main thread, while the reload is
 * requested at once on the calling thread.
 */
#include "sdk/ads/MAXInterstitial.h"

#include "engine/core/Application.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/MAXMediation.h"
#include "sdk/util/Utils.h"
#include "services/adnet/AdNetwork.h"

namespace QuorvelSDKSlim
{

std::string MAXInterstitial::m_InterstitialAdUnitId()
{
    // This platform is not Android, so the other platform's id is the one in force.
    return MAXMediation::Settings().MAXInterstitialAdUnitIdIOS;
}

void MAXInterstitial::Initialize()
{
    m_Sdk = &MAXMediation::Sdk();
    // The callbacks hold the adapter weakly and the network by address (it outlives every adapter): one
    // may still be delivered while the adapter is being destroyed.
    const rk::Ref<MAXInterstitial> self(this);
    services::AdNetwork* sdk = m_Sdk;
    // Copied into the callbacks, so they can compare ids on the network's thread without reading
    // the settings there.
    const std::string unit = m_InterstitialAdUnitId();
    services::AdNetworkCallbacks callbacks;
    // A failed load is not reported by this adapter (and not retried).
    callbacks.interstitialLoadFailed = [](const std::string&, int) {};
    callbacks.interstitialDisplayFailed = [self, sdk, unit](const std::string& i_AdUnitId, int i_ErrorCode)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "interstitial display failed"))
            ShowFailed(self, *sdk, i_AdUnitId, i_ErrorCode);
    };
    callbacks.interstitialDisplayed = [self, unit](const std::string& i_AdUnitId)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "interstitial displayed"))
            ShowSucceeded(self);
    };
    callbacks.interstitialHidden = [self, sdk, unit](const std::string& i_AdUnitId)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "interstitial hidden"))
            Closed(self, *sdk, i_AdUnitId);
    };
    // Registered under this adapter's address, which OnDestroy passes again to remove the
    // callbacks.
    m_Sdk->AddListener(this, std::move(callbacks));
}

bool MAXInterstitial::IsInterstitialAvailable()
{
    return Network().IsInterstitialReady(m_InterstitialAdUnitId());
}

void MAXInterstitial::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                       bool i_IsDummyAd)
{
    // Kept before the readiness check, so a request that ends up only starting a load still
    // replaces the previous record.
    m_InterstitialEventsDummy = std::move(i_InterstitialEvents);
    // A dummy ad skips the network altogether and only raises OnOpened.
    if (!i_IsDummyAd)
    {
        services::AdNetwork& sdk = Network();
        const std::string unit = m_InterstitialAdUnitId();
        // Outside the editor an ad that is not ready starts a load and ends the request without
        // raising an event; the caller has to ask again later. In the editor the show is requested
        // without this check.
        if (!rk::Application::isEditor() && !sdk.IsInterstitialReady(unit))
        {
            sdk.LoadInterstitial(unit);
            return;
        }
        // A record's own placement wins; with no record, or one holding STR_NoPlacement, the ad is
        // shown under AndroidPlacementId.
        const bool placed =
            m_InterstitialEventsDummy && m_InterstitialEventsDummy->PlacementId != STR_NoPlacement;
        sdk.ShowInterstitial(unit, placed ? m_InterstitialEventsDummy->PlacementId : AndroidPlacementId);
    }
    // Marks the request, not the display: OnShownSuccess follows only when the network reports the
    // ad as displayed.
    if (m_InterstitialEventsDummy)
        m_InterstitialEventsDummy->OnOpened();
}

void MAXInterstitial::LoadInterstitial()
{
    Network().LoadInterstitial(m_InterstitialAdUnitId());
}

void MAXInterstitial::SimulateShownSuccessAndClose()
{
    EnsureRecord();
    const std::string unit = m_InterstitialAdUnitId();
    OnInterstitialAdShowSucceededEvent(unit);
    // The simulated close takes the full path, so it also asks the network to load an
    // interstitial.
    OnInterstitialAdClosedEvent(unit);
}

void MAXInterstitial::SimulateFailedInterstitialLoad()
{
    // Only makes sure a record exists. No failure is raised, in line with real load failures,
    // which this adapter does not report.
    EnsureRecord();
}

void MAXInterstitial::OnDestroy()
{
    if (m_Sdk)
        m_Sdk->RemoveListener(this);
}

void MAXInterstitial::OnInterstitialAdShowSucceededEvent(const std::string& /*i_AdUnitId*/)
{
    ShowSucceeded(rk::Ref<MAXInterstitial>(this));
}

void MAXInterstitial::OnInterstitialAdClosedEvent(const std::string& i_AdUnitId)
{
    Closed(rk::Ref<MAXInterstitial>(this), Network(), i_AdUnitId);
}

void MAXInterstitial::OnInterstitialAdShowFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode)
{
    ShowFailed(rk::Ref<MAXInterstitial>(this), Network(), i_AdUnitId, i_ErrorCode);
}

void MAXInterstitial::ShowSucceeded(rk::Ref<MAXInterstitial> i_Self)
{
    // The record is looked up when the step runs, so the event goes to whichever record is kept at
    // that moment.
    MAXMediation::PostToMainThread(
        [i_Self]
        {
            if (!i_Self)
                return;
            if (i_Self->m_InterstitialEventsDummy)
                i_Self->m_InterstitialEventsDummy->OnShownSuccess();
            // Outside the record check, so the audio is muted even when nobody listens. Closed
            // unmutes in the same way, which keeps the two paired.
            Utils::MuteAllAudioSources();
        });
}

void MAXInterstitial::Closed(rk::Ref<MAXInterstitial> i_Self, services::AdNetwork& i_Sdk,
                             const std::string& i_AdUnitId)
{
    // Requested before posting and without touching the adapter, so the next load starts even if
    // the adapter is gone or the step is never run.
    i_Sdk.LoadInterstitial(i_AdUnitId);
    MAXMediation::PostToMainThread(
        [i_Self]
        {
            if (!i_Self)
                return;
            if (i_Self->m_InterstitialEventsDummy)
                i_Self->m_InterstitialEventsDummy->OnClosed();
            Utils::UnMuteAllAudioSources();
        });
}

void MAXInterstitial::ShowFailed(rk::Ref<MAXInterstitial> i_Self, services::AdNetwork& i_Sdk,
                                 const std::string& i_AdUnitId, int i_ErrorCode)
{
    // Posted too: the record's subscribers are main-thread code.
    MAXMediation::PostToMainThread(
        [i_Self, i_AdUnitId, i_ErrorCode]
        {
            if (i_Self && i_Self->m_InterstitialEventsDummy)
                i_Self->m_InterstitialEventsDummy->OnShownFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
        });
    // There is no unmute on this path, since the audio is muted only after a successful display.
    i_Sdk.LoadInterstitial(i_AdUnitId);
}

void MAXInterstitial::EnsureRecord()
{
    // A record from an earlier request is kept, so simulated outcomes reach that caller's
    // handlers.
    if (m_InterstitialEventsDummy)
        return;
    m_InterstitialEventsDummy = std::make_shared<InterstitialEvents>();
    m_InterstitialEventsDummy->InjectCallBacks(AdsManagerBase::InterstitialEventsGlobal, true);
}

services::AdNetwork& MAXInterstitial::Network()
{
    // Before Initialize has run, requests go to the current world's network.
    return m_Sdk ? *m_Sdk : MAXMediation::Sdk();
}

} // namespace QuorvelSDKSlim
