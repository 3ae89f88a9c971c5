/*
 * Starts the ad network, sets up the three format adapters once it reports ready, and then passes
 * ad requests on to them. Init registers the listener, and the network's answer is posted to
 * onSdkInitializedEvent on the main thread, which initialises the adapters before telling
 * subscribers. The static helpers at the end serve the adapters as well: they supply settings and
 * the network, move work to the main thread and filter callbacks by ad unit.
 */
#include "sdk/ads/MAXMediation.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "sdk/core/GameSettings.h"
#include "sdk/util/MainThreadDispatcher.h"
#include "services/adnet/AdNetwork.h"
#include "services/adnet/AdNetworkSystem.h"

#include <mutex>
#include <set>

namespace QuorvelSDKSlim
{

namespace
{

// Logs `message` the first time `key` comes up in the process; any thread.
void LogOnce(const std::string& key, const std::string& message)
{
    static std::mutex lock;
    static std::set<std::string> logged;
    // Callbacks on different threads share the set, so both the lookup and the insert need the
    // lock.
    std::lock_guard guard(lock);
    // insert reports true only for a new key, so a repeated key logs nothing.
    if (logged.insert(key).second)
        RK_LOG_WARN("MAXMediation: {}", message);
}

template <class T>
void FillFromChildren(rk::GameObject& object, rk::Ref<T>& reference)
{
    // A reference that is already set is left alone, so SetRefs can run again without replacing
    // what the scene assigned.
    if (!reference)
        reference = object.GetComponentInChildren<T>(true);
}

} // namespace

void MAXMediation::Awake()
{
    SetRefs();
}

void MAXMediation::OnDestroy()
{
    if (m_Sdk)
        m_Sdk->RemoveListener(this);
}

void MAXMediation::Init(Action i_InitializedCallback)
{
    // Subscribed before the network starts, so a quick answer cannot be missed. An empty callback
    // is skipped, and the owner key is this object.
    if (i_InitializedCallback)
        OnInitializedCallback.Subscribe(this, std::move(i_InitializedCallback));
    // The game's handlers are main-thread code: both notifications are posted there.
    const rk::Ref<MAXMediation> self(this);
    // Only these two notifications are handled here; display outcomes and failures go to the
    // listeners the format adapters add for themselves.
    services::AdNetworkCallbacks callbacks;
    callbacks.sdkInitialized = [self]
    {
        PostToMainThread(
            [self]
            {
                // Tested when the step runs, because the object may have been destroyed after the
                // post.
                if (self)
                    self->onSdkInitializedEvent();
            });
    };
    callbacks.interstitialLoaded = [self](const std::string&)
    {
        PostToMainThread(
            [self]
            {
                if (self)
                    self->OnInterstitialAdReadyEvent.Invoke();
            });
    };
    m_Sdk = &Sdk();
    // The listener and the key must be in place before InitializeSdk, which may report back at any
    // time from then on.
    m_Sdk->AddListener(this, std::move(callbacks));
    m_Sdk->SetSdkKey(Settings().MAXSDKKey);
    m_Sdk->InitializeSdk();
}

void MAXMediation::onSdkInitializedEvent()
{
    // Adapters come first, so a subscriber that shows an ad straight from the callback finds their
    // listeners registered. A missing adapter is skipped and does not hold up the rest.
    if (m_MAXBanner)
        m_MAXBanner->Initialize();
    if (m_MAXInterstitial)
        m_MAXInterstitial->Initialize();
    if (m_MAXRewardVideo)
        m_MAXRewardVideo->Initialize();
    // Set before the event, so handlers already see the network as initialised.
    m_IsInit = true;
    OnInitializedCallback.Invoke();
}

void MAXMediation::SetRefs()
{
    FillFromChildren(*gameObject(), m_MAXBanner);
    FillFromChildren(*gameObject(), m_MAXInterstitial);
    FillFromChildren(*gameObject(), m_MAXRewardVideo);
}

bool MAXMediation::IsInterstitialAvailable()
{
    // A missing adapter counts as nothing available.
    return m_MAXInterstitial && m_MAXInterstitial->IsInterstitialAvailable();
}

bool MAXMediation::IsRewardVideoAvailable()
{
    return m_MAXRewardVideo && m_MAXRewardVideo->IsRewardVideoAvailable();
}

void MAXMediation::ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents)
{
    // Without an adapter the record is released on return and none of its events is raised.
    if (m_MAXBanner)
        m_MAXBanner->ShowBanner(std::move(i_BannerEvents));
}

