#pragma once
// The analytics manager: the one place through which the game reports to outside analytics services.

#include "engine/core/Event.h"
#include "engine/scene/Fields.h"
#include "sdk/analytics/eAnalyticsServices.h"
#include "sdk/analytics/kv.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/eExecutionOrder.h"
#include "sdk/ui/ePopupMode.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/AttributionListener.h"
#include "services/analytics/ProgressionStatus.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace services
{
class AnalyticsServiceHub;
}

namespace QuorvelSDKSlim
{

class AnalyticsManager;
struct AnalyticsAdvertOutcome;
class IAdNetworkError;
class StorageManagerBase;

// Turns each game operation into one event per enabled service, each in its own shape; starts the
// services, keeps user properties and reports every advert outcome.
class AnalyticsManagerBase : public Singleton<AnalyticsManager>, public services::AttributionListener
{
public:
    // Wakes after storage, before ads.
    static constexpr int ExecutionOrder = eExecutionOrder::AnalyticsManager;
    // The one-shot timer that runs LogAppLaunchEvent.
    static constexpr const char* STR_LogAppLaunchEvent = "LogAppLaunchEvent";
    // Seconds of game time between the launch (or the backend's ready signal) and the launch event.
    static constexpr float k_AppLaunchEventDelay = 2.f;

    // Raised when the remote-configuration backend reports itself ready.
    static inline rk::Event<void()> OnFirebaseInitializedEvent;

    // Log the app-launch event at all.
    bool SendGameLaunchEvent = true;
    // Also send "app_launch" to the attribution service.
    bool SendGameLaunchEventAppsFlyer = false;
    // Also send advert events to the attribution service.
    bool SendAdsEventsAppsFlyer = false;
    // Which flag-switched services are used.
    eAnalyticsServices AnalyticsServices = eAnalyticsServices::ALL;
    // Stored level numbers count from 0, so reported numbers are stored + 1.
    bool IsCurrentLevelZeroBased = true;

    // Called by the remote-configuration backend once it is ready: raises OnFirebaseInitializedEvent.
    static void OnFirebaseInitialized();

    // Starts the services.
    void OnWakeEvent() override;
    // Subscribes the advert handlers, starts attribution and schedules the launch event.
    void Start() override;
    // Logs the pause or resume; re-activates the app-events service on resume.
    void OnApplicationPause(bool i_IsPaused) override;

    // The storage manager of the holder, or null.
    StorageManagerBase* StorageData() const;
    // The reported level: stored level, plus 1 when zero-based.
    int CurrentLevel() const;
    // The reported high-score level: stored, plus 1 when zero-based.
    int HighScoreLevel() const;
    bool IsGoogleAnalyticsEnabled() const
    {
        return HasFlag(AnalyticsServices, eAnalyticsServices::GoogleAnalytics);
    }
    bool IsFirebaseAnalyticsEnabled() const
    {
        return HasFlag(AnalyticsServices, eAnalyticsServices::Firebase);
    }
    bool IsGameAnalyticsEnabled() const
    {
        return HasFlag(AnalyticsServices, eAnalyticsServices::GameAnalytics);
    }
    bool IsFacebookAnalyticsEnabled() const
    {
        return HasFlag(AnalyticsServices, eAnalyticsServices::Facebook);
    }
    // Whether the settings hold an attribution developer key.
    bool IsAppsFlyerEnabled() const;
    // Whether the settings hold a mobile-measurement key.
    bool IsAdjustEnabled() const;
    // Whether the settings hold an event-report key.
    bool IsAppMetricaEnabled() const;
    // The launch summary text sent with the launch event.
    std::string m_GameLaunchDetails() const;
    // The session summary text.
    std::string m_SessionDetails() const;
    // The last event-report parameters as " (key: value) " pieces; diagnostics only.
    const std::string& AppMetricaTupleLogs() const { return m_AppMetricaTupleLogs; }

    // Attribution conversion data arrived; parsed and ignored.
    void onConversionDataSuccess(const std::string& i_ConversionData) override;
    // Attribution conversion data failed; nothing to do.
    void onConversionDataFail(const std::string& i_Error) override;
    // App-open attribution arrived; parsed and ignored.
    void onAppOpenAttribution(const std::string& i_AttributionData) override;
    // App-open attribution failed; nothing to do.
    void onAppOpenAttributionFailure(const std::string& i_Error) override;

