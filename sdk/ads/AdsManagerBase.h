#pragma once
// The game's single entry point to advertising.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"
#include "sdk/ads/AdsInterstitialPreview.h"
#include "sdk/ads/BannerEvents.h"
#include "sdk/ads/IMediationNetwork.h"
#include "sdk/ads/InterstitialEvents.h"
#include "sdk/ads/InterstitialHandler.h"
#include "sdk/ads/RewardVideoEvents.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/eExecutionOrder.h"

#include <functional>
#include <memory>
#include <string>

namespace QuorvelSDKSlim
{

class AdsManager;
class StorageManagerBase;

// Waits for the remote configuration (or a time-out), starts the adapter, shows the banner, keeps an
// interstitial loaded, paces interstitials at level ends and shows rewarded videos for the screens.
// Main thread only; the adapter posts the outcomes it raises through the main-thread dispatcher.
class AdsManagerBase : public Singleton<AdsManager>
{
public:
    // Wakes after storage and analytics, before input and the game manager.
    static constexpr int ExecutionOrder = eExecutionOrder::AdsManager;
    // Seconds between two rewarded-video availability checks.
    static constexpr float k_RVAvailbilityCounterCheckerTimer = 2.0f;
    // A parameterless callback.
    using Action = std::function<void()>;

    // Every banner outcome of the process.
    static inline BannerEvents BannerEventsGlobal;
    // Every interstitial outcome of the process.
    static inline InterstitialEvents InterstitialEventsGlobal;
    // Every rewarded-video outcome of the process.
    static inline RewardVideoEvents RewardVideoEventsGlobal;
    // Raised once the adapter reported itself initialised.
    static inline rk::Event<void()> OnAdsMediationInitialized;
    // Raised whenever the banner was asked to show.
    static inline rk::Event<void()> OnBannerShown;
    // Raised whenever the banner was hidden.
    static inline rk::Event<void()> OnBannerHidden;
    // Raised when rewarded-video availability changed (checked every 2 seconds).
    static inline rk::Event<void(bool)> OnRewardVideoAvailabilityChange;

    // Inside the editor only: every switch on and every ad loaded.
    bool AdsAlwaysAvailableInEditor = false;
    // Show the banner automatically after initialisation.
    bool AutoShowBanner = true;
    // Seconds from initialisation to the automatic banner and the first interstitial load.
    float BannerDelayStart = 1.0f;
    // Seconds to wait for the remote configuration before starting advertising anyway.
    int RemoteConfigTimeoutSeconds = 0;
    // Show the countdown overlay before every real interstitial.
    bool ShowInterstitialPreview = true;
    // The countdown overlay; may be absent.
    rk::Ref<QuorvelSDKSlim::AdsInterstitialPreview> AdsInterstitialPreview;
    // The adapter in use; the first MAXMediation among the children when the scene leaves it empty.
    rk::Ref<QuorvelSDKSlim::IMediationNetwork> IMediationNetwork;

    // The adapter reported itself initialised.
    bool IsInit = false;
    // The pacing rules.
    QuorvelSDKSlim::InterstitialHandler InterstitialHandler{*this};

    // Remote "IsAdsEnabled" (or everything on in the editor).
    bool IsAdsMediationRemotelyEnabled() const;
    // Remote "IsBannerEnabled" (or everything on in the editor).
    bool IsBannerRemotelyEnabled() const;
    // Remote "IsInterstitialEnabled" (or everything on in the editor).
    bool IsInterstitialRemotelyEnabled() const;
    // Remote "IsRewardVideosEnabled" (or everything on in the editor).
    bool IsRewardVideoRemotelyEnabled() const;
    // An interstitial can be shown now (always, with dummy ads).
    bool IsInterstitialLoaded() const;
    // A rewarded video can be shown now (always, with dummy ads).
    bool IsRewardVideoLoaded() const;

    // Requests the banner with the given callbacks.
    void ShowBanner(BannerShown i_ShownCallback = nullptr, const std::string& i_PlacementId = STR_NoPlacement,
                    BannerHidden i_HiddenCallback = nullptr, BannerFailed i_FailedCallback = nullptr,
                    BannerDestroyed i_DestroyedCallback = nullptr);
    // Hides the banner.
    void HideBanner();
    // Destroys the banner.
    void DestroyBanner();
    // Requests an interstitial load.
    void LoadInterstitial();
    // Shows an interstitial when one is loaded, else requests a load (and no callback comes).
    void ShowInterstitial(InterstitialShown i_InterstitialShown = nullptr,
                          const std::string& i_PlacementId = STR_NoPlacement,
                          InterstitialOpen i_InterstitialOpen = nullptr,
                          InterstitialClose i_InterstitialClose = nullptr,
                          InterstitialShownFail i_InterstitialShownFail = nullptr);
    // Shows a rewarded video with callbacks per outcome; a refused request gets no callback.
    void ShowRewardVideo(RewardVideoSuccess i_SuccessCallback = nullptr,
                         const std::string& i_PlacementName = STR_NoPlacement,
                         RewardVideoOpen i_OpenCallback = nullptr, RewardVideoClose i_CloseCallback = nullptr,
                         RewardVideoFail i_FailCallback = nullptr);
    // The screens' form: exactly one of the two actions once the video is over, the first when the reward
    // was earned. A display failure without a close counts as a close without the reward.
    void ShowRewardVideo(Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback,
                         const std::string& i_PlacementName);
    // Opens the network's own diagnostic screen.
    void ShowMediationDebugPanel();

