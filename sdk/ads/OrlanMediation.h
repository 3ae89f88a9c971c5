#pragma once
// The publisher network's mediation shell: initialises at once, shows nothing, only the banner reports.

#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/ads/AdCallbackList.h"
#include "sdk/ads/IMediationNetwork.h"
#include "sdk/ads/OrlanBanner.h"
#include "sdk/ads/OrlanInterstitial.h"
#include "sdk/ads/OrlanRewardVideo.h"

namespace QuorvelSDKSlim
{

// Bound to this adapter, the ads manager is initialised within its Init call. Full-screen requests
// raise no outcome at all.
class OrlanMediation : public IMediationNetwork
{
public:
    // The banner format adapter (scene reference; filled by SetRefs when empty).
    rk::Ref<OrlanBanner> HalcyraBanner;
    // The interstitial format adapter.
    rk::Ref<OrlanInterstitial> HalcyraInterstitial;
    // The rewarded-video format adapter.
    rk::Ref<OrlanRewardVideo> HalcyraRewardVideo;
    // Raised whenever an interstitial finishes loading; empty at creation, never raised while empty.
    AdCallbackList<> OnInterstitialAdReadyEvent;
    // Raised once initialised; empty at creation, never raised while empty.
    AdCallbackList<> OnInitializedCallback;

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_Value) override { m_IsInit = i_Value; }
    // Initialises the three formats, sets IsInit and reports it, all within the call.
    void Init(Action i_InitializedCallback) override;
    void OnValidate() override { SetRefs(); }
    void SetRefs() override;
    bool IsInterstitialAvailable() override;
    bool IsRewardVideoAvailable() override;
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                          bool i_IsDummyAd = false) override;
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents,
                         bool i_IsDummyAd = false) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    // Does nothing: there is no network screen.
    void ShowMediationDebugger() override {}
    // Does nothing.
    void OnPauseNotification(bool) override {}
    void SubscribeOnInterstitialAdReadyEvent(const void* i_Owner, Action i_Handler) override;
    void UnsubscribeOnInterstitialAdReadyEvent(const void* i_Owner) override;
    void SubscribeOnInitializedCallback(const void* i_Owner, Action i_Handler) override;
    void UnsubscribeOnInitializedCallback(const void* i_Owner) override;
    IBanner* Banner() override { return HalcyraBanner.Get(); }
    IInterstitial* Interstitial() override { return HalcyraInterstitial.Get(); }
    IRewardVideo* RewardVideo() override { return HalcyraRewardVideo.Get(); }
    // Stores the banner adapter; only an OrlanBanner is taken.
    void SetBanner(IBanner* i_Banner);
    // Stores the interstitial adapter; only an OrlanInterstitial is taken.
    void SetInterstitial(IInterstitial* i_Interstitial);
    // Stores the rewarded-video adapter; only an OrlanRewardVideo is taken.
    void SetRewardVideo(IRewardVideo* i_RewardVideo);

    // Fills the format references the scene left empty.
    void Awake() override { SetRefs(); }

    // The adapter's serialised fields.
    static void DescribeFields(rk::Fields<OrlanMediation>& f)
    {
        f("IsInit", &OrlanMediation::m_IsInit)("HalcyraBanner", &OrlanMediation::HalcyraBanner)(
            "HalcyraInterstitial", &OrlanMediation::HalcyraInterstitial)("HalcyraRewardVideo",
                                                                         &OrlanMediation::HalcyraRewardVideo);
    }

private:
    // Initialised (set within Init).
    bool m_IsInit = false;
};

} // namespace QuorvelSDKSlim