    // Starts the attribution service with the settings' developer key.
    virtual void InitAppsFlyer();
    // Starts the app-events and design-event services and wires the remote backend's signals.
    virtual void InitAnalyticServices();
    // The remote configuration was updated: config-version property, dimension and events.
    virtual void OnFirebaseRemotConfigUpdated(bool i_UpdateResult);
    // Extension point; no behaviour.
    virtual void OnGameAnalyticsInitialized() {}
    // Extension point; no behaviour.
    virtual void OnFacebookAnalyticsInitialized() {}
    // The app-launch event and the "UDID" user property.
    virtual void LogAppLaunchEvent();
    // A level has loaded: may show the rate-us popup.
    virtual void LevelLoaded();
    // A level started.
    virtual void LevelStarted();
    // A level was won (before the stored level advances); may show the rate-us popup.
    virtual void LevelCompleted();
    // A level was lost with no continue left or taken.
    virtual void LevelFailed();
    // A failed level was continued.
    virtual void LevelContinued();
    // The rate-us answer with its stars.
    virtual void LogRateUsEvent(const std::string& i_RateUsResult, int i_NumberOfStars);
    // The rate-us answer without stars.
    virtual void LogRateUsEvent(const std::string& i_RateUsResult);
    // The app's own page was opened.
    virtual void LogOpenUrlEvent();
    // The central operation: one event to the app-events and design-event services.
    virtual void LogEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                          const std::string& i_EventLabel = STR_None, std::int64_t i_Value = 0,
                          std::span<const QuorvelSDKSlim::kv> i_FirebaseEventTypes = {});
    // LogEvent with the parameters written in place.
    void LogEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                  const std::string& i_EventLabel, std::int64_t i_Value,
                  std::initializer_list<QuorvelSDKSlim::kv> i_FirebaseEventTypes);
    // One design event "category[:action[:label]]" with a value; null parts end the id.
    virtual void LogGameAnalyticsEvent(const std::string& i_EventCategory,
                                       const std::string* i_EventAction = nullptr,
                                       const std::string* i_EventLabel = nullptr, float i_Value = 0.f,
                                       std::span<const QuorvelSDKSlim::kv> i_FirebaseEventTypes = {});
    // Reports a caught exception to the design-event service.
    virtual void LogGAException(const std::string& i_FuctionName, const std::string& i_ExMessage,
                                const std::string& i_StackTrace);
    // One event-report event; "level" goes first, then the pairs in order.
    virtual void LogAppMetricaEvent(const std::string& i_EventName,
                                    const services::AnalyticsParams& i_KeyPairs = {});
    virtual void LogBannerShownSuccess(const std::string& i_Placement);
    virtual void LogBannerShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
    virtual void LogInterstitialShownSuccess(const std::string& i_Placement);
    virtual void LogInterstitialShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
    virtual void LogRewardVideoShownSuccess(const std::string& i_Placement);
    virtual void LogRewardVideoShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);

    // One attribution event, dropped until the attribution service was started.
    void LogAppsFlyerEvent(const std::string& i_EventName, const services::AnalyticsStrings& i_EventValue);
    // Sets an app-events user property once per run; later values of the key are ignored.
    void SetProperty(const std::string& i_Key, const std::string& i_Value);
    // Custom progress event of the current level.
    void LogLevelProgress(std::span<const QuorvelSDKSlim::kv> i_Params);
    // The app was opened from notification `i_Name`.
    void LogOpenFromNotification(const std::string& i_Name);
    // Extension point; no behaviour.
    void LogScreen(const std::string& /*i_ScreenName*/) {}
    // Extension point; no behaviour.
    void LogEventCritical(const std::string& /*i_EventAction*/, const std::string& /*i_EventLabel*/,
                          std::int64_t /*i_Value*/)
    {
    }
    // Extension point for the remote backend's start; no behaviour.
    void InitFirebase() {}
    // The app-events application ids: one, the first two joined by a space, or "".
    std::string GetFacebookAppIds() const;

    // A string parameter.
    QuorvelSDKSlim::kv kv(const std::string& i_Key, const std::string& i_Value);
    // A string parameter (keeps a literal from becoming the bool kind).
    QuorvelSDKSlim::kv kv(const std::string& i_Key, const char* i_Value);
    // A 64-bit integer parameter.
    QuorvelSDKSlim::kv kv(const std::string& i_Key, int i_Value);
    // A double parameter.
    QuorvelSDKSlim::kv kv(const std::string& i_Key, float i_Value);
    // "True" or "False" as a string parameter.
    QuorvelSDKSlim::kv kv(const std::string& i_Key, bool i_Value);

    // The manager's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        Singleton<AnalyticsManager>::DescribeFields(f);
        f("SendGameLaunchEvent", &AnalyticsManagerBase::SendGameLaunchEvent)(
            "SendGameLaunchEventAppsFlyer", &AnalyticsManagerBase::SendGameLaunchEventAppsFlyer)(
            "SendAdsEventsAppsFlyer", &AnalyticsManagerBase::SendAdsEventsAppsFlyer)(
            "AnalyticsServices", &AnalyticsManagerBase::AnalyticsServices)(
            "IsCurrentLevelZeroBased", &AnalyticsManagerBase::IsCurrentLevelZeroBased);
    }

