#pragma once
// A test double of a mediation adapter: it records every request, initialises when the test says so and
// reports the outcomes a test scripts, on the records the ads manager handed in.

#include "engine/core/Event.h"
#include "sdk/ads/IMediationNetwork.h"

#include <memory>
#include <vector>

class ScriptedMediation : public QuorvelSDKSlim::IMediationNetwork
{
public:
    // What the double answers.
    bool interstitialAvailable = false;
    bool rewardVideoAvailable = false;

    // What it was asked.
    int initCalls = 0;
    int bannerShows = 0;
    int bannerHides = 0;
    int bannerDestroys = 0;
    int interstitialLoads = 0;
    int debuggerOpens = 0;
    std::vector<bool> interstitialShows; // the dummy flag of each show
    std::vector<bool> rewardVideoShows;  // the dummy flag of each show
    std::vector<bool> pauses;

    // The records last handed in.
    std::shared_ptr<QuorvelSDKSlim::BannerEvents> banner;
    std::shared_ptr<QuorvelSDKSlim::InterstitialEvents> interstitial;
    std::shared_ptr<QuorvelSDKSlim::RewardVideoEvents> rewardVideo;

    // Reports the network ready: sets IsInit, then calls the callback Init was given.
    void CompleteInit()
    {
        m_IsInit = true;
        if (m_InitCallback)
            m_InitCallback();
    }
    // Reports an interstitial loaded.
    void ReportInterstitialLoaded() { m_InterstitialReady.Invoke(); }
    // The shown interstitial is displayed, then closed, as the network reports it.
    void DisplayAndCloseInterstitial()
    {
        interstitial->OnShownSuccess();
        interstitial->OnClosed();
    }
    // The shown video plays; with `i_IsRewarded` to the reward; then it closes.
    void PlayRewardVideo(bool i_IsRewarded)
    {
        rewardVideo->OnOpened();
        if (i_IsRewarded)
            rewardVideo->OnSuccess();
        rewardVideo->OnClosed(i_IsRewarded);
    }
    // The shown video fails to display and the network reports no close.
    void FailRewardVideoDisplay()
    {
        rewardVideo->OnFailed(QuorvelSDKSlim::IAdNetworkError(7, "rewarded_unit"));
    }

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_Value) override { m_IsInit = i_Value; }
    void Init(Action i_InitializedCallback) override
    {
        ++initCalls;
        m_InitCallback = std::move(i_InitializedCallback);
    }
    void OnValidate() override {}
    void SetRefs() override {}
    bool IsInterstitialAvailable() override { return interstitialAvailable; }
    bool IsRewardVideoAvailable() override { return rewardVideoAvailable; }
    void ShowBanner(std::shared_ptr<QuorvelSDKSlim::BannerEvents> i_BannerEvents) override
    {
        ++bannerShows;
        banner = std::move(i_BannerEvents);
        banner->OnShown();
    }
    void ShowInterstitial(std::shared_ptr<QuorvelSDKSlim::InterstitialEvents> i_InterstitialEvents,
                          bool i_IsDummyAd = false) override
    {
        interstitialShows.push_back(i_IsDummyAd);
        interstitial = std::move(i_InterstitialEvents);
        interstitial->OnOpened();
    }
    void ShowRewardVideo(std::shared_ptr<QuorvelSDKSlim::RewardVideoEvents> i_RewardVideoEvents,
                         bool i_IsDummyAd = false) override
    {
        rewardVideoShows.push_back(i_IsDummyAd);
        rewardVideo = std::move(i_RewardVideoEvents);
    }
    void HideBanner() override { ++bannerHides; }
    void DestroyBanner() override { ++bannerDestroys; }
    void LoadInterstitial() override { ++interstitialLoads; }
    void ShowMediationDebugger() override { ++debuggerOpens; }
    void OnPauseNotification(bool i_Pause) override { pauses.push_back(i_Pause); }
    void SubscribeOnInterstitialAdReadyEvent(const void* i_Owner, Action i_Handler) override
    {
        m_InterstitialReady.Subscribe(i_Owner, std::move(i_Handler));
    }
    void UnsubscribeOnInterstitialAdReadyEvent(const void* i_Owner) override
    {
        m_InterstitialReady.Unsubscribe(i_Owner);
    }
    void SubscribeOnInitializedCallback(const void*, Action) override {}
    void UnsubscribeOnInitializedCallback(const void*) override {}
    QuorvelSDKSlim::IBanner* Banner() override { return nullptr; }
    QuorvelSDKSlim::IInterstitial* Interstitial() override { return nullptr; }
    QuorvelSDKSlim::IRewardVideo* RewardVideo() override { return nullptr; }

    // Handlers of the interstitial-ready event, the initial do-nothing one included.
    std::size_t InterstitialReadyHandlers() const { return m_InterstitialReady.HandlerCount(); }

private:
    bool m_IsInit = false;
    Action m_InitCallback;
    rk::Event<void()> m_InterstitialReady;
};
