/*
 * Posts each rewarded-video outcome to the main thread and raises it there on the kept record. The
 * reward step sets m_IsRVSuccess and the later close step reports and clears it, so the two steps
 * share state and their order matters. Both touch the flag only inside posted steps, which is why
 * it has no lock.
 */
#include "sdk/ads/IronSourceRewardVideo.h"

#include "sdk/ads/AdAdapterUtils.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/util/Utils.h"

namespace QuorvelSDKSlim
{

void IronSourceRewardVideo::SimulateShownSuccessAndClose()
{
    EnsureRecord();
    RewardedVideoAdRewardedEvent(IronSourcePlacement("Simulated", "Simulated", 100));
    RewardedVideoAdClosedEvent();
}

void IronSourceRewardVideo::SimulateFailedRewardVideoLoad()
{
    EnsureRecord();
    RewardedVideoAdShowFailedEvent(IronSourceError(100, "Simulated RewardVideo Error"));
    // The failure leaves m_IsRVSuccess alone, so this close reports false unless an earlier reward
    // is still waiting for its own close.
    RewardedVideoAdClosedEvent();
}

void IronSourceRewardVideo::RewardedVideoAdShowFailedEvent(const IronSourceError& i_Error)
{
    // Posts by itself instead of through OnMainThread, whose plain function pointer could not
    // carry the error.
    const rk::Ref<IronSourceRewardVideo> self(this);
    // Built before posting, because i_Error is a reference that may be gone when the step runs.
    const IAdNetworkError error(i_Error.getErrorCode(), i_Error.getDescription());
    AdAdapterUtils::PostToMainThread(
        [self, error]
        {
            if (!self)
                return;
            if (self->m_RewardVideoEventsDummy)
                self->m_RewardVideoEventsDummy->OnFailed(error);
            Utils::UnMuteAllAudioSources();
        });
}

void IronSourceRewardVideo::RewardedVideoAdOpenedEvent()
{
    OnMainThread(
        [](IronSourceRewardVideo& i_Adapter)
        {
            Utils::MuteAllAudioSources();
            if (i_Adapter.m_RewardVideoEventsDummy)
                i_Adapter.m_RewardVideoEventsDummy->OnOpened();
        });
}

void IronSourceRewardVideo::RewardedVideoAdRewardedEvent(const IronSourcePlacement& /*i_Placement*/)
{
    OnMainThread(
        [](IronSourceRewardVideo& i_Adapter)
        {
            i_Adapter.m_IsRVSuccess = true;
            if (i_Adapter.m_RewardVideoEventsDummy)
                i_Adapter.m_RewardVideoEventsDummy->OnSuccess();
        });
}

void IronSourceRewardVideo::RewardedVideoAdClosedEvent()
{
    OnMainThread(
        [](IronSourceRewardVideo& i_Adapter)
        {
            if (i_Adapter.m_RewardVideoEventsDummy)
                i_Adapter.m_RewardVideoEventsDummy->OnClosed(i_Adapter.m_IsRVSuccess);
            // Cleared only after OnClosed has read it: a rewarded video closes with true, and the
            // next one closed without a reward gives false.
            i_Adapter.m_IsRVSuccess = false;
            Utils::UnMuteAllAudioSources();
        },
        k_CloseDelay);
}

void IronSourceRewardVideo::OnMainThread(void (*i_Step)(IronSourceRewardVideo&), float i_Delay)
{
    const rk::Ref<IronSourceRewardVideo> self(this);
    AdAdapterUtils::PostToMainThread(
        [self, i_Step]
        {
            if (self)
                i_Step(*self);
        },
        i_Delay);
}

RewardVideoEvents& IronSourceRewardVideo::EnsureRecord()
{
    return AdAdapterUtils::EnsureRecord(m_RewardVideoEventsDummy, AdsManagerBase::RewardVideoEventsGlobal);
}

} // namespace QuorvelSDKSlim