    // A level was loaded: perhaps an interstitial, judged on the level just played.
    virtual void LevelLoaded();
    // The last level outcome was a completion.
    virtual void LevelCompleted();
    // The last level outcome was a final failure.
    virtual void LevelFailed();
    // Asks the pacing rules, time-based when a cool-down is configured.
    virtual void TryShowInterstitial(bool i_IsLevelCompleted);
    // The first interstitial loaded in the session shows at once when the remote switch asks for it.
    virtual void ShowInterstitialOnLaunch();

    // Developer controls, each a single forward.
    void ShowInterstitialTimedBased_Debug();
    void ShowInterstitialNormal_Debug();
    void ShowRewardVideo_Debug();
    void InvokeInterstitialShown();
    void InvokeBannerShown();
    void InvokeBannerHidden();
    void InvokeDestroyBanner();

    // Resolves the adapter and the dispatcher, listens to the remote configuration and to the global
    // records, starts the cool-down and the remote-configuration time-out.
    void OnWakeEvent() override;
    // The rewarded-video availability watch.
    void Update() override;
    // Forwards pause and resume to the adapter.
    void OnApplicationPause(bool i_Pause) override;
    // Stops listening to the remote configuration and the global records.
    void OnDestroy() override;

    // The manager's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        using B = AdsManagerBase;
        Singleton<AdsManager>::DescribeFields(f);
        f("AdsAlwaysAvailableInEditor", &B::AdsAlwaysAvailableInEditor)("AutoShowBanner", &B::AutoShowBanner)(
            "BannerDelayStart", &B::BannerDelayStart)(
            "RemoteConfigTimeoutSeconds", &B::RemoteConfigTimeoutSeconds)("ShowInterstitialPreview",
                                                                          &B::ShowInterstitialPreview)(
            "AdsInterstitialPreview", &B::AdsInterstitialPreview)("IMediationNetwork", &B::IMediationNetwork);
    }

protected:
    // The request records, one per format, reused for every request.
    std::shared_ptr<BannerEvents> m_BannerEventsDummy = std::make_shared<BannerEvents>();
    std::shared_ptr<InterstitialEvents> m_InterstitialEventsDummy = std::make_shared<InterstitialEvents>();
    std::shared_ptr<RewardVideoEvents> m_RewardVideoCallbacksDummy = std::make_shared<RewardVideoEvents>();
    // Seconds left until the next availability check.
    float m_RVAvailbilityCounterChecker = k_RVAvailbilityCounterCheckerTimer;
    // The availability last reported.
    bool m_RVAvailabilityState = false;
    // The adapter's initialisation has been started.
    bool m_WasInitMediationCalled = false;
    // The last level outcome: true after a completion, false after a final failure.
    bool m_IsLevelCompleted = false;
    // A rewarded video was watched to the reward during the current level.
    bool m_IsRewardVideoShownOnThisLevel = false;

private:
    // The remote configuration settled (whatever the result): stop waiting and start.
    void OnFirebaseRemotConfigUpdated(bool i_IsUpdated);
    // Starts the adapter once, when it exists and advertising is remotely enabled.
    void InitMediation();
    // The adapter is ready.
    void onAdsMediationInitialized();
    // The automatic banner and first interstitial load after initialisation.
    void DelayedStart();
    // Global banner shown.
    void onBannerShown(const std::string& i_PlacementName);
    // Global banner hidden.
    void onBannerHidden(const std::string& i_PlacementName);
    // Global interstitial displayed: counts it and restarts the cool-down.
    void onInterstitialShown(const std::string& i_PlacementName);
    // Global rewarded-video close: a watched video counts, restarts the cool-down and skips the next
    // decision.
    void onRewardVideoClosed(const std::string& i_PlacementName, bool i_IsRVSuccess);
    // The loaded test shared by the formats: the adapter's answer once it is ready, or always in the
    // editor's always-available mode and with dummy ads.
    bool IsFormatLoaded(bool (QuorvelSDKSlim::IMediationNetwork::*i_IsAvailable)()) const;
    // Whether the requests of a format may go to the adapter now.
    bool CanRequest(bool i_IsFormatRemotelyEnabled) const;
    // Hands the interstitial to the adapter, through the countdown overlay when there is one.
    void ShowLoadedInterstitial();
    // The availability check that runs every 2 seconds.
    void CheckRewardVideoAvailability();
    // Whether the dummy ads of the configuration are on.
    static bool UseDummyAds();
    // The storage manager, or null.
    static StorageManagerBase* Storage();

    // A rewarded video was handed to the adapter and has not closed yet; a second close is ignored.
    bool m_IsRewardVideoOnScreen = false;
};

} // namespace QuorvelSDKSlim
