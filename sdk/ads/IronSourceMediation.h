#pragma once
// The ironSource mediation shell: the adapter's shape without a network.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/ads/IMediationNetwork.h"
#include "sdk/ads/IronSourceBanner.h"
#include "sdk/ads/IronSourceInterstitial.h"
#include "sdk/ads/IronSourceRewardVideo.h"

namespace QuorvelSDKSlim
{

// Never initialises (Init does nothing), so an ads manager bound to it requests nothing; every format
// operation forwards to the children.
class IronSourceMediation : public IMediationNetwork
{
public:
    // The banner format adapter (scene reference; filled by SetRefs when empty).
    rk::Ref<QuorvelSDKSlim::IronSourceBanner> IronSourceBanner;
    // The interstitial format adapter.
    rk::Ref<QuorvelSDKSlim::IronSourceInterstitial> IronSourceInterstitial;
    // The rewarded-video format adapter.
    rk::Ref<QuorvelSDKSlim::IronSourceRewardVideo> IronSourceRewardVideo;
    // Raised whenever an interstitial finishes loading (never, without a network).
    rk::Event<void()> OnInterstitialAdReadyEvent;
    // Raised once the network is initialised (never, without a network).
    rk::Event<void()> OnInitializedCallback;

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_Value) override { m_IsInit = i_Value; }
    // Does nothing: neither keeps nor calls the callback.
    void Init(Action) override {}
    void OnValidate() override { SetRefs(); }
    void SetRefs() override;
    // Always inside the editor, else the child's answer.
    bool IsInterstitialAvailable() override;
    // Always inside the editor, else the child's answer.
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
    IBanner* Banner() override { return IronSourceBanner.Get(); }
    IInterstitial* Interstitial() override { return IronSourceInterstitial.Get(); }
    IRewardVideo* RewardVideo() override { return IronSourceRewardVideo.Get(); }

    // Fills the format references the scene left empty.
    void Awake() override { SetRefs(); }

    // The adapter's serialised fields.
    static void DescribeFields(rk::Fields<IronSourceMediation>& f)
    {
        f("IsInit", &IronSourceMediation::m_IsInit)("IronSourceBanner",
                                                    &IronSourceMediation::IronSourceBanner)(
            "IronSourceInterstitial", &IronSourceMediation::IronSourceInterstitial)(
            "IronSourceRewardVideo", &IronSourceMediation::IronSourceRewardVideo);
    }

private:
    // The network reported itself initialised.
    bool m_IsInit = false;
};

} // namespace QuorvelSDKSlim