void MAXMediation::ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                                    bool i_IsDummyAd)
{
    if (m_MAXInterstitial)
        m_MAXInterstitial->ShowInterstitial(std::move(i_InterstitialEvents), i_IsDummyAd);
}

void MAXMediation::ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd)
{
    if (m_MAXRewardVideo)
        m_MAXRewardVideo->ShowRewardVideo(std::move(i_RewardVideoEvents), i_IsDummyAd);
}

void MAXMediation::HideBanner()
{
    if (m_MAXBanner)
        m_MAXBanner->HideBanner();
}

void MAXMediation::DestroyBanner()
{
    if (m_MAXBanner)
        m_MAXBanner->DestroyBanner();
}

void MAXMediation::LoadInterstitial()
{
    if (m_MAXInterstitial)
        m_MAXInterstitial->LoadInterstitial();
}

void MAXMediation::ShowMediationDebugger()
{
    // Asks for the current world's network instead of m_Sdk, so it does not depend on Init having
    // run.
    Sdk().ShowMediationDebugger();
}

void MAXMediation::OnPauseNotification(bool /*i_Pause*/) {}

void MAXMediation::SubscribeOnInterstitialAdReadyEvent(const void* i_Owner, Action i_Handler)
{
    OnInterstitialAdReadyEvent.Subscribe(i_Owner, std::move(i_Handler));
}

void MAXMediation::UnsubscribeOnInterstitialAdReadyEvent(const void* i_Owner)
{
    OnInterstitialAdReadyEvent.Unsubscribe(i_Owner);
}

void MAXMediation::SubscribeOnInitializedCallback(const void* i_Owner, Action i_Handler)
{
    OnInitializedCallback.Subscribe(i_Owner, std::move(i_Handler));
}

void MAXMediation::UnsubscribeOnInitializedCallback(const void* i_Owner)
{
    OnInitializedCallback.Unsubscribe(i_Owner);
}

const AdsMediationEditor& MAXMediation::Settings()
{
    // Lives as long as the process, so the returned reference stays valid when there is no
    // GameSettings instance.
    static const AdsMediationEditor k_Defaults;
    const GameSettings* settings = GameSettings::Instance();
    return settings ? settings->AdsMediation : k_Defaults;
}

services::AdNetwork& MAXMediation::Sdk()
{
    // Looked up on each call from the current world. Code that must later remove a listener
    // therefore keeps the address it registered with.
    return services::AdNetworkSystem::Of(rk::World::Current()).Network();
}

void MAXMediation::PostToMainThread(std::function<void()> i_Action, float i_Delay)
{
    // Without a dispatcher the action never runs. Every such drop shares one log key, so only the
    // first is reported.
    if (!MainThreadDispatcher::Exists())
    {
        LogOnce("no dispatcher", "no MainThreadDispatcher in the scene; an advert outcome was dropped");
        return;
    }
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    // Zero and negative delays take the plain queue; 0.05, for example, is passed on as a delay.
    if (i_Delay > 0.0f)
        dispatcher.Enqueue(std::move(i_Action), i_Delay);
    else
        dispatcher.Enqueue(std::move(i_Action));
}

bool MAXMediation::IsOwnAdUnit(const std::string& i_Expected, const std::string& i_Received,
                               const char* i_Callback)
{
    if (i_Expected == i_Received)
        return true;
    // The key joins callback and unit: "banner load failed" for unit B is logged once, while
    // "interstitial hidden" for the same B is logged separately.
    LogOnce(std::string(i_Callback) + ":" + i_Received,
            std::string(i_Callback) + " for ad unit \"" + i_Received +
                "\", which this adapter never requested; ignored");
    return false;
}

} // namespace QuorvelSDKSlim
