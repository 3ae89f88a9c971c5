/*
 * Turns the game's ad requests into calls on one mediation adapter and feeds the outcomes back
 * into pacing and storage. OnWakeEvent subscribes and starts a wait; a configuration update or the
 * time-out leads to InitMediation, and the adapter's answer sets IsInit and schedules
 * DelayedStart. Until then CanRequest refuses show and load requests without a callback. A show
 * request fills the shared record of its format and passes it to the adapter. Handlers on the
 * static global records update the counters, cool-downs and flags that later decide whether
 * LevelLoaded tries an interstitial.
 */
#include "sdk/ads/AdsManagerBase.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "sdk/ads/AdAdapterUtils.h"
#include "sdk/ads/AdsMediation.h"
#include "sdk/ads/MAXMediation.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"
#include "sdk/remote/FirebaseRemoteConfigBase.h"
#include "sdk/remote/RemoteSettingsManager.h"
#include "sdk/util/ExtensionMethods.h"
#include "sdk/util/MainThreadDispatcher.h"

namespace QuorvelSDKSlim
{

namespace
{
// The name links the Invoke in OnWakeEvent to the CancelInvoke in OnFirebaseRemotConfigUpdated, so
// both have to use this constant.
constexpr const char* k_RemoteConfigTimeout = "RemoteConfigTimeout";
constexpr const char* k_DelayedStart = "DelayedStart";
constexpr const char* k_DebugPlacement = "Debug";

const FirebaseRemoteConfigBase& Remote()
{
    return AdsMediation::RemoteConfig();
}

// The records and events outlive no world: their subscribers die with it.
[[maybe_unused]] const bool s_ResetOnTeardown =
    (rk::World::AddTeardownHook(
         []
         {
             AdsManagerBase::BannerEventsGlobal = BannerEvents{};
             AdsManagerBase::InterstitialEventsGlobal = InterstitialEvents{};
             AdsManagerBase::RewardVideoEventsGlobal = RewardVideoEvents{};
             AdsManagerBase::OnAdsMediationInitialized.Reset();
             AdsManagerBase::OnBannerShown.Reset();
             AdsManagerBase::OnBannerHidden.Reset();
             AdsManagerBase::OnRewardVideoAvailabilityChange.Reset();
         }),
     true);
} // namespace

bool AdsManagerBase::IsAdsMediationRemotelyEnabled() const
{
    // OnWakeEvent clears AdsAlwaysAvailableInEditor outside the editor, so from then on only the
    // remote value counts in a build.
    return AdsAlwaysAvailableInEditor || Remote().IsAdsEnabled.Value();
}

bool AdsManagerBase::IsBannerRemotelyEnabled() const
{
    return Remote().IsBannerEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManagerBase::IsInterstitialRemotelyEnabled() const
{
    return Remote().IsInterstitialEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManagerBase::IsRewardVideoRemotelyEnabled() const
{
    return Remote().IsRewardVideosEnabled.Value() || AdsAlwaysAvailableInEditor;
}

bool AdsManagerBase::IsInterstitialLoaded() const
{
    return IsFormatLoaded(&QuorvelSDKSlim::IMediationNetwork::IsInterstitialAvailable);
}

bool AdsManagerBase::IsRewardVideoLoaded() const
{
    return IsFormatLoaded(&QuorvelSDKSlim::IMediationNetwork::IsRewardVideoAvailable);
}

bool AdsManagerBase::IsFormatLoaded(bool (QuorvelSDKSlim::IMediationNetwork::*i_IsAvailable)()) const
{
    QuorvelSDKSlim::IMediationNetwork* network = IMediationNetwork.Get();
    // The null test has to precede the call through the member pointer. With dummy ads the result
    // is true even before IsInit or without an adapter, so a true answer does not replace the
    // CanRequest check.
    const bool isNetworkReady =
        IsAdsMediationRemotelyEnabled() && IsInit && network && (network->*i_IsAvailable)();
    return isNetworkReady || (rk::Application::isEditor() && AdsAlwaysAvailableInEditor) || UseDummyAds();
}

void AdsManagerBase::ShowBanner(BannerShown i_ShownCallback, const std::string& i_PlacementId,
                                BannerHidden i_HiddenCallback, BannerFailed i_FailedCallback,
                                BannerDestroyed i_DestroyedCallback)
{
    // A refused request leaves the shared record untouched, so the callbacks of an earlier banner
    // request stay in place.
    if (!CanRequest(IsBannerRemotelyEnabled()))
        return;
    m_BannerEventsDummy->ResetCallbacks(BannerEventsGlobal, std::move(i_ShownCallback),
                                        std::move(i_HiddenCallback), std::move(i_FailedCallback),
                                        std::move(i_DestroyedCallback), i_PlacementId);
    IMediationNetwork->ShowBanner(m_BannerEventsDummy);
}

void AdsManagerBase::HideBanner()
{
    if (IsInit && IMediationNetwork)
        IMediationNetwork->HideBanner();
}

void AdsManagerBase::DestroyBanner()
{
    if (IsInit && IMediationNetwork)
        IMediationNetwork->DestroyBanner();
}

void AdsManagerBase::LoadInterstitial()
{
    if (CanRequest(IsInterstitialRemotelyEnabled()))
        IMediationNetwork->LoadInterstitial();
}

void AdsManagerBase::ShowInterstitial(InterstitialShown i_InterstitialShown, const std::string& i_PlacementId,
                                      InterstitialOpen i_InterstitialOpen,
                                      InterstitialClose i_InterstitialClose,
                                      InterstitialShownFail i_InterstitialShownFail)
{
    if (!CanRequest(IsInterstitialRemotelyEnabled()))
        return;
    m_InterstitialEventsDummy->ResetCallbacks(InterstitialEventsGlobal, std::move(i_InterstitialShown),
                                              std::move(i_InterstitialOpen), std::move(i_InterstitialClose),
                                              std::move(i_InterstitialShownFail), i_PlacementId);
    // Dummy ads skip both the loaded check and the countdown overlay; the adapter learns of them
    // through the true flag.
    if (UseDummyAds())
    {
        IMediationNetwork->ShowInterstitial(m_InterstitialEventsDummy, true);
        return;
    }
    // The load requested here does not lead to a show by itself: the caller has to ask again once
    // an interstitial is available.
    if (!IsInterstitialLoaded())
    {
        LoadInterstitial();
        return;
    }
    ShowLoadedInterstitial();
}

void AdsManagerBase::ShowLoadedInterstitial()
{
    if (ShowInterstitialPreview && AdsInterstitialPreview)
    {
        // The network is asked only when the countdown ends; the adapter may be gone by then.
        rk::Ref<QuorvelSDKSlim::IMediationNetwork> network = IMediationNetwork;
        // The shared pointer keeps the record alive through the countdown even if this manager is
        // destroyed meanwhile. It is still the one reused record, not a copy of the request.
        std::shared_ptr<InterstitialEvents> record = m_InterstitialEventsDummy;
        // If the overlay's IsEnabled is false, Show runs this callback at once and the network is
        // asked without delay.
        AdsInterstitialPreview->Show(
            [network, record]
            {
                if (network)
                    network->ShowInterstitial(record, false);
            });
        return;
    }
    IMediationNetwork->ShowInterstitial(m_InterstitialEventsDummy, false);
}

void AdsManagerBase::ShowRewardVideo(RewardVideoSuccess i_SuccessCallback, const std::string& i_PlacementName,
                                     RewardVideoOpen i_OpenCallback, RewardVideoClose i_CloseCallback,
                                     RewardVideoFail i_FailCallback)
{
    if (!CanRequest(IsRewardVideoRemotelyEnabled()))
        return;
    m_RewardVideoCallbacksDummy->ResetCallbacks(RewardVideoEventsGlobal, std::move(i_SuccessCallback),
                                                std::move(i_OpenCallback), std::move(i_CloseCallback),
                                                std::move(i_FailCallback), i_PlacementName);
    if (UseDummyAds())
    {
        // Set before the hand-over, because onRewardVideoClosed ignores a close while the flag is
        // false, and that would include one raised inside the adapter's call.
        m_IsRewardVideoOnScreen = true;
        IMediationNetwork->ShowRewardVideo(m_RewardVideoCallbacksDummy, true);
        return;
    }
    // Unlike ShowInterstitial, this path does not request a load when nothing is ready.
    if (!IsRewardVideoLoaded())
        return;
    m_IsRewardVideoOnScreen = true;
    IMediationNetwork->ShowRewardVideo(m_RewardVideoCallbacksDummy, false);
}

void AdsManagerBase::ShowRewardVideo(Action i_CloseWithSuccessCallback, Action i_CloseWithFailCallback,
                                     const std::string& i_PlacementName)
{
    // One answer per request: the close, or a display failure that the network never follows with a close.
    auto isAnswered = std::make_shared<bool>(false);
    // The close and failure callbacks each hold their own copy of this lambda, so the flag lives
    // behind a shared pointer; a plain captured bool would let each copy answer once. If a failure
    // comes first and a close with true follows, only the fail action runs.
    auto answer = [isAnswered, i_CloseWithSuccessCallback, i_CloseWithFailCallback](bool i_IsRVSuccess)
    {
        if (*isAnswered)
            return;
        *isAnswered = true;
        ExtensionMethods::InvokeSafe(i_IsRVSuccess ? i_CloseWithSuccessCallback : i_CloseWithFailCallback);
    };
    // Success and open stay empty because the close carries the reward result in its flag. If the
    // request is refused or no video is loaded, neither action runs.
    ShowRewardVideo(
        nullptr, i_PlacementName, nullptr,
        [answer](const std::string&, bool i_IsRVSuccess) { answer(i_IsRVSuccess); },
        [answer](const std::string&, const IAdNetworkError&) { answer(false); });
}

void AdsManagerBase::ShowMediationDebugPanel()
{
    if (IMediationNetwork)
        IMediationNetwork->ShowMediationDebugger();
}

void AdsManagerBase::LevelLoaded()
{
    StorageManagerBase* storage = Storage();
    // A first attempt never triggers an interstitial here, and neither does a level during which a
    // rewarded video was watched to the reward.
    if (storage && !storage->IsFirstAttempt() && !m_IsRewardVideoShownOnThisLevel)
    {
        // The rules judge the level just played, one below the stored one.
        storage->SetCurrentLevel(storage->CurrentLevel() - 1);
        // With a stored level of 8, the rules run while it is set to 7, and the next line puts 8
        // back. An early return between the two calls would leave the player one level behind.
        TryShowInterstitial(m_IsLevelCompleted);
        storage->SetCurrentLevel(storage->CurrentLevel() + 1);
    }
    // Cleared even when the decision was skipped, so one rewarded video suppresses the
    // interstitial of a single level load only.
    m_IsRewardVideoShownOnThisLevel = false;
}

void AdsManagerBase::LevelCompleted()
{
    // Only remembered here; the next LevelLoaded passes it to the rules. The flag starts false, so
    // a load before any outcome is treated as a failure.
    m_IsLevelCompleted = true;
}

void AdsManagerBase::LevelFailed()
{
    m_IsLevelCompleted = false;
}

void AdsManagerBase::TryShowInterstitial(bool i_IsLevelCompleted)
{
    using Type = InterstitialHandler::InterstitialType;
    Type type = i_IsLevelCompleted ? Type::LevelCompleted : Type::LevelFailed;
    // A time-based configuration overrides the level outcome, so completed and failed levels then
    // follow the same rule.
    if (Remote().IsInterstitialTimeBased())
        type = Type::TimeBased;
    InterstitialHandler.TryShowInterstitial(type);
}

void AdsManagerBase::ShowInterstitialOnLaunch()
{
    if (Remote().InterstitalSessionStartEnabled.Value())
        ShowInterstitial();
    // Dropped whether or not the switch was still on, so that later loads do not show themselves
    // as launch interstitials.
    if (IMediationNetwork)
        IMediationNetwork->UnsubscribeOnInterstitialAdReadyEvent(this);
}

void AdsManagerBase::ShowInterstitialTimedBased_Debug()
{
    InterstitialHandler.TryShowInterstitial(InterstitialHandler::InterstitialType::TimeBased);
}

void AdsManagerBase::ShowInterstitialNormal_Debug()
{
    InterstitialHandler.TryShowInterstitial(InterstitialHandler::InterstitialType::LevelCompleted);
}

void AdsManagerBase::ShowRewardVideo_Debug()
{
    ShowRewardVideo(Action{}, Action{}, k_DebugPlacement);
}

void AdsManagerBase::InvokeInterstitialShown()
{
    ShowInterstitial();
}

void AdsManagerBase::InvokeBannerShown()
{
    ShowBanner();
}

void AdsManagerBase::InvokeBannerHidden()
{
    HideBanner();
}

void AdsManagerBase::InvokeDestroyBanner()
{
    DestroyBanner();
}

void AdsManagerBase::OnWakeEvent()
{
    Singleton<AdsManager>::OnWakeEvent();
    AdsAlwaysAvailableInEditor = AdsAlwaysAvailableInEditor && rk::Application::isEditor();
    if (!IMediationNetwork)
        IMediationNetwork = gameObject()->GetComponentInChildren<MAXMediation>(true);
    // Has to exist before the adapter starts, since the adapter's outcomes are posted through it.
    if (!gameObject()->GetComponent<MainThreadDispatcher>())
        gameObject()->AddComponent<MainThreadDispatcher>();
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Subscribe(
        this, &AdsManagerBase::OnFirebaseRemotConfigUpdated);
    // Uses the value known at wake. A later configuration update does not touch the counter here;
    // it is next set when an interstitial is shown or a rewarded video is watched to the reward.
    if (StorageManagerBase* storage = Storage())
        storage->InterstitialCoolDownCounter = Remote().InterstitialCoolDown.Value();
    BannerEventsGlobal.ShownEvent.Subscribe(this, &AdsManagerBase::onBannerShown);
    BannerEventsGlobal.HiddenEvent.Subscribe(this, &AdsManagerBase::onBannerHidden);
    InterstitialEventsGlobal.ShownEvent.Subscribe(this, &AdsManagerBase::onInterstitialShown);
    RewardVideoEventsGlobal.CloseEvent.Subscribe(this, &AdsManagerBase::onRewardVideoClosed);
    // Guarantees a start attempt even if no configuration update arrives. The default of 0 seconds
    // adds no waiting time.
    Invoke(k_RemoteConfigTimeout, static_cast<float>(RemoteConfigTimeoutSeconds),
           [this] { InitMediation(); });
}

void AdsManagerBase::Update()
{
    if (!IsInit)
        return;
    m_RVAvailbilityCounterChecker -= rk::Time::deltaTime();
    if (m_RVAvailbilityCounterChecker > 0.0f)
        return;
    // Restarts from the full interval instead of carrying the overshoot over, so checks are at
    // least 2 seconds of game time apart.
    m_RVAvailbilityCounterChecker = k_RVAvailbilityCounterCheckerTimer;
    CheckRewardVideoAvailability();
}

void AdsManagerBase::CheckRewardVideoAvailability()
{
    // The stored state starts false, so the first event listeners receive always carries true; an
    // advert that is unavailable from the start raises nothing.
    const bool isLoaded = IsRewardVideoLoaded();
    if (isLoaded == m_RVAvailabilityState)
        return;
    m_RVAvailabilityState = isLoaded;
    OnRewardVideoAvailabilityChange.Invoke(isLoaded);
}

void AdsManagerBase::OnApplicationPause(bool i_Pause)
{
    if (!rk::Application::isEditor() && IMediationNetwork)
        IMediationNetwork->OnPauseNotification(i_Pause);
}

void AdsManagerBase::OnDestroy()
{
    // The remote-configuration event and the global records are static and can outlive this
    // component, so each subscription made in OnWakeEvent needs its counterpart here. A new
    // subscription there has to be added here as well.
    Singleton<AdsManager>::OnDestroy();
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Unsubscribe(
        this, &AdsManagerBase::OnFirebaseRemotConfigUpdated);
    BannerEventsGlobal.ShownEvent.Unsubscribe(this, &AdsManagerBase::onBannerShown);
    BannerEventsGlobal.HiddenEvent.Unsubscribe(this, &AdsManagerBase::onBannerHidden);
    InterstitialEventsGlobal.ShownEvent.Unsubscribe(this, &AdsManagerBase::onInterstitialShown);
    RewardVideoEventsGlobal.CloseEvent.Unsubscribe(this, &AdsManagerBase::onRewardVideoClosed);
    if (IMediationNetwork)
        IMediationNetwork->UnsubscribeOnInterstitialAdReadyEvent(this);
}

void AdsManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_IsUpdated*/)
{
    CancelInvoke(k_RemoteConfigTimeout);
    InitMediation();
}

void AdsManagerBase::InitMediation()
{
    // The flag is set only after these checks pass. If the time-out finds advertising disabled, a
    // later configuration update that enables it can still start the adapter, while a second call
    // after a successful start does nothing.
    if (!IMediationNetwork || !IsAdsMediationRemotelyEnabled() || m_WasInitMediationCalled)
        return;
    m_WasInitMediationCalled = true;
    // Subscribed before Init so that no early load report is missed. ShowInterstitialOnLaunch
    // reads the switch again when the load arrives, so turning it off in between cancels the show.
    if (Remote().InterstitalSessionStartEnabled.Value())
    {
        // The network reports loads on its own thread; the show belongs on the main thread.
        rk::Ref<AdsManagerBase> self(this);
        IMediationNetwork->SubscribeOnInterstitialAdReadyEvent(
            this,
            [self]
            {
                // The reference is tested inside the posted job, because the manager may be
                // destroyed between the post and its run on the main thread.
                AdAdapterUtils::PostToMainThread(
                    [self]
                    {
                        if (self)
                            self->ShowInterstitialOnLaunch();
                    });
            });
    }
    rk::Ref<AdsManagerBase> self(this);
    IMediationNetwork->Init(
        [self]
        {
            if (self)
                self->onAdsMediationInitialized();
        });
}

void AdsManagerBase::onAdsMediationInitialized()
{
    // Set before the event is raised, so that listeners can already place requests: CanRequest
    // would refuse them otherwise.
    IsInit = true;
    OnAdsMediationInitialized.Invoke();
    Invoke(k_DelayedStart, BannerDelayStart, [this] { DelayedStart(); });
}

void AdsManagerBase::DelayedStart()
{
    // The switches are read after the delay, so a remote change made during it still counts.
    if (IsBannerRemotelyEnabled() && AutoShowBanner)
        ShowBanner();
    if (IsInterstitialRemotelyEnabled())
        LoadInterstitial();
}

void AdsManagerBase::onBannerShown(const std::string& /*i_PlacementName*/)
{
    OnBannerShown.Invoke();
}

void AdsManagerBase::onBannerHidden(const std::string& /*i_PlacementName*/)
{
    OnBannerHidden.Invoke();
}

void AdsManagerBase::onInterstitialShown(const std::string& /*i_PlacementName*/)
{
    StorageManagerBase* storage = Storage();
    if (!storage)
        return;
    // Listening to the global record counts interstitials from every caller, including launch and
    // debug shows.
    storage->SetTotalInterstitialsWatched(storage->TotalInterstitialsWatched() + 1);
    storage->InterstitialCoolDownCounter = Remote().InterstitialCoolDown.Value();
}

void AdsManagerBase::onRewardVideoClosed(const std::string& i_PlacementName, bool i_IsRVSuccess)
{
    if (!m_IsRewardVideoOnScreen)
    {
        RK_LOG_WARN("AdsManager: a rewarded-video close for \"{}\" without a video on screen is ignored",
                    i_PlacementName);
        return;
    }
    // The first close consumes the flag, so a repeated close cannot count one video twice. A close
    // without the reward also clears it but leaves the counter, the cool-down and the next
    // interstitial decision as they were.
    m_IsRewardVideoOnScreen = false;
    if (!i_IsRVSuccess)
        return;
    if (StorageManagerBase* storage = Storage())
    {
        storage->SetTotalVideosWatched(storage->TotalVideosWatched() + 1);
        storage->InterstitialCoolDownCounter = Remote().RewardVideoCoolDown.Value();
    }
    m_IsRewardVideoShownOnThisLevel = true;
}

bool AdsManagerBase::CanRequest(bool i_IsFormatRemotelyEnabled) const
{
    // Callers use IMediationNetwork without a further null test after this returns true, so the
    // adapter check has to stay part of it.
    return IsInit && IMediationNetwork && IsAdsMediationRemotelyEnabled() && i_IsFormatRemotelyEnabled;
}

bool AdsManagerBase::UseDummyAds()
{
    return AdsMediation::LoadedUsesDummyAds();
}

StorageManagerBase* AdsManagerBase::Storage()
{
    // Only Storage may be null. The Managers instance is used untested, so it has to exist before
    // this component wakes.
    return Managers::Instance()->Storage.Get();
}

} // namespace QuorvelSDKSlim
