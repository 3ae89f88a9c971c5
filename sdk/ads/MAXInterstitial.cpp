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
    const std::string unit = m_InterstitialAdUnitId();
    services::AdNetworkCallbacks callbacks;
    // A failed load is not reported by this adapter (and not retried).
    callbacks.interstitialLoadFailed = [](const std::string&, int) {};
    callbacks.interstitialDisplayFailed =
        [object = this, unit](const std::string& i_AdUnitId, int i_ErrorCode)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "interstitial display failed"))
            object->OnInterstitialAdShowFailedEvent(i_AdUnitId, i_ErrorCode);
    };
    callbacks.interstitialDisplayed = [object = this, unit](const std::string& i_AdUnitId)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "interstitial displayed"))
            object->OnInterstitialAdShowSucceededEvent(i_AdUnitId);
    };
    callbacks.interstitialHidden = [object = this, unit](const std::string& i_AdUnitId)
    {
        if (MAXMediation::IsOwnAdUnit(unit, i_AdUnitId, "interstitial hidden"))
            object->OnInterstitialAdClosedEvent(i_AdUnitId);
    };
    m_Sdk->AddListener(this, std::move(callbacks));
}

bool MAXInterstitial::IsInterstitialAvailable()
{
    return Network().IsInterstitialReady(m_InterstitialAdUnitId());
}

void MAXInterstitial::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                       bool i_IsDummyAd)
{
    m_InterstitialEventsDummy = std::move(i_InterstitialEvents);
    if (!i_IsDummyAd)
    {
        services::AdNetwork& sdk = Network();
        const std::string unit = m_InterstitialAdUnitId();
        if (!rk::Application::isEditor() && !sdk.IsInterstitialReady(unit))
        {
            sdk.LoadInterstitial(unit);
            return;
        }
        const bool placed =
            m_InterstitialEventsDummy && m_InterstitialEventsDummy->PlacementId != STR_NoPlacement;
        sdk.ShowInterstitial(unit, placed ? m_InterstitialEventsDummy->PlacementId : AndroidPlacementId);
    }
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
    OnInterstitialAdClosedEvent(unit);
}

void MAXInterstitial::SimulateFailedInterstitialLoad()
{
    EnsureRecord();
}

void MAXInterstitial::OnDestroy()
{
    if (m_Sdk)
        m_Sdk->RemoveListener(this);
}

void MAXInterstitial::OnInterstitialAdShowSucceededEvent(const std::string& /*i_AdUnitId*/)
{
    const rk::Ref<MAXInterstitial> self(this);
    MAXMediation::PostToMainThread(
        [self]
        {
            if (!self)
                return;
            if (self->m_InterstitialEventsDummy)
                self->m_InterstitialEventsDummy->OnShownSuccess();
            Utils::MuteAllAudioSources();
        });
}

void MAXInterstitial::OnInterstitialAdClosedEvent(const std::string& i_AdUnitId)
{
    Network().LoadInterstitial(i_AdUnitId);
    const rk::Ref<MAXInterstitial> self(this);
    MAXMediation::PostToMainThread(
        [self]
        {
            if (!self)
                return;
            if (self->m_InterstitialEventsDummy)
                self->m_InterstitialEventsDummy->OnClosed();
            Utils::UnMuteAllAudioSources();
        });
}

void MAXInterstitial::OnInterstitialAdShowFailedEvent(const std::string& i_AdUnitId, int i_ErrorCode)
{
    // Posted too: the record's subscribers are main-thread code.
    const rk::Ref<MAXInterstitial> self(this);
    MAXMediation::PostToMainThread(
        [self, i_AdUnitId, i_ErrorCode]
        {
            if (self && self->m_InterstitialEventsDummy)
                self->m_InterstitialEventsDummy->OnShownFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
        });
    Network().LoadInterstitial(i_AdUnitId);
}

void MAXInterstitial::EnsureRecord()
{
    if (m_InterstitialEventsDummy)
        return;
    m_InterstitialEventsDummy = std::make_shared<InterstitialEvents>();
    m_InterstitialEventsDummy->InjectCallBacks(AdsManagerBase::InterstitialEventsGlobal, true);
}

services::AdNetwork& MAXInterstitial::Network()
{
    return m_Sdk ? *m_Sdk : MAXMediation::Sdk();
}

} // namespace QuorvelSDKSlim
