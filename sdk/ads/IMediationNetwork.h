#pragma once
// The advertising network as a whole, as the ads manager sees it.

#include "engine/core/Component.h"
#include "sdk/ads/BannerEvents.h"
#include "sdk/ads/IBanner.h"
#include "sdk/ads/IInterstitial.h"
#include "sdk/ads/IRewardVideo.h"
#include "sdk/ads/InterstitialEvents.h"
#include "sdk/ads/RewardVideoEvents.h"

#include <functional>
#include <memory>

namespace QuorvelSDKSlim
{

// A mediation adapter: starts the network and forwards every format operation to its format adapter.
// Callbacks of the network may arrive on any thread; outcomes are raised only on the records handed in.
class IMediationNetwork : public rk::Component
{
public:
    // A parameterless notification.
    using Action = std::function<void()>;

    // True once the network reported itself initialised.
    virtual bool IsInit() const = 0;
    // Sets the initialised flag.
    virtual void SetIsInit(bool i_Value) = 0;
    // Starts the network; `i_InitializedCallback` is called once, after `IsInit` is set.
    virtual void Init(Action i_InitializedCallback) = 0;
    // Settings-validation hook: resolves the child references as SetRefs does.
    virtual void OnValidate() = 0;
    // Fills each empty format reference from the adapter's children, inactive ones included.
    virtual void SetRefs() = 0;
    // An interstitial is loaded and can be shown now.
    virtual bool IsInterstitialAvailable() = 0;
    // A rewarded video is loaded and can be shown now.
    virtual bool IsRewardVideoAvailable() = 0;
    // Forwards to the banner format.
    virtual void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) = 0;
    // Forwards to the interstitial format.
    virtual void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                  bool i_IsDummyAd = false) = 0;
    // Forwards to the rewarded-video format.
    virtual void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                                 bool i_IsDummyAd = false) = 0;
    // Forwards to the banner format.
    virtual void HideBanner() = 0;
    // Forwards to the banner format.
    virtual void DestroyBanner() = 0;
    // Forwards to the interstitial format.
    virtual void LoadInterstitial() = 0;
    // Opens the network's own diagnostic screen.
    virtual void ShowMediationDebugger() = 0;
    // The application was paused (true) or resumed (false).
    virtual void OnPauseNotification(bool i_Pause) = 0;
    // Adds a handler, under an owner key, raised whenever an interstitial finishes loading (on any thread).
    virtual void SubscribeOnInterstitialAdReadyEvent(const void* i_Owner, Action i_Handler) = 0;
    // Removes the handler added under `i_Owner`.
    virtual void UnsubscribeOnInterstitialAdReadyEvent(const void* i_Owner) = 0;
    // Adds a handler, under an owner key, raised once the network is initialised.
    virtual void SubscribeOnInitializedCallback(const void* i_Owner, Action i_Handler) = 0;
    // Removes the handler added under `i_Owner`.
    virtual void UnsubscribeOnInitializedCallback(const void* i_Owner) = 0;
    // The banner format adapter, or null.
    virtual IBanner* Banner() = 0;
    // The interstitial format adapter, or null.
    virtual IInterstitial* Interstitial() = 0;
    // The rewarded-video format adapter, or null.
    virtual IRewardVideo* RewardVideo() = 0;
};

} // namespace QuorvelSDKSlim
