/*
 * Turns interstitial callbacks into events on the kept record. The displayed and closed outcomes
 * go through RaiseOnMainThread, which looks the record up only when the posted step runs, while
 * the opened and display-failed outcomes call it directly on the caller's thread. The simulated
 * runs make sure of a record first, because a raise without one is skipped.
 */
#include "sdk/ads/IronSourceInterstitial.h"

#include "sdk/ads/AdAdapterUtils.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/util/Utils.h"

namespace QuorvelSDKSlim
{

void IronSourceInterstitial::SimulateShownSuccessAndClose()
{
    AdAdapterUtils::EnsureRecord(m_InterstitialEventsDummy, AdsManagerBase::InterstitialEventsGlobal);
    InterstitialAdShowSucceededEvent();
    InterstitialAdClosedEvent();
}

void IronSourceInterstitial::SimulateFailedInterstitialLoad()
{
    AdAdapterUtils::EnsureRecord(m_InterstitialEventsDummy, AdsManagerBase::InterstitialEventsGlobal);
    InterstitialAdLoadFailedEvent(IronSourceError(100, "Simulated Interstitial Error"));
}

void IronSourceInterstitial::InterstitialAdShowFailedEvent(const IronSourceError& i_Error)
{
    if (m_InterstitialEventsDummy)
        m_InterstitialEventsDummy->OnShownFailed(
            IAdNetworkError(i_Error.getErrorCode(), i_Error.getDescription()));
}

void IronSourceInterstitial::InterstitialAdOpenedEvent()
{
    if (m_InterstitialEventsDummy)
        m_InterstitialEventsDummy->OnOpened();
}

void IronSourceInterstitial::InterstitialAdShowSucceededEvent()
{
    RaiseOnMainThread(
        [](InterstitialEvents& i_Record)
        {
            i_Record.OnShownSuccess();
            // Muting is part of the same step, so it is skipped too when the record or the adapter
            // is gone.
            Utils::MuteAllAudioSources();
        });
}

void IronSourceInterstitial::InterstitialAdClosedEvent()
{
    RaiseOnMainThread(
        [](InterstitialEvents& i_Record)
        {
            i_Record.OnClosed();
            Utils::UnMuteAllAudioSources();
        });
}

// Takes a plain function pointer, so the lambdas passed in can capture nothing and get their data
// only from the record.
void IronSourceInterstitial::RaiseOnMainThread(void (*i_Raise)(InterstitialEvents&))
{
    const rk::Ref<IronSourceInterstitial> self(this);
    AdAdapterUtils::PostToMainThread(
        [self, i_Raise]
        {
            if (self && self->m_InterstitialEventsDummy)
                i_Raise(*self->m_InterstitialEventsDummy);
        });
}

} // namespace QuorvelSDKSlim
