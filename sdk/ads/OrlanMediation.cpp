/*
 * Implements the mediation interface by forwarding each request to one of three optional format
 * adapters. SetRefs looks for missing adapters among the object's children and stores them through
 * the typed setters; it has to run before Init for those adapters to be initialised. Init finishes
 * within the call, raising the initialised event before it returns. A request for a format without
 * an adapter is dropped.
 */
#include "sdk/ads/OrlanMediation.h"

#include "engine/core/GameObject.h"

namespace QuorvelSDKSlim
{

namespace
{
// The first component among the children that the setter takes, inactive ones included.
template <class Interface, class Setter>
void FillThroughSetter(rk::GameObject& i_Holder, bool i_IsEmpty, Setter i_Set)
{
    // A reference that is already set skips the search, so scene assignments win over whatever the
    // children hold. A search that finds nothing hands the setter null.
    if (i_IsEmpty)
        i_Set(i_Holder.GetComponentInChildren<Interface>(true));
}

template <class T, class Interface>
void StoreIfOfClass(rk::Ref<T>& io_Field, Interface* i_Value)
{
    // The cast gives null both for a null argument and for an adapter of another class, and in
    // either case the field keeps its previous value.
    if (T* typed = dynamic_cast<T*>(i_Value))
        io_Field = typed;
}
} // namespace

void OrlanMediation::Init(Action i_InitializedCallback)
{
    // Subscribed before the raise below, so the caller's own handler is among those notified.
    OnInitializedCallback.Subscribe(std::move(i_InitializedCallback));
    if (HalcyraBanner)
        HalcyraBanner->Initialize();
    if (HalcyraInterstitial)
        HalcyraInterstitial->Initialize();
    if (HalcyraRewardVideo)
        HalcyraRewardVideo->Initialize();
    // Set before the raise, so a handler that asks IsInit already reads true.
    m_IsInit = true;
    OnInitializedCallback.Raise();
}

void OrlanMediation::SetRefs()
{
    FillThroughSetter<OrlanBanner>(*gameObject(), !HalcyraBanner,
                                   [this](IBanner* i_Found) { SetBanner(i_Found); });
    FillThroughSetter<OrlanInterstitial>(*gameObject(), !HalcyraInterstitial,
                                         [this](IInterstitial* i_Found) { SetInterstitial(i_Found); });
    FillThroughSetter<OrlanRewardVideo>(*gameObject(), !HalcyraRewardVideo,
                                        [this](IRewardVideo* i_Found) { SetRewardVideo(i_Found); });
}

bool OrlanMediation::IsInterstitialAvailable()
{
    // A missing adapter counts as unavailable, and the null test keeps it from being called.
    return HalcyraInterstitial && HalcyraInterstitial->IsInterstitialAvailable();
}

bool OrlanMediation::IsRewardVideoAvailable()
{
    return HalcyraRewardVideo && HalcyraRewardVideo->IsRewardVideoAvailable();
}

void OrlanMediation::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents)
{
    if (HalcyraBanner)
        HalcyraBanner->ShowBanner(std::move(i_BannerEvents));
}

void OrlanMediation::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                      bool i_IsDummyAd)
{
    // Without an adapter the record is not passed on, so none of its events are raised from here.
    if (HalcyraInterstitial)
        HalcyraInterstitial->ShowInterstitial(std::move(i_InterstitialEvents), i_IsDummyAd);
}

void OrlanMediation::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd)
{
    if (HalcyraRewardVideo)
        HalcyraRewardVideo->ShowRewardVideo(std::move(i_RewardVideoEvents), i_IsDummyAd);
}

void OrlanMediation::HideBanner()
{
    if (HalcyraBanner)
        HalcyraBanner->HideBanner();
}

void OrlanMediation::DestroyBanner()
{
    if (HalcyraBanner)
        HalcyraBanner->DestroyBanner();
}

void OrlanMediation::LoadInterstitial()
{
    if (HalcyraInterstitial)
        HalcyraInterstitial->LoadInterstitial();
}

void OrlanMediation::SubscribeOnInterstitialAdReadyEvent(const void* i_Owner, Action i_Handler)
{
    OnInterstitialAdReadyEvent.Subscribe(i_Owner, std::move(i_Handler));
}

void OrlanMediation::UnsubscribeOnInterstitialAdReadyEvent(const void* i_Owner)
{
    OnInterstitialAdReadyEvent.Unsubscribe(i_Owner);
}

void OrlanMediation::SubscribeOnInitializedCallback(const void* i_Owner, Action i_Handler)
{
    // Unlike the handler given to Init, this one is filed under an owner, the key by which the
    // matching unsubscribe removes it.
    OnInitializedCallback.Subscribe(i_Owner, std::move(i_Handler));
}

void OrlanMediation::UnsubscribeOnInitializedCallback(const void* i_Owner)
{
    OnInitializedCallback.Unsubscribe(i_Owner);
}

void OrlanMediation::SetBanner(IBanner* i_Banner)
{
    StoreIfOfClass(HalcyraBanner, i_Banner);
}

void OrlanMediation::SetInterstitial(IInterstitial* i_Interstitial)
{
    StoreIfOfClass(HalcyraInterstitial, i_Interstitial);
}

void OrlanMediation::SetRewardVideo(IRewardVideo* i_RewardVideo)
{
    StoreIfOfClass(HalcyraRewardVideo, i_RewardVideo);
}

} // namespace QuorvelSDKSlim