protected:
    // The text that stands for an absent label.
    static inline const std::string STR_None = "None";

    // Design-event service started by this manager.
    bool m_IsGameAnalyticsInitialized = false;
    // Guard of the remote-configuration wiring; nothing sets it.
    bool m_IsFirebaseInitialized = false;
    // The app-events service reported its initialisation complete.
    bool m_IsFacebookAnalyticsInitialized = false;
    // Attribution service started.
    bool m_IsAppsFlyerInitialized = false;
    // Parameters reused for every event-report event.
    services::AnalyticsParams m_AppMetricaParams;
    // Parameters reused for every app event.
    services::AnalyticsParams m_AnalyticsDictionary;
    // Accumulated app-events user properties.
    services::AnalyticsStrings m_FbPropertyDictionary;
    // Scratch record of the kv factories.
    QuorvelSDKSlim::kv m_DummyKV;
    // The last event-report parameters, as text.
    std::string m_AppMetricaTupleLogs;
    // The launch event was scheduled; it goes out at most once per run.
    bool m_IsAppLaunchScheduled = false;

    // The services this manager reports to.
    static services::AnalyticsServiceHub& Services();

private:
    // Initialises the app-events service, or only activates the app when it already is.
    void FacebookInit(void (AnalyticsManagerBase::*i_OnInitialized)());
    // Attribution start and the launch event, unless the backend's signal is awaited.
    void OnAppLaunch();
    // Schedules LogAppLaunchEvent after k_AppLaunchEventDelay.
    void logAppLaunchEventDelayed();
    // The advert handlers on the advertising layer's global records.
    void SubscribeAdvertHandlers();
    // Whether app events go out now.
    bool IsAppEventsReady() const { return IsFacebookAnalyticsEnabled() && m_IsFacebookAnalyticsInitialized; }
    // Whether design events go out now.
    bool IsDesignEventsReady() const { return IsGameAnalyticsEnabled() && m_IsGameAnalyticsInitialized; }
    // The app event of a LogEvent: the first entry, then the kv parameters not yet present.
    void SendAppEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                      const std::string& i_EventLabel, std::span<const QuorvelSDKSlim::kv> i_Params);
    // The design event of a LogEvent.
    void SendDesignEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                         const std::string& i_EventLabel, std::int64_t i_Value,
                         std::span<const QuorvelSDKSlim::kv> i_Params);
    // A level event ("LevelStarted", ...) with the level id and `i_Params`.
    void LogLevelEvent(const std::string& i_Category, std::span<const QuorvelSDKSlim::kv> i_Params);
    // The parameters every level event starts with after the level id: scores and levels.
    std::vector<QuorvelSDKSlim::kv> LevelParams();
    // LevelParams, then the current level's attempts.
    std::vector<QuorvelSDKSlim::kv> WithAttempts();
    // A level start or end: the level event, the progression event and the event-report event.
    void LogLevelProgression(const std::string& i_Category, std::span<const QuorvelSDKSlim::kv> i_Params,
                             services::ProgressionStatus i_Status, const std::string& i_ReportEvent,
                             const services::AnalyticsParams& i_ReportParams);
    // A storage counter, 0 without a storage manager.
    int Stored(int (StorageManagerBase::*i_Counter)() const) const;
    // One advert outcome: the LogEvent, the attribution events, the event-report event.
    void LogAdvertOutcome(const AnalyticsAdvertOutcome& i_Outcome, const std::string& i_Placement,
                          const IAdNetworkError* i_Error);
    // The attribution events of an advert outcome.
    void LogAdvertAttribution(const AnalyticsAdvertOutcome& i_Outcome, const std::string& i_Placement,
                              const IAdNetworkError* i_Error);
    // Asks the rate-us popup to show itself for the reported level.
    void TryShowRateUs(ePopupMode i_PopupMode);
    // The stored value plus the zero-based offset.
    int Reported(int i_StoredLevel) const { return i_StoredLevel + (IsCurrentLevelZeroBased ? 1 : 0); }
    // The reported level written with at least two digits.
    std::string LevelText() const;
};

} // namespace QuorvelSDKSlim
