/*
 * Passes banner, interstitial and rewarded-video requests on to the child adapter of that format,
 * and drops a request whose reference is empty. SetRefs gathers those references and has to run
 * before the first request; Awake and OnValidate both call it. Subscriptions are kept in two
 * events keyed by owner, separate from the child adapters.
 */
#include "sdk/ads/IronSourceMediation.h"

#include "engine/core/Application.h"
#include "sdk/ads/AdAdapterUtils.h"

namespace QuorvelSDKSlim
{

void IronSourceMediation::SetRefs()
{
    AdAdapterUtils::FillFromChildren(*gameObject(), IronSourceBanner);
    AdAdapterUtils::FillFromChildren(*gameObject(), IronSourceInterstitial);
    AdAdapterUtils::FillFromChildren(*gameObject(), IronSourceRewardVideo);
}

bool IronSourceMediation::IsInterstitialAvailable()
{
    // In the editor the answer is true even with no child adapter, so it does not promise that a
    // later show reaches one.
    if (rk::Application::isEditor())
        return true;
    return IronSourceInterstitial && IronSourceInterstitial->IsInterstitialAvailable();
}

bool IronSourceMediation::IsRewardVideoAvailable()
{
    if (rk::Application::isEditor())
        return true;
    return IronSourceRewardVideo && IronSourceRewardVideo->IsRewardVideoAvailable();
}

void IronSourceMediation::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents)
{
    // The record is handed over to the adapter. Without an adapter it is released on return and
    // none of its events is raised.
    if (IronSourceBanner)
        IronSourceBanner->ShowBanner(std::move(i_BannerEvents));
}

void IronSourceMediation::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                           bool i_IsDummyAd)
{
    if (IronSourceInterstitial)
        IronSourceInterstitial->ShowInterstitial(std::move(i_InterstitialEvents), i_IsDummyAd);
}

void IronSourceMediation::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                                          bool i_IsDummyAd)
{
    if (IronSourceRewardVideo)
        IronSourceRewardVideo->ShowRewardVideo(std::move(i_RewardVideoEvents), i_IsDummyAd);
}

void IronSourceMediation::HideBanner()
{
    if (IronSourceBanner)
        IronSourceBanner->HideBanner();
}

void IronSourceMediation::DestroyBanner()
{
    if (IronSourceBanner)
        IronSourceBanner->DestroyBanner();
}

void IronSourceMediation::LoadInterstitial()
{
    if (IronSourceInterstitial)
        IronSourceInterstitial->LoadInterstitial();
}

void IronSourceMediation::SubscribeOnInterstitialAdReadyEvent(const void* i_Owner, Action i_Handler)
{
    // The owner pointer serves as the key, so unsubscribing needs the same pointer that was given
    // here.
    OnInterstitialAdReadyEvent.Subscribe(i_Owner, std::move(i_Handler));
}

void IronSourceMediation::UnsubscribeOnInterstitialAdReadyEvent(const void* i_Owner)
{
    OnInterstitialAdReadyEvent.Unsubscribe(i_Owner);
}

void IronSourceMediation::SubscribeOnInitializedCallback(const void* i_Owner, Action i_Handler)
{
    OnInitializedCallback.Subscribe(i_Owner, std::move(i_Handler));
}

void IronSourceMediation::UnsubscribeOnInitializedCallback(const void* i_Owner)
{
    OnInitializedCallback.Unsubscribe(i_Owner);
}

} // namespace QuorvelSDKSlim
