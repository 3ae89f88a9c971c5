#pragma once
// The mediation adapter over the local ad network: starts the SDK and forwards every format operation
// to its three format adapters.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/ads/AdsMediationEditor.h"
#include "sdk/ads/IMediationNetwork.h"
#include "sdk/ads/MAXBanner.h"
#include "sdk/ads/MAXInterstitial.h"
#include "sdk/ads/MAXRewardVideo.h"

#include <functional>
#include <string>

namespace services
{
class AdNetwork;
}

namespace QuorvelSDKSlim
{

// The adapter the ads manager binds to. Network callbacks arrive on the network's worker thread; every
// outcome that reaches the game is posted through the main-thread dispatcher.
class MAXMediation : public IMediationNetwork
{
public:
    // The banner format adapter (scene reference; filled by SetRefs when empty).
    rk::Ref<MAXBanner> m_MAXBanner;
    // The interstitial format adapter.
    rk::Ref<MAXInterstitial> m_MAXInterstitial;
    // The rewarded-video format adapter.
    rk::Ref<MAXRewardVideo> m_MAXRewardVideo;
    // Raised on the main thread whenever the network reports an interstitial loaded.
    rk::Event<void()> OnInterstitialAdReadyEvent;
    // Raised on the main thread once the network is initialised.
    rk::Event<void()> OnInitializedCallback;

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_Value) override { m_IsInit = i_Value; }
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
    void ShowMediationDebugger() override;
    // Does nothing: the network keeps its own time.
    void OnPauseNotification(bool i_Pause) override;
    void SubscribeOnInterstitialAdReadyEvent(const void* i_Owner, Action i_Handler) override;
    void UnsubscribeOnInterstitialAdReadyEvent(const void* i_Owner) override;
    void SubscribeOnInitializedCallback(const void* i_Owner, Action i_Handler) override;
    void UnsubscribeOnInitializedCallback(const void* i_Owner) override;
    IBanner* Banner() override { return m_MAXBanner.Get(); }
    IInterstitial* Interstitial() override { return m_MAXInterstitial.Get(); }
    IRewardVideo* RewardVideo() override { return m_MAXRewardVideo.Get(); }

    // Fills the format references the scene left empty.
    void Awake() override;
    // Stops listening to the network.
    void OnDestroy() override;

    // The network SDK the adapters talk to: the current world's.
    static services::AdNetwork& Sdk();
    // The SDK settings' advertising group; its defaults when the settings asset is missing.
    static const AdsMediationEditor& Settings();
    // Runs `i_Action` on the main thread after `i_Delay` seconds (at the next frame for 0), from any
    // thread; dropped with one log line when no dispatcher exists.
    static void PostToMainThread(std::function<void()> i_Action, float i_Delay = 0.0f);
    // Whether a callback's ad unit is the adapter's own; a foreign one is logged once per callback and unit.
    static bool IsOwnAdUnit(const std::string& i_Expected, const std::string& i_Received,
                            const char* i_Callback);

    // Serialised fields, in file order.
    static void DescribeFields(rk::Fields<MAXMediation>& f)
    {
        f("IsInit", &MAXMediation::m_IsInit)("MAXBanner", &MAXMediation::m_MAXBanner)(
            "MAXInterstitial", &MAXMediation::m_MAXInterstitial)("MAXRewardVideo",
                                                                 &MAXMediation::m_MAXRewardVideo);
    }

private:
    // The network reported itself initialised (main thread): starts the three formats.
    void onSdkInitializedEvent();

    // The network reported itself initialised.
    bool m_IsInit = false;
    // The network Init started, whose listener OnDestroy removes.
    services::AdNetwork* m_Sdk = nullptr;
};

} // namespace QuorvelSDKSlim
